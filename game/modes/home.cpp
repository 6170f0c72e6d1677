/*
 * Shows and hides the hub's UI group in answer to bus events, and turns the mode buttons into mode
 * changes and further events. Start does not show the hub itself: it posts a checked entry that
 * comes back to this object through the bus, as a later return would. A checked entry leaves
 * through EventLoadingStart and ends in StartHome by way of callbacks.
 */
#include "game/modes/home.h"

#include "engine/core/game_object.h"
#include "game/core/data_archive.h"
#include "game/core/game_state_manager.h"
#include "game/modes/home_character.h"
#include "game/modes/home_start.h"
#include "game/progression/ads_helper.h"

namespace Game {
using Zintra::Framework::Listen;
using Zintra::Framework::StaticBus;

// The subscriptions must exist before Start runs, because Start posts the EventHomeStart that this
// object itself has to receive.
void Home::Awake() {
    _start = gameObject().GetComponent<HomeStart>();
    _character = gameObject().GetComponent<HomeCharacter>();
    Hold(Listen<&Home::StaticBus_HomeStart>(*this));
    Hold(Listen<&Home::StaticBus_TopHome>(*this));
    Hold(Listen<&Home::StaticBus_CostumeChoiceStart>(*this));
    Hold(Listen<&Home::StaticBus_ArchiveStart>(*this));
    Hold(Listen<&Home::StaticBus_CosplaySelectionStart>(*this));
}

void Home::Start() {
    if (auto* b = _btnPK.Get()) b->onClick.Add(Engine::Delegate<>::From<&Home::BtnPK_OnClick>(*this));
    if (auto* b = _btnCosplay.Get()) b->onClick.Add(Engine::Delegate<>::From<&Home::BtnCosplay_OnClick>(*this));
    if (auto* b = _btnDollMaker.Get()) b->onClick.Add(Engine::Delegate<>::From<&Home::BtnDollMaker_OnClick>(*this));
    if (auto* b = _btnGacha.Get()) b->onClick.Add(Engine::Delegate<>::From<&Home::BtnGacha_OnClick>(*this));
    // Hiding comes before the post, since a hide after it could undo a StartHome that the event
    // led to.
    HideGroup();
    StaticBus<EventHomeStart>::Post(EventHomeStart(true));
}

void Home::StartHome() {
    if (UIGroup* group = _uiGroup.Get()) group->Show();
    if (HomeCharacter* character = _character.Get()) character->Construct();
    AdsHelper::ShowBanner();
}

void Home::HideGroup() {
    if (UIGroup* group = _uiGroup.Get()) group->Hide(false);
}

void Home::StaticBus_HomeStart(const EventHomeStart& e) {
    if (!e.initCheck()) {
        StartHome();
        return;
    }
    // The callbacks run later, when the hub may be gone, so they hold a Ref and look the hub up
    // again each time.
    Engine::Ref<Home> self(this);
    StaticBus<EventLoadingStart>::Post(EventLoadingStart([self] {
        Home* home = self.Get();
        if (!home) return;
        auto show = [self] {
            if (Home* h = self.Get()) h->StartHome();
        };
        // Without a HomeStart companion there is nothing to check, and the hub is shown directly
        // instead of staying hidden.
        if (HomeStart* start = home->_start.Get()) start->StartCheck(show);
        else show();
    }));
}

void Home::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart&) { HideGroup(); }
void Home::StaticBus_ArchiveStart(const EventArchiveStart&) { HideGroup(); }
void Home::StaticBus_CosplaySelectionStart(const EventCosplaySelectionStart&) { HideGroup(); }

void Home::BtnPK_OnClick() {
    // The mode is set before the post so that listeners already find it. The hub hides through its
    // own handler of the event.
    GameStateManager::PlayPK();
    StaticBus<EventCostumeChoiceStart>::Post(EventCostumeChoiceStart(false));
}

void Home::BtnCosplay_OnClick() {
    HideGroup();
    StaticBus<EventCosplaySelectionStart>::Post(EventCosplaySelectionStart());
}

void Home::BtnDollMaker_OnClick() {
    // The count is one past the last record: with three saved characters (0 to 2) the index
    // becomes 3, a new slot.
    DataArchive::setIndex(DataArchive::characterCount());
    GameStateManager::PlayWardrobe();
    StaticBus<EventCostumeChoiceStart>::Post(EventCostumeChoiceStart(false));
}

// The hub is already home.
void Home::StaticBus_TopHome(const EventTopHome& e) {
    if (gameObject().activeInHierarchy()) e.setHandled();
}

}  // namespace Game
