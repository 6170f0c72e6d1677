#pragma once
// The home side button: asks, in the confirm pop-up, whether to leave (the question of the
// mode); yes posts EventHomeStart(initCheck true), no only closes. Either answer requests the
// mode's exit interstitial through the confirm buttons' placement texts (…_button_yes / _no).
// Main thread only.
#include <string>

#include "framework/popup/ui_button_base.h"
#include "game/catalogue/events.h"
#include "game/progression/ads_placements.h"

namespace Game {

class CostumeChoiceButtonHome final : public Zintra::Framework::UIButtonBase {
public:
    // The confirm pop-up's template (the framework's own by default).
    void setPopupConfirm(std::string templateName) { _popupConfirm = std::move(templateName); }

    // The question's locale key and the interstitial place of the current mode.
    static const char* QuestionKey();
    static AdsInterPlacement ExitPlacement();

    // The top bar's home button asks the same question while this button is on screen.
    void StaticBus_TopHome(const EventTopHome& e);

protected:
    void Awake() override;
    void Button_OnClick() override;

private:
    std::string _popupConfirm = "PopupConfirm";
};

}  // namespace Game
