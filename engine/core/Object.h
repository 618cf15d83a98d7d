#pragma once
// Base of everything that lives in a scene (objects and components), and the
// weak handle by which one refers to another: a handle reads as absent once
// its target has been destroyed.
#include <memory>
#include <type_traits>

namespace gw {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Set when the destruction has taken effect (end of the frame it was asked in).
    bool IsDestroyed() const { return destroyed_; }

protected:
    friend class World;
    bool destroyed_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : weak_(other.weak_), raw_(other.raw_) {}

    void Reset(T* target = nullptr) {
        raw_ = target;
        weak_.reset();
        if (target) weak_ = static_cast<const Object*>(target)->weak_from_this();
    }

    // The target, or nullptr once it is destroyed (or was never set).
    T* Get() const {
        if (!raw_ || weak_.expired()) return nullptr;
        return static_cast<const Object*>(raw_)->IsDestroyed() ? nullptr : raw_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Same target, whether or not it is alive.
    bool Is(const T* other) const { return raw_ == other; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<const Object> weak_;
    T* raw_ = nullptr;
};

}  // namespace gw
