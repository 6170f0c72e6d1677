/*
 * Turns the game's advert places into request texts and forwards them to ZintraAdsSdk. It keeps no
 * state of its own; ShowRewarded alone adds game behaviour, by wrapping the caller's callback.
 */
#include "game/progression/ads_helper.h"

#include <utility>

#include "game/catalogue/quest_condition.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_notification_text.h"
#include "sdk/ads/zintra_ads_sdk.h"

namespace Game {

using Zintra::Sdk::ZintraAdsSdk;

void AdsHelper::ShowBanner() { ZintraAdsSdk::ShowBanner(Zintra::Sdk::AdsBannerPosition::Bottom); }

void AdsHelper::ShowInterstitial(AdsInterPlacement placement) { ShowInterstitial(PlacementText(placement)); }

void AdsHelper::ShowInterstitial(const std::string& placement) { ZintraAdsSdk::ShowInterstitial(placement); }

void AdsHelper::ShowRewarded(std::function<void(bool)> onReward, AdsRewardPlacement placement) {
    // The callback is moved into the wrapper because the answer can arrive after this method has
    // returned. An empty callback is allowed, and a true answer still reports the quest.
    auto answer = [onReward = std::move(onReward)](bool isRewarded) {
        if (onReward) onReward(isRewarded);
        if (isRewarded) QuestConditionReporter::Report(QuestCondition::WatchVideo, 1);
    };
    if (ZintraAdsSdk::IsRewardedReady()) {
        ZintraAdsSdk::ShowRewarded(std::move(answer), PlacementText(placement));
        return;
    }
    if (LocalizationManager* texts = LocalizationManager::instance())
        UINotificationText::Push(texts->strNoAdsAvailable());
    answer(false);
}

bool AdsHelper::IsInterstitialDue() { return ZintraAdsSdk::CheckNeedShowInterstitial(); }

// Quest_Button_Close with yes gives "quest_button_close_button_yes".
std::string AdsHelper::ConfirmPlacementText(AdsInterPlacement placement, bool yes) {
    return PlacementText(placement) + (yes ? "_button_yes" : "_button_no");
}

void AdsHelper::ShowConfirmInterstitial(AdsInterPlacement placement, bool yes) {
    // Without this return, a popup with no place would send a request made from the name of Unset.
    if (placement == AdsInterPlacement::Unset) return;
    ShowInterstitial(ConfirmPlacementText(placement, yes));
}

}  // namespace Game
