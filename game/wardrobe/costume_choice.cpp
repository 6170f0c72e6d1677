/*
 * Opens, loads and closes the costume-choice screen in answer to bus events. An opening shows the
 * UI group at once; the loading path then posts a request carrying a completion callback, dresses
 * the character and rebuilds the lists, in that order. The handler and the callback share a small
 * heap state, and a counter on the component ties each callback to its own opening. Each part is
 * checked before use, so a missing one drops only its own step.
 */
#include "game/wardrobe/costume_choice.h"

#include <memory>

#include "game/catalogue/costume_character.h"
#include "game/core/data_archive.h"
#include "game/core/data_cosplay.h"
#include "game/core/game_state_manager.h"
#include "game/ui/ui_group.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_character.h"
#include "game/wardrobe/costume_choice_item_manager.h"
#include "game/wardrobe/costume_choice_unlock.h"

namespace Game {

void CostumeChoice::setParts(UIGroup* group, CostumeChoiceItemManager* items, CostumeChoiceCharacter* character,
                             CostumeChoiceUnlock* unlock) {
    _uiGroup = group;
    _itemManager = items;
    _character = character;
    _unlock = unlock;
}

void CostumeChoice::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoice::StaticBus_CostumeChoiceStart>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoice::StaticBus_HomeStart>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoice::StaticBus_CostumeChoiceConfirm>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoice::StaticBus_PhotographStart>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoice::StaticBus_PhotographComplete>(*this));
}

void CostumeChoice::Start() {
    if (_requested) return;
    if (UIGroup* g = _uiGroup.Get()) g->Hide(true);
}

void CostumeChoice::Show() {
    if (UIGroup* g = _uiGroup.Get()) g->Show();
}

void CostumeChoice::Hide() {
    if (UIGroup* g = _uiGroup.Get()) g->Hide();
}

// An empty list is a valid answer: the battle, an empty archive slot and a cosplay without a
// target give one, and the character then falls back to its default outfit.
std::vector<std::string> CostumeChoice::OutfitOfMode() {
    if (GameStateManager::isWardrobe()) {
        if (DataArchive::Record record = DataArchive::LoadCharacter()) return record->costumes();
        return {};
    }
    if (GameStateManager::isCosplay()) {
        if (const CostumeCharacter* target = GameStateManager::cosplayCharacter()) return DataCosplay::Get(target->type()).costumes();
        return {};
    }
    return {};
}

void CostumeChoice::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e) {
    _requested = true;
    Show();
    CostumeChoiceUnlock* unlock = _unlock.Get();
    if (unlock) unlock->setEnabled(true);
    if (e.isSkipLoading()) return;

    // Gives this opening its own number. If opening 1 is still loading when opening 2 begins, the
    // counter reads 2 and the completion holding 1 returns without touching the screen.
    const int token = ++_loadingToken;
    // Shared with the completion, which may run during the post or any time later.
    struct Loading {
        bool inPost = true;
        bool completedEarly = false;
    };
    auto state = std::make_shared<Loading>();
    // The completion may outlive this component, so it captures a Ref and tests it instead of
    // capturing a raw pointer.
    Engine::Ref<CostumeChoice> self(this);
    ChoiceBus::Post(EventLoadingStart([self, token, state] {
        CostumeChoice* me = self.Get();
        if (!me || me->_loadingToken != token) return;
        // The outfit is not on yet, so enabling the unlock panel now would be undone below; only
        // the fact is recorded.
        if (state->inPost) {
            state->completedEarly = true;
            return;
        }
        me->Show();
        if (CostumeChoiceUnlock* u = me->_unlock.Get()) u->setEnabled(true);
    }));
    if (unlock) unlock->setEnabled(false);
    if (CostumeChoiceCharacter* c = _character.Get()) c->Construct(OutfitOfMode());
    if (CostumeChoiceItemManager* m = _itemManager.Get()) m->Construct();
    // Cleared only after both Construct calls; from here on a completion acts by itself.
    state->inPost = false;
    // The screen is still shown from the top of the handler, so only the unlock panel is left to
    // enable. Falling through to the hide would leave the screen hidden, as the completion that
    // shows it has already run.
    if (state->completedEarly) {
        if (unlock) unlock->setEnabled(true);
        return;
    }
    if (UIGroup* g = _uiGroup.Get()) g->Hide(true);
}

void CostumeChoice::StaticBus_HomeStart(const EventHomeStart&) { Hide(); }
void CostumeChoice::StaticBus_CostumeChoiceConfirm(const EventCostumeChoiceConfirm&) { Hide(); }
void CostumeChoice::StaticBus_PhotographStart(const EventPhotographStart&) { Hide(); }
void CostumeChoice::StaticBus_PhotographComplete(const EventPhotographComplete&) {
    if (!GameStateManager::isHome()) Show();
}

}  // namespace Game
