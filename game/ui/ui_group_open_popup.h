#pragma once
// Hides a screen group while one of its popups is open: every popup spawned by a button of
// btnOpenPopup() (subscribed when the component wakes) hides the UIGroup on the same object
// with a fade, and the group is shown again once that popup has closed (destroyed). Screens
// that open a popup themselves call HandleOpenPopup with it. Buttons added after waking are
// not watched. Main thread only.
#include <vector>

#include "engine/core/object.h"
#include "framework/popup/ui_button_open_popup.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class UIGroup;

class UIGroupOpenPopup final : public Zintra::Framework::CachedComponent {
public:
    UIGroupOpenPopup() = default;
    UIGroupOpenPopup(const UIGroupOpenPopup& other);
    UIGroupOpenPopup& operator=(const UIGroupOpenPopup&) = delete;

    const std::vector<Engine::Ref<Zintra::Framework::UIButtonOpenPopup>>& btnOpenPopup() const { return _btnOpenPopup; }
    void setBtnOpenPopup(std::vector<Engine::Ref<Zintra::Framework::UIButtonOpenPopup>> buttons) {
        _btnOpenPopup = std::move(buttons);
    }

    // Hides the group now and shows it again when `popup` has closed.
    void HandleOpenPopup(Zintra::Framework::UIPopupBehaviour& popup);

protected:
    void Awake() override;

private:
    UIGroup* group();

    std::vector<Engine::Ref<Zintra::Framework::UIButtonOpenPopup>> _btnOpenPopup;
    Engine::Ref<UIGroup> _uiGroup;
};

}  // namespace Game
