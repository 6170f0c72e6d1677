/*
 * Lets the hub character react to taps and to hub entries. Awake holds both connections, and both
 * handlers pose the same character, or skip the pose when none is set.
 */
#include "game/modes/home_character_interact.h"

#include "game/catalogue/quest_condition.h"
#include "game/progression/ads_helper.h"

namespace Game {
void HomeCharacterInteract::Awake() {
    if (auto* b = _btnCharacterInteract.Get())
        Hold(b->onClick.Connect(Engine::Delegate<>::From<&HomeCharacterInteract::BtnCharacterInteract_OnClick>(*this)));
    Hold(Zintra::Framework::Listen<&HomeCharacterInteract::StaticBus_HomeStart>(*this));
}

void HomeCharacterInteract::BtnCharacterInteract_OnClick() {
    // The quest count and the interstitial request do not depend on a character being set.
    QuestConditionReporter::Report(QuestCondition::InteractCharacter, 1);
    if (Character* c = _character.Get()) c->PlayPose(true);
    AdsHelper::ShowInterstitial(AdsInterPlacement::Home_Tap_Character);
}

void HomeCharacterInteract::StaticBus_HomeStart(const EventHomeStart&) {
    // The greeting leaves the player's first tap free.
    if (Character* c = _character.Get()) c->PlayPose(false, false);
}

}  // namespace Game
