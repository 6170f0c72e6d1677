#include "game/modes/home_character_interact.h"

#include "game/catalogue/quest_condition.h"
#include "game/progression/ads_helper.h"

namespace Game {
namespace {

using Zintra::Framework::StaticBus;

Engine::Delegate<const EventHomeStart&> HomeHandler(HomeCharacterInteract& c) {
    return Engine::Delegate<const EventHomeStart&>::From<&HomeCharacterInteract::StaticBus_HomeStart>(c);
}

}  // namespace

void HomeCharacterInteract::Awake() {
    if (auto* b = _btnCharacterInteract.Get())
        b->onClick.Add(Engine::Delegate<>::From<&HomeCharacterInteract::BtnCharacterInteract_OnClick>(*this));
    StaticBus<EventHomeStart>::Subscribe(HomeHandler(*this));
    _subscribed = true;
}

void HomeCharacterInteract::OnDestroy() {
    if (auto* b = _btnCharacterInteract.Get())
        b->onClick.Remove(Engine::Delegate<>::From<&HomeCharacterInteract::BtnCharacterInteract_OnClick>(*this));
    if (_subscribed) StaticBus<EventHomeStart>::Unsubscribe(HomeHandler(*this));
    _subscribed = false;
}

void HomeCharacterInteract::BtnCharacterInteract_OnClick() {
    QuestConditionReporter::Report(QuestCondition::InteractCharacter, 1);
    if (Character* c = _character.Get()) c->PlayPose(true);
    AdsHelper::ShowInterstitial(AdsInterPlacement::Home_Tap_Character);
}

void HomeCharacterInteract::StaticBus_HomeStart(const EventHomeStart&) {
    if (Character* c = _character.Get()) c->PlayPose(false);
}

}  // namespace Game
