#pragma once
// The one way screens ask for adverts: the places of ads_placements.h turned into request
// texts and handed to Zintra::Sdk::ZintraAdsSdk, which decides, spaces and shows them.
//
//   ShowBanner()              the banner at the bottom (the home screen, each time it starts)
//   ShowInterstitial(place)   a request with the place's text; the answer is not used: the
//                             advert layer may decline without any effect in the game
//   ShowRewarded(onReward, place)
//                             when a rewarded advert is ready, shows it; its single answer runs
//                             `onReward` first and then, on true, reports one WatchVideo to the
//                             quests. When none is ready, pushes the "no advert" notice to the
//                             notification line and answers false at once (no report). A video
//                             that fails to display never answers, so no caller waits for it.
//   IsInterstitialDue()       whether an interstitial request would pass the advert layer's
//                             time and readiness rules now (asked before optional pop-ups)
//   ShowConfirmInterstitial(place, yes)
//                             what a confirmation popup given an interstitial place requests
//                             from its yes / no button: the place's text + "_button_yes" /
//                             "_button_no"
//
// Main thread only (answers arrive on the main thread).
#include <functional>
#include <string>

#include "game/progression/ads_placements.h"

namespace Game {

class AdsHelper {
public:
    static void ShowBanner();
    static void ShowInterstitial(AdsInterPlacement placement);
    static void ShowInterstitial(const std::string& placement);
    static void ShowRewarded(std::function<void(bool)> onReward, AdsRewardPlacement placement);
    static bool IsInterstitialDue();

    // The request text of a confirmation popup's yes (true) or no (false) button.
    static std::string ConfirmPlacementText(AdsInterPlacement placement, bool yes);
    static void ShowConfirmInterstitial(AdsInterPlacement placement, bool yes);
};

}  // namespace Game
