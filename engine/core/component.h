#pragma once
// Base class of everything that lives on a GameObject and takes part in the frame.
//
// Lifecycle, called by the engine in this order (never by user code):
//   Awake       once, when the component is first in a loaded scene on an object active in the
//               hierarchy (at once for AddComponent on such an object; after the builder
//               returns for objects made by Instantiate)
//   OnEnable    every time it becomes enabled and active in the hierarchy
//   Start       once, before its first Update
//   FixedUpdate every fixed step; Update every frame; LateUpdate after every Update
//   OnDisable   every time it stops being enabled or active in the hierarchy
//   OnDestroy   once, when destroyed, if it was ever awoken
//   OnApplicationPause(paused) / OnApplicationFocus(hasFocus) / OnApplicationQuit
//               to awoken components of objects active in the hierarchy
// Routines started by a component stop when its object is deactivated or it is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Starts `routine` hosted by this component; it runs at once up to its first suspension.
    // Answers a handle for StopRoutine (empty when the routine ended at once).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Adds this component's visible state to a driver `query` answer (text, colour, ...).
    virtual void WriteState(nlohmann::json& out) const;
    // A short type name for `tree` and `query`: the class name without namespaces, taken once
    // when the component is added. Override it only to show another name.
    virtual std::string TypeName() const;

    // What the UI's tree walks (drawing, raycasts) need to know of a component, fixed by the
    // UI class itself when constructed, so those walks tell the kinds apart without a type
    // test per component per frame. Other components are Role::Other.
    enum class Role : uint8_t { Other, RectTransform, CanvasGroup, RectMask, Graphic };
    Role role() const { return _role; }

protected:
    // Keeps a subscription for as long as this component lives: it ends right after OnDestroy
    // (or with the component, if it was never awoken). A copy of the component holds none.
    //   Hold(button.onClick.Connect(Delegate<>::From<&Shop::BtnBuy_OnClick>(*this)));
    void Hold(Connection connection) { _subscriptions += std::move(connection); }
    // Ends every held subscription now (before being subscribed again, say).
    void EndSubscriptions() { _subscriptions.Reset(); }
    explicit Component(Role role) : _role(role) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* _gameObject = nullptr;
    Cloner _cloner = nullptr;        // set by AddComponent<T>; null when T is not copyable
    std::string_view _className;     // set by AddComponent<T>; empty: worked out from the type
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;      // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;
    Connections _subscriptions;
    Role _role = Role::Other;
};

}  // namespace Engine
