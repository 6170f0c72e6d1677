/*
 * Turns presses into advert requests and sends the answer through a virtual handler, so a skipped
 * advert and a watched one reach a derived button's reward by the same path.
 */
#include "game/progression/ui_button_ad_reward.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"
#include "game/core/data_resources.h"
#include "game/progression/ads_helper.h"

namespace Game {

UIButtonAdReward::UIButtonAdReward(const UIButtonAdReward& other)
    : Zintra::Framework::UIButtonBase(other), eventReward(other.eventReward), _placement(other._placement) {}

void UIButtonAdReward::Button_OnClick() { Click(); }

void UIButtonAdReward::Click() {
    if (_isSkip()) {
        HandleRewarded(true);
        return;
    }
    // The answer may come after this button is gone (its screen closed meanwhile).
    Engine::Ref<UIButtonAdReward> self(this);
    AdsHelper::ShowRewarded(
        [self](bool isRewarded) {
            if (UIButtonAdReward* button = self.Get()) button->HandleRewarded(isRewarded);
        },
        _placement);
}

void UIButtonAdReward::HandleRewarded(bool isRewarded) { eventReward.Invoke(isRewarded); }

// The base goes first, so eventReward subscribers hear the answer before the coins are added. A
// false answer reaches them too, but ends here without coins. With a count of 50, a true answer
// earns 50 and posts the same 50 for the flying coins.
void UIButtonAdRewardResource::HandleRewarded(bool isRewarded) {
    UIButtonAdReward::HandleRewarded(isRewarded);
    if (!isRewarded) return;
    DataResources::Earn(ResourceType::Coin, _count);
    Zintra::Framework::StaticBus<EventResourceSpreadStart>::Post(
        EventResourceSpreadStart(_count, transform().position(), ResourceType::Coin));
}

void UIButtonAdInterstitial::Button_OnClick() { AdsHelper::ShowInterstitial(_placement); }

}  // namespace Game
