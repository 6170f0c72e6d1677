#pragma once
// A push button. onClick fires for a press and a release inside the button that did not turn
// into a drag, while the button is interactable (see event_system.h for the rules);
// onPressDown fires on every press (sounds, vibration), also interactable only.
// Main thread only.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    Event<> onPressDown;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    // Clicks from code, as a player's click would (does nothing when not interactable).
    void Press();

    int clickCount() const { return _clicks; }
    void WriteState(nlohmann::json& out) const override;

private:
    int _clicks = 0;
};

}  // namespace Engine::UI
