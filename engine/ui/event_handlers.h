#pragma once
// Pointer event handler interfaces, implemented by components alongside Component:
//
//   class Knob : public Engine::Component, public IPointerDownHandler, public IDragHandler {
//       void OnPointerDown(PointerEventData& e) override { ... }
//       void OnDrag(PointerEventData& e) override { ... }
//   };
//
// Only enabled components of active objects receive events. ExecuteEvents finds and calls
// them (the event system uses it; a component may forward an event with it too).
// Main thread only.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"

namespace Engine::UI {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;   // e.scrollDelta: wheel notches
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

namespace ExecuteEvents {

// Whether `go` carries an enabled handler H.
template <class H>
bool HasHandler(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        const Component& c = go.component(i);
        if (dynamic_cast<const H*>(&c) && c.isActiveAndEnabled()) return true;
    }
    return false;
}

// The nearest object from `go` upwards that handles H, or nullptr.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (HasHandler<H>(*g)) return g;
    return nullptr;
}

// Calls `f(handler)` for every enabled H on `go`. Answers whether there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& f) {
    if (!go || !go->activeInHierarchy()) return false;
    // Collect first: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component& c = go->component(i);
        if (dynamic_cast<H*>(&c) && c.isActiveAndEnabled()) targets.emplace_back(c);
    }
    for (auto& r : targets)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
    return !targets.empty();
}

// Execute on the nearest object from `go` upwards that handles H; answers that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, f);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace Engine::UI
