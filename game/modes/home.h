#pragma once
// The hub screen: the four mode cards (battle, cosplay, free wardrobe, gacha) over the player's
// character. Every mode returns here through EventHomeStart.
//
// Companions on the same object, looked up when the object wakes: HomeStart (the entry checks)
// and HomeCharacter (the dressed character). Subscribes to EventHomeStart,
// EventCostumeChoiceStart, EventArchiveStart and EventCosplaySelectionStart when it wakes and
// unsubscribes when destroyed.
//
//   first frame            binds the mode buttons, hides the group (animated), posts
//                          EventHomeStart(true)
//   EventHomeStart(false)  StartHome() at once
//   EventHomeStart(true)   posts EventLoadingStart whose completion runs HomeStart::StartCheck,
//                          which runs StartHome() when the checks are done
//   StartHome()            shows the group, dresses the character, asks for the banner
//   the other three events hide the group (animated), whoever posts them
//   BtnPK                  GameStateManager::PlayPK, then EventCostumeChoiceStart(false)
//   BtnCosplay             hides the group, then EventCosplaySelectionStart
//   BtnDollMaker           DataArchive index = characterCount, PlayWardrobe, then
//                          EventCostumeChoiceStart(false)
//   BtnGacha               nothing yet (how the gacha mode is entered is still open)
// Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/catalogue/events.h"
#include "game/ui/ui_group.h"

namespace Game {

class HomeStart;
class HomeCharacter;

class Home final : public Engine::Component {
public:
    Home() = default;
    Home(const Home&) = delete;

    // ---- authored (set before the object wakes) ----
    UIGroup* uiGroup() const { return _uiGroup.Get(); }
    void setUiGroup(UIGroup* group) { _uiGroup = group; }
    void setBtnPK(Engine::UI::Button* b) { _btnPK = b; }
    void setBtnCosplay(Engine::UI::Button* b) { _btnCosplay = b; }
    void setBtnDollMaker(Engine::UI::Button* b) { _btnDollMaker = b; }
    void setBtnGacha(Engine::UI::Button* b) { _btnGacha = b; }

    void StartHome();

    void BtnPK_OnClick();
    void BtnCosplay_OnClick();
    void BtnDollMaker_OnClick();
    void BtnGacha_OnClick() {}

    void StaticBus_HomeStart(const EventHomeStart& e);
    void StaticBus_TopHome(const EventTopHome& e);
    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);
    void StaticBus_ArchiveStart(const EventArchiveStart& e);
    void StaticBus_CosplaySelectionStart(const EventCosplaySelectionStart& e);

protected:
    void Awake() override;
    void Start() override;

private:
    void HideGroup();

    Engine::Ref<UIGroup> _uiGroup;
    Engine::Ref<Engine::UI::Button> _btnPK, _btnCosplay, _btnDollMaker, _btnGacha;
    Engine::Ref<HomeStart> _start;
    Engine::Ref<HomeCharacter> _character;
};

}  // namespace Game
