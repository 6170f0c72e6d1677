/*
 * Turns the frame's input into handler calls. Process feeds pointer events to ProcessEvent, which
 * picks Press, Move or Release; these raycast, bring the hovered objects up to date through
 * EnterExit, then notify handlers. They share s_data, the state of a single pointer, which
 * handlers receive by reference and may change. Objects are kept as Ref across handler calls,
 * because a handler may destroy them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

// Depth-first search for the front-most hit below `go`. `point` stays in canvas units while the
// matrix accumulates on the way down; `blocks` is passed by value, so a group affects its own
// subtree and not its siblings. `out` is written on a hit only.
bool RaycastNode(GameObject& go, const Affine2D& parentToCanvas, bool isRoot, Vec2 point, bool blocks, Canvas& canvas,
                 RaycastResult& out) {
    if (!go.activeInHierarchy()) return false;
    RectTransform* rt = nullptr;
    bool masked = false;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.component(i);
        switch (c.role()) {
        case Component::Role::RectTransform: rt = static_cast<RectTransform*>(&c); break;
        case Component::Role::CanvasGroup:
            // A group that ignores its parents replaces the inherited flag instead of narrowing
            // it: under a non-blocking parent it can make its subtree hittable again.
            if (auto* g = static_cast<CanvasGroup*>(&c); g->enabled())
                blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
            break;
        case Component::Role::RectMask: masked = masked || c.enabled(); break;
        case Component::Role::Graphic:
        case Component::Role::Other: break;
        }
    }
    if (rt) rt->EnsureFresh();
    // The point is already in canvas units, so the root's own transform must stay out of the
    // product.
    const Affine2D m = isRoot ? Affine2D{} : parentToCanvas * go.transform().LocalMatrix();
    const Vec2 local = m.Inverse().Apply(point);
    // The mask cuts off the children only; the masked object's own graphics are still tested
    // below. A mask without a RectTransform cuts nothing.
    const bool childrenReachable = !(masked && rt && !rt->rect().Contains(local));
    if (childrenReachable)
        for (size_t i = go.childCount(); i-- > 0;)
            if (RaycastNode(go.child(i), m, false, point, blocks, canvas, out)) return true;
    // Checked after the children, since a group further down may have switched blocking back on.
    if (!blocks) return false;
    for (size_t i = go.componentCount(); i-- > 0;) {
        Component& c = go.component(i);
        if (c.role() != Component::Role::Graphic || !c.isActiveAndEnabled()) continue;
        auto* g = static_cast<Graphic*>(&c);
        if (!g->raycastTarget()) continue;
        if (g->IsRaycastHit(local)) {
            out = {&go, g, &canvas, point};
            return true;
        }
    }
    return false;
}

// A press that hits nothing still needs a scale to measure its travel: the top-most root canvas
// lends its own, or 1 when there is none.
float PressScale(const RaycastResult& hit) {
    if (hit.canvas) return hit.canvas->scale();
    auto roots = Canvas::RootCanvases();
    return roots.empty() ? 1.0f : roots.back()->scale();
}

// Window pixels -> frame pixels factor (canvases measure drag distances in frame pixels).
float WindowToFrame() {
    const Vec2 f = Canvas::FramePixels(), w = Canvas::WindowPixels();
    // The height ratio stands for both axes: a 1920 high frame in a 960 high window gives 2.
    return w.y > 0 ? f.y / w.y : 1.0f;
}

}  // namespace

void EventSystem::setInputEnabled(bool enabled) {
    // Must run while the press is still recorded, so the pressed object gets its up event and does
    // not stay held down.
    if (!enabled && s_data.pressed) Release(s_data.position);
    s_enabled = enabled;
}

RaycastResult EventSystem::Raycast(Vec2 windowPixel) {
    auto canvases = Canvas::RootCanvases();
    // RootCanvases is in drawing order, so walking it backwards tries the top-most first.
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas& c = *canvases[i];
        RaycastResult r;
        if (RaycastNode(c.gameObject(), Affine2D{}, true, c.WindowToCanvas(windowPixel), true, c, r)) return r;
    }
    return {};
}

void EventSystem::Process() {
    // Runs even while input is off.
    eventBeforeProcess.Invoke();
    if (!s_enabled) return;
    // Copy: a handler may run frames of its own (never in practice) or push more input.
    const std::vector<PointerEvent> events = Input::pointerEvents();
    for (const PointerEvent& e : events) ProcessEvent(static_cast<int>(e.type), e.position);
    const std::vector<WheelEvent> wheel = Input::wheelEvents();
    for (const WheelEvent& e : wheel) Scroll(e.position, e.notches);
}

GameObject* EventSystem::Scroll(Vec2 p, Vec2 notches) {
    const RaycastResult hit = Raycast(p);
    if (!hit) return nullptr;
    // A separate event object leaves a press or drag in progress in s_data untouched.
    PointerEventData e;
    e.position = p;
    e.scrollDelta = notches;
    e.pointerCurrentRaycast = hit;
    e.canvasScale = hit.canvas ? hit.canvas->scale() : 1;
    return ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.gameObject, [&](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::ProcessEvent(int type, Vec2 p) {
    switch (static_cast<PointerEvent::Type>(type)) {
    case PointerEvent::Type::Down:
        if (s_data.pressed) Release(s_data.position);   // a lost up event
        Press(p);
        break;
    case PointerEvent::Type::Move: Move(p); break;
    case PointerEvent::Type::Up:
        if (s_data.pressed) Release(p);
        break;
    }
}

// Moves the hover from the current object to `target`; null exits everything. Going from C in
// A/B/C to D in A/D exits C and B, enters D, and leaves A alone.
void EventSystem::EnterExit(GameObject* target) {
    PointerEventData& d = s_data;
    GameObject* current = d.pointerEnter.Get();
    // `current` is also null when the entered object is gone; what is left in `hovered` then gets
    // its exit before the new object is entered.
    if (!target || !current) {
        // Deepest first: the entered object, then its ancestors, then anything left over.
        std::vector<Ref<GameObject>> exits;
        for (GameObject* t = current; t; t = t->parent()) exits.emplace_back(*t);
        for (auto& h : d.hovered)
            if (std::find(exits.begin(), exits.end(), h) == exits.end()) exits.push_back(h);
        for (auto& h : exits)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.hovered.clear();
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
        current = nullptr;
    }
    if (current == target) return;
    // The nearest ancestor both share stays entered.
    GameObject* common = nullptr;
    for (GameObject* a = current; a && !common; a = a->parent())
        for (GameObject* b = target; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    // The chain is collected before any handler runs, as a handler may change the tree.
    std::vector<Ref<GameObject>> exits;
    for (GameObject* t = current; t && t != common; t = t->parent()) exits.emplace_back(*t);
    for (auto& r : exits) {
        ExecuteEvents::Execute<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        std::erase(d.hovered, r);
    }
    // Set between the two passes: exit handlers still see the old object here, enter handlers the
    // new one.
    d.pointerEnter = target;
    std::vector<Ref<GameObject>> enters;
    for (GameObject* t = target; t && t != common; t = t->parent()) enters.emplace_back(*t);
    for (auto& r : enters) {
        ExecuteEvents::Execute<IPointerEnterHandler>(r.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.push_back(r);
    }
}

void EventSystem::Press(Vec2 p) {
    PointerEventData& d = s_data;
    d.delta = {0, 0};
    d.position = p;
    const RaycastResult hit = Raycast(p);
    d.pointerCurrentRaycast = hit;
    EnterExit(hit.gameObject);
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = p;
    d.pointerPressRaycast = hit;
    d.canvasScale = PressScale(hit);

    // A press on something that cannot take the selection clears it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit.gameObject) != s_selected.Get()) SetSelected(nullptr);

    Ref<GameObject> hitRef(hit.gameObject);
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit.gameObject, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Handlers may have destroyed or deactivated the hit; look it up again.
    GameObject* hitNow = hitRef.Get();
    // An object that took the down event stays the pressed one even without a click handler;
    // Release then finds another click handler and sends no click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hitNow);
    d.pointerPress = pressed;
    d.rawPointerPress = hitNow;
    // Looked up apart from the pressed object: a button inside a scrolling parent can hold the
    // press while the parent waits for the drag.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hitNow);
    if (GameObject* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Vec2 p) {
    PointerEventData& d = s_data;
    d.delta = p - d.position;
    d.position = p;
    const RaycastResult hit = Raycast(p);
    d.pointerCurrentRaycast = hit;
    EnterExit(hit.gameObject);
    // Hover is updated without a press too; dragging needs a press and real movement.
    if (!d.pressed || (d.delta.x == 0 && d.delta.y == 0)) return;
    if (!d.dragging) {
        // Window pixels to frame pixels to canvas units: 5 pixels at a window-to-frame factor of 1
        // and a scale of 0.5 are 10 units, just enough for the default threshold. The lower bound
        // keeps a zero scale from dividing by zero.
        const float units = Vec2::Distance(p, d.pressPosition) * WindowToFrame() / std::max(d.canvasScale, 1e-6f);
        const bool beyond = units >= s_dragThreshold;
        GameObject* drag = d.pointerDrag.Get();
        // Passing the threshold costs the press its click even when nothing handles the drag, and
        // moving back does not restore it.
        if (beyond || (drag && !d.useDragThreshold)) {
            // From here on this press is a drag, never a click.
            d.eligibleForClick = false;
            if (drag) {
                d.dragging = true;
                ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
                GameObject* press = d.pointerPress.Get();
                if (press && press != d.pointerDrag.Get()) {
                    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                    // Cleared so that Release sends neither a second up nor a click to this
                    // object.
                    d.pointerPress = nullptr;
                    d.rawPointerPress = nullptr;
                }
            }
        }
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (d.dragging)
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Sends up, then click, then end drag, and clears the press state only afterwards, so those
// handlers can still read it.
void EventSystem::Release(Vec2 p) {
    PointerEventData& d = s_data;
    d.delta = p - d.position;
    d.position = p;
    const RaycastResult hit = Raycast(p);
    d.pointerCurrentRaycast = hit;
    GameObject* press = d.pointerPress.Get();
    Ref<GameObject> hitRef(hit.gameObject);
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hitRef.Get());
    // Read again because the up handler may have destroyed the object.
    press = d.pointerPress.Get();
    if (press && press == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pressed = false;
    // A finger lifted is no longer over anything.
    EnterExit(nullptr);
}

GameObject* EventSystem::currentSelected() { return s_selected.Get(); }

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = s_selected.Get();
    if (old == object) return;
    // Stored before the callbacks, so a handler that asks for the selection sees the new one, and
    // one that sets the same object again returns at once.
    s_selected = object;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Drops the state silently: no up, exit or deselect is sent. The drag threshold keeps its value.
void EventSystem::Reset() {
    s_data = PointerEventData{};
    s_selected = nullptr;
    s_enabled = true;
}

}  // namespace Engine::UI
