#pragma once
// Relays the pointer events the UI's event system sends to this object as eight events, each
// with the pointer data. Begin drag sets isDragging() and end drag clears it; a click that
// arrives while a drag is in progress is not relayed, so a drag never also counts as a click.
// When a movement becomes a drag is the event system's rule (its drag threshold); the relay
// adds none of its own. The object needs a raycast target (a Graphic) to be hit.
// Handlers run on the main thread during the event system's frame step; the pointer data is
// valid for the call only.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/event_handlers.h"

namespace Game {

class UITouchDetector final : public Engine::Component,
                              public Engine::UI::IPointerClickHandler,
                              public Engine::UI::IPointerDownHandler,
                              public Engine::UI::IPointerUpHandler,
                              public Engine::UI::IPointerEnterHandler,
                              public Engine::UI::IPointerExitHandler,
                              public Engine::UI::IBeginDragHandler,
                              public Engine::UI::IDragHandler,
                              public Engine::UI::IEndDragHandler {
public:
    using PointerEvent = Engine::Event<Engine::UI::PointerEventData&>;

    PointerEvent eventPointerClick;
    PointerEvent eventPointerDown;
    PointerEvent eventPointerUp;
    PointerEvent eventPointerEnter;
    PointerEvent eventPointerExit;
    PointerEvent eventBeginDrag;
    PointerEvent eventDrag;
    PointerEvent eventEndDrag;

    bool isDragging() const { return _isDragging; }

    void OnPointerClick(Engine::UI::PointerEventData& e) override;
    void OnPointerDown(Engine::UI::PointerEventData& e) override { eventPointerDown.Invoke(e); }
    void OnPointerUp(Engine::UI::PointerEventData& e) override { eventPointerUp.Invoke(e); }
    void OnPointerEnter(Engine::UI::PointerEventData& e) override { eventPointerEnter.Invoke(e); }
    void OnPointerExit(Engine::UI::PointerEventData& e) override { eventPointerExit.Invoke(e); }
    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override { eventDrag.Invoke(e); }
    void OnEndDrag(Engine::UI::PointerEventData& e) override;

    std::string TypeName() const override { return "UITouchDetector"; }

protected:
    // A drag cut short by deactivation must not swallow the next click.
    void OnDisable() override { _isDragging = false; }

private:
    bool _isDragging = false;
};

}  // namespace Game
