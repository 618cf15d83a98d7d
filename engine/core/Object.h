#pragma once
// Base of everything that lives in a scene (objects and components), and the
// weak handle by which one refers to another: a handle reads as absent once
// its target has been destroyed.
//
// Copying a live object (Instantiate of a GameObject) copy-constructs its
// components; every handle copied meanwhile is noted, and once the whole
// copy exists a handle to something inside the original is pointed at the
// copy's counterpart (or emptied when that part was not copied).
#include <algorithm>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace gw {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Set when the destruction has taken effect (end of the frame it was asked in).
    bool IsDestroyed() const { return destroyed_; }

protected:
    // For the copy of a live object: a copy is a new, live object.
    Object(const Object&) : std::enable_shared_from_this<Object>() {}

    friend class World;
    bool destroyed_ = false;
};

// The handles copied while a live object is copied, and what the original's
// parts became.
class RefRemap {
public:
    using Thunk = void (*)(void* ref, const RefRemap& remap);

    // The remap in progress on this thread, or nullptr.
    static RefRemap*& Current() {
        static thread_local RefRemap* current = nullptr;
        return current;
    }

    // `copy` nullptr: a part of the original with no copy.
    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    void Note(void* ref, Thunk thunk) { refs_.push_back({ref, thunk}); }
    void Forget(void* ref) {
        std::erase_if(refs_, [ref](const Entry& e) { return e.ref == ref; });
    }
    // False when `original` is no part of the copied tree.
    bool Find(const Object* original, Object*& copy) const {
        auto it = map_.find(original);
        if (it == map_.end()) return false;
        copy = it->second;
        return true;
    }
    void Apply() {
        for (const auto& e : refs_) e.thunk(e.ref, *this);
        refs_.clear();
    }

private:
    struct Entry {
        void* ref;
        Thunk thunk;
    };
    std::unordered_map<const Object*, Object*> map_;
    std::vector<Entry> refs_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(const Ref& other) : weak_(other.weak_), raw_(other.raw_) { NoteCopy(); }
    Ref(Ref&& other) noexcept : weak_(std::move(other.weak_)), raw_(other.raw_) { NoteCopy(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : weak_(other.weak_), raw_(other.raw_) {
        NoteCopy();
    }
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    ~Ref() {
        if (auto* remap = RefRemap::Current()) remap->Forget(this);
    }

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

    void NoteCopy() {
        if (auto* remap = RefRemap::Current(); remap && raw_) remap->Note(this, &Ref::Remap);
    }
    static void Remap(void* ref, const RefRemap& remap) {
        auto* self = static_cast<Ref*>(ref);
        Object* copy = nullptr;
        if (!self->raw_ || !remap.Find(static_cast<const Object*>(self->raw_), copy)) return;
        self->Reset(copy ? dynamic_cast<T*>(copy) : nullptr);
    }

    std::weak_ptr<const Object> weak_;
    T* raw_ = nullptr;
};

}  // namespace gw
