#pragma once
// Pointer input for the UI: one raycast front to back, and pointer events sent to the
// components that handle them, as in common UI toolkits.
//
// Raycast. Root canvases are tried from the top-most (highest sortingOrder, last enabled)
// down; inside a canvas, in reverse drawing order (later siblings and children before their
// parents). The first enabled Graphic with raycastTarget on whose rect contains the point is
// the hit. Inactive objects are skipped; graphics under a CanvasGroup with blocksRaycasts off
// are not targets (input falls through); outside a RectMask's rect its descendants are missed.
// A non-interactable group still catches the ray, so the button under it swallows the press
// without clicking.
//
// Events (handlers are the interfaces in event_handlers.h, implemented by components):
//   enter / exit   to the hit object and its ancestors up to the common ancestor with the
//                  previous one; everything is exited when the pointer goes up (touch)
//   down           to the nearest object from the hit upwards with a down handler (all such
//                  handlers on that object); that object, or else the nearest click handler,
//                  is the pressed object
//   initialize-potential-drag, begin drag, drag, end drag
//                  to the nearest drag handler above the hit. A drag begins once the pointer
//                  has moved dragThreshold canvas units from the press (at once when the
//                  handler cleared useDragThreshold); from then on the press can no longer
//                  click, and a pressed object other than the dragged one gets its up event
//   up             to the pressed object
//   click          to the pressed object when the release hits the same click handler and
//                  no drag began: a press and release inside, never after a drag
//   scroll         a wheel turn, to the nearest scroll handler from the object under the
//                  pointer upwards (the scroll view under the pointer), pressed or not
// Handlers of the same kind bubble: the nearest ancestor that handles it receives it.
//
// Selection: a press on something that cannot be selected clears the selection (an input
// field then ends its edit). The event system runs once a frame from the UI's frame hook,
// over Input::pointerEvents(), before the components' Update. Main thread only.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/fwd.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct RaycastResult {
    GameObject* gameObject = nullptr;   // valid during the frame's processing only
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPosition;                // the point in the canvas's units
    explicit operator bool() const { return gameObject != nullptr; }
};

struct PointerEventData {
    Vec2 position;                      // window pixels, origin top-left
    Vec2 delta;                         // since the previous pointer event, window pixels
    Vec2 pressPosition;                 // where the current press began
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;       // the object under the pointer (raycast hit)
    Ref<GameObject> pointerPress;       // the object that took the press
    Ref<GameObject> rawPointerPress;    // the raycast hit at the press
    Ref<GameObject> pointerDrag;        // the object receiving drag events
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;       // a potential-drag handler may clear it
    bool pressed = false;
    float canvasScale = 1;              // frame pixels per canvas unit of the pressed canvas
    Vec2 scrollDelta;                   // scroll events: wheel notches (see Input's WheelEvent)
};

class EventSystem {
public:
    // Distance in canvas units the pointer must move from the press before a drag begins.
    static float dragThreshold() { return s_dragThreshold; }
    static void setDragThreshold(float units) { s_dragThreshold = units > 0 ? units : 0; }
    // Input off: pointer events are ignored (a press in progress is released first).
    static bool inputEnabled() { return s_enabled; }
    static void setInputEnabled(bool enabled);

    // Frame hook: processes this frame's pointer events.
    static void Process();
    // Invoked at the start of every Process, before any handler runs: the frame's input and the
    // raycast are as the events will meet them (the session recorder reads them here).
    static inline Event<> eventBeforeProcess;
    // Processes one pointer event (the driver and tests may call it directly).
    static void ProcessEvent(int type, Vec2 windowPixel);
    // Sends a wheel turn of `notches` at a window pixel to the scroll handler under it.
    // Answers the object that took it, or nullptr.
    static GameObject* Scroll(Vec2 windowPixel, Vec2 notches);

    // The top-most raycast target under a window pixel.
    static RaycastResult Raycast(Vec2 windowPixel);

    static GameObject* currentSelected();
    static void SetSelected(GameObject* object);

    static const PointerEventData& pointer() { return s_data; }
    // Forgets the pointer state and the selection (tests, scene changes).
    static void Reset();

private:
    static void Press(Vec2 p);
    static void Move(Vec2 p);
    static void Release(Vec2 p);
    static void EnterExit(GameObject* target);

    static inline PointerEventData s_data;
    static inline Ref<GameObject> s_selected;
    static inline float s_dragThreshold = 10;
    static inline bool s_enabled = true;
};

}  // namespace Engine::UI
