#pragma once
// A blueprint node: one object of a declarative tree (a scene, a panel, a
// template) with its name, active flag, layer, rect (a UI element) or pose
// (a world object), its components with their settings, its children, and
// its links: controller fields bound to it and listeners bound to
// controllers' handlers by member pointer, so the compiler checks the names.
//
//   Node::Element("miningBuyPanel", UiRect::Centered({900, 1100}))
//       .With<Image>([](Image& i) { i.SetColor(Palette::Sheet); })
//       .Into(&UIMainManager::miningBuyPanel)          // the field is this object
//       .Hidden()
//       .Children({
//           Node::Element("BuyMiningButton", UiRect::Bottom(140))
//               .With<Image>().With<Button>()
//               .OnClick(&UIMainManager::BuyMiningButton),
//       });
//
// Node::Named makes a world object (pose: At, Rotated, Scaled). The game's
// building blocks in its look (Panel, Label, Button, Input, ...) are in
// game/style/Widgets.h. Names follow the game's text: a field's name, else
// the handler's, so that `dump`, `tap` and tests reach every control.
//
// Building (Blueprint::Build) creates the whole tree, adding each node's
// components in order and running their settings, then resolves the links,
// and only then wakes the components (Awake, OnEnable). A link names a
// controller class; the controller is looked up on the node or above it,
// else as the only one in the same build, else among the live objects
// (BuildContext).
// A link that finds no controller, no component or no object is a problem:
// logged as an error and failing the binding test. So is a panel that a
// button shows or hides (`.Shows(&C::panel)`) when no node binds that field,
// and a field that its controller requires and no node binds: a controller
// lists those in a static BlueprintFields(), checked wherever a blueprint
// adds it (With<C>):
//
//   static auto BlueprintFields() { return std::tuple(GW_FIELD(UIMainManager, nameMining), ...); }
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/blueprint/BuildContext.h"
#include "engine/blueprint/UiRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace gw {

namespace blueprint_detail {

// What a controller field can hold: a handle, a pointer, or a list of either.
template <class F>
struct FieldSlot;
template <class T>
struct FieldSlot<Ref<T>> {
    using Target = T;
    static void Put(Ref<T>& field, T* value) { field = Ref<T>(value); }
};
template <class T>
struct FieldSlot<T*> {
    using Target = T;
    static void Put(T*& field, T* value) { field = value; }
};
template <class T>
struct FieldSlot<std::vector<Ref<T>>> {
    using Target = T;
    static void Put(std::vector<Ref<T>>& field, T* value) { field.emplace_back(value); }
};
template <class T>
struct FieldSlot<std::vector<T*>> {
    using Target = T;
    static void Put(std::vector<T*>& field, T* value) { field.push_back(value); }
};

// The object itself, or its component of type T.
template <class T>
T* TargetOn(GameObject& object) {
    if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>)
        return &object;
    else
        return object.GetComponent<std::remove_const_t<T>>();
}

// Whether a controller field holds something once the build has linked it.
template <class T>
bool IsBound(const Ref<T>& field) {
    return field.Get() != nullptr;
}
template <class T>
bool IsBound(T* const& field) {
    return field != nullptr;
}
template <class T>
bool IsBound(const std::vector<T>& field) {
    return !field.empty();
}
template <class T>
bool IsBound(const std::shared_ptr<T>& field) {
    return field != nullptr;
}

// The object a panel field names: the object itself, or a component's.
inline GameObject* ObjectOf(const Ref<GameObject>& field) { return field.Get(); }
template <class T>
GameObject* ObjectOf(const Ref<T>& field) {
    auto* component = field.Get();
    return component ? component->gameObject() : nullptr;
}

template <class C, class H, class... Args>
void CallHandler(C* controller, H C::*handler, Args&&... args) {
    if constexpr (std::is_invocable_v<H C::*, C*, Args...>) {
        (controller->*handler)(std::forward<Args>(args)...);
    } else {
        static_assert(std::is_invocable_v<H C::*, C*>, "the handler takes neither the event's values nor nothing");
        (controller->*handler)();
    }
}

}  // namespace blueprint_detail

// A field that a controller requires its blueprint to bind, with its name for the report.
template <class C, class F>
struct NamedField {
    F C::*field;
    const char* name;
};
#define GW_FIELD(Class, member) ::gw::NamedField<Class, decltype(Class::member)>{&Class::member, #member}

struct Node {
    using Step = std::function<void(GameObject&, BuildContext&)>;

    std::string name;
    bool active = true;
    std::optional<int> layer;
    // A UI element (with a RectTransform) when set.
    std::optional<UiRect> rect;
    // Local pose of a world object; a UI element's offset from its laid-out place.
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};
    glm::vec3 scale{1.0f};
    // Components and their settings, run as the node's object is created.
    std::vector<Step> parts;
    // Fields and listeners, resolved once the whole build exists.
    std::vector<Step> links;
    std::vector<Node> children;
    // A group is no object: its nodes are built in its place, as children of
    // the node above it (a row of controls that stay the panel's own).
    bool group = false;

    // A world object, and a UI element (on the "UI" layer).
    static Node Named(std::string name, std::vector<Node> children = {});
    static Node Element(std::string name, UiRect rect, std::vector<Node> children = {});
    static Node Group(std::vector<Node> nodes);

    Node& Hidden(bool hidden = true) {
        active = !hidden;
        return *this;
    }
    Node& Layer(int value) {
        layer = value;
        return *this;
    }
    Node& At(glm::vec3 localPosition) {
        position = localPosition;
        return *this;
    }
    Node& Rotated(glm::vec3 localEulerDegrees) {
        eulerAngles = localEulerDegrees;
        return *this;
    }
    Node& Scaled(glm::vec3 localScale) {
        scale = localScale;
        return *this;
    }
    Node& Children(std::vector<Node> nodes) {
        for (auto& n : nodes) children.push_back(std::move(n));
        return *this;
    }
    Node& Child(Node node) {
        children.push_back(std::move(node));
        return *this;
    }

    // Adds a component of type T; `settings(T&)` runs before any Awake.
    template <class T, class F>
    Node& With(F settings) {
        parts.push_back([settings](GameObject& object, BuildContext&) { settings(*object.AddComponent<T>()); });
        RequireFields<T>();
        return *this;
    }
    template <class T>
    Node& With() {
        parts.push_back([](GameObject& object, BuildContext&) { object.AddComponent<T>(); });
        RequireFields<T>();
        return *this;
    }
    // More settings for this node's component of type T, added earlier
    // (a style's label whose text one panel changes).
    template <class T, class F>
    Node& Set(F settings) {
        parts.push_back([settings](GameObject& object, BuildContext& context) {
            if (auto* c = object.GetComponent<T>())
                settings(*c);
            else
                context.Problem(object.Path() + " has no " + BuildContext::TypeName<T>() + " to set");
        });
        return *this;
    }

    // The controller's field refers to this object, or to its component of
    // the field's type; a list field gets this object appended.
    template <class C, class F>
    Node& Into(F C::*field) {
        links.push_back([field](GameObject& object, BuildContext& context) {
            using Slot = blueprint_detail::FieldSlot<F>;
            C* controller = Resolve<C>(object, context, "field");
            if (!controller) return;
            auto* target = blueprint_detail::TargetOn<typename Slot::Target>(object);
            if (!target) {
                context.Problem(object.Path() + " has no " + BuildContext::TypeName<typename Slot::Target>() +
                                " for a field of " + BuildContext::TypeName<C>());
                return;
            }
            Slot::Put(controller->*field, target);
        });
        return *this;
    }
    // The controller on this node: its field refers to the built object of
    // this name (or path end), or to that object's component.
    template <class C, class F>
    Node& Bind(F C::*field, std::string objectName) {
        links.push_back([field, objectName](GameObject& object, BuildContext& context) {
            using Slot = blueprint_detail::FieldSlot<F>;
            C* controller = Resolve<C>(object, context, "field");
            if (!controller) return;
            const std::string what = "a field of " + BuildContext::TypeName<C>();
            GameObject* named = context.Find(objectName, what);
            if (!named) return;
            auto* target = blueprint_detail::TargetOn<typename Slot::Target>(*named);
            if (!target) {
                context.Problem(named->Path() + " has no " + BuildContext::TypeName<typename Slot::Target>() +
                                " for " + what);
                return;
            }
            Slot::Put(controller->*field, target);
        });
        return *this;
    }

    // A click on this node's button shows (or hides) the panel that the
    // controller's field names; the panel's own node binds the field. Showing
    // first stops an exit tween that the panel may still be fading through.
    template <class C, class F>
    Node& Shows(F C::*panel) {
        return SetsShown(panel, true);
    }
    template <class C, class F>
    Node& Hides(F C::*panel) {
        return SetsShown(panel, false);
    }

    // This node's control of class K tells `event` to the controller's
    // handler (with the event's values, or with none).
    template <class K, class E, class C, class H>
    Node& Listen(E K::*event, H C::*handler) {
        links.push_back([event, handler](GameObject& object, BuildContext& context) {
            auto [control, controller] = Ends<K, C>(object, context);
            if (!control || !controller) return;
            Ref<C> target(controller);
            (control->*event).AddListener([target, handler](auto... args) {
                if (C* c = target.Get()) blueprint_detail::CallHandler(c, handler, args...);
            });
        });
        return *this;
    }
    // ... with a fixed argument, as a button that passes a scene name.
    template <class K, class E, class C, class H, class V>
    Node& Listen(E K::*event, H C::*handler, V value) {
        links.push_back([event, handler, value](GameObject& object, BuildContext& context) {
            auto [control, controller] = Ends<K, C>(object, context);
            if (!control || !controller) return;
            Ref<C> target(controller);
            (control->*event).AddListener([target, handler, value](auto...) {
                if (C* c = target.Get()) (c->*handler)(value);
            });
        });
        return *this;
    }
    // A listener that is no controller's handler; it gets this node's object.
    template <class K, class E, class F>
    Node& ListenWith(E K::*event, F action) {
        links.push_back([event, action](GameObject& object, BuildContext& context) {
            auto* control = object.GetComponent<K>();
            if (!control) {
                context.Problem(object.Path() + " has no " + BuildContext::TypeName<K>() + " to listen to");
                return;
            }
            Ref<GameObject> self(&object);
            (control->*event).AddListener([self, action](auto...) {
                if (auto* o = self.Get()) action(*o);
            });
        });
        return *this;
    }

    // The common controls' events.
    template <class C, class H>
    Node& OnClick(H C::*handler) {
        return Listen(&Button::onClick, handler);
    }
    template <class C, class H, class V>
    Node& OnClick(H C::*handler, V value) {
        return Listen(&Button::onClick, handler, std::move(value));
    }
    template <class C, class H>
    Node& OnToggle(H C::*handler) {
        return Listen(&Toggle::onValueChanged, handler);
    }
    template <class C, class H>
    Node& OnEdit(H C::*handler) {
        return Listen(&InputField::onValueChanged, handler);
    }
    template <class C, class H>
    Node& OnEndEdit(H C::*handler) {
        return Listen(&InputField::onEndEdit, handler);
    }
    template <class C, class H>
    Node& OnChoose(H C::*handler) {
        return Listen(&Dropdown::onValueChanged, handler);
    }

private:
    // The fields that T's BlueprintFields() lists, checked once the build's links are resolved.
    template <class T>
    void RequireFields() {
        if constexpr (requires { T::BlueprintFields(); }) {
            links.push_back([](GameObject& object, BuildContext& context) {
                Ref<T> controller(object.GetComponent<T>());
                context.CheckAfterLinks([controller, path = object.Path()](BuildContext& c) {
                    const T* built = controller.Get();
                    if (!built) return;
                    std::apply(
                        [&](const auto&... required) {
                            ((blueprint_detail::IsBound(built->*required.field)
                                  ? void()
                                  : c.Problem(path + ": the field " + required.name + " of " +
                                              BuildContext::TypeName<T>() + " is bound by no node")),
                             ...);
                        },
                        T::BlueprintFields());
                });
            });
        }
    }

    template <class C, class F>
    Node& SetsShown(F C::*panel, bool show) {
        links.push_back([panel, show](GameObject& object, BuildContext& context) {
            auto* button = object.GetComponent<Button>();
            if (!button) {
                context.Problem(object.Path() + " has no gw::Button to show or hide a panel");
                return;
            }
            C* controller = Resolve<C>(object, context, show ? "panel shown" : "panel hidden");
            if (!controller) return;
            Ref<C> target(controller);
            context.CheckAfterLinks([target, panel, show, path = object.Path()](BuildContext& c) {
                if (const C* built = target.Get(); built && !blueprint_detail::ObjectOf(built->*panel))
                    c.Problem(path + (show ? " shows" : " hides") + " a panel of " + BuildContext::TypeName<C>() +
                              " that no node binds");
            });
            button->onClick.AddListener([target, panel, show] {
                const C* ctl = target.Get();
                GameObject* shown = ctl ? blueprint_detail::ObjectOf(ctl->*panel) : nullptr;
                if (!shown) return;
                if (show)
                    if (auto* tweens = shown->GetComponent<TweenComponent>()) tweens->PauseAll();
                shown->SetActive(show);
            });
        });
        return *this;
    }

    template <class C>
    static C* Resolve(GameObject& object, BuildContext& context, const char* what) {
        return context.Controller<C>(object, what);
    }
    template <class K, class C>
    static std::pair<K*, C*> Ends(GameObject& object, BuildContext& context) {
        auto* control = object.GetComponent<K>();
        if (!control) {
            context.Problem(object.Path() + " has no " + BuildContext::TypeName<K>() + " to listen to");
            return {nullptr, nullptr};
        }
        return {control, Resolve<C>(object, context, "listener")};
    }
};

}  // namespace gw
