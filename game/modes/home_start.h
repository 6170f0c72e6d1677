#pragma once
// The checks made on entering the hub behind the loading cover. StartCheck(onComplete) takes
// exactly one branch, in this order:
//   1. first entry of a fresh install (DataMaster gameFirstOpen): onComplete, then clear the flag
//   2. rating not asked yet (DataMaster ratingDone false): open the rating popup; onComplete
//      when it has closed
//   3. daily reward ready (the hook below): open the daily-reward popup; onComplete when closed
//   4. otherwise onComplete
// An empty onComplete is allowed. A popup that cannot be created (no template, no root) is
// logged and the check completes at once, so the hub never stays hidden.
//
// The daily reward is not part of the game yet: SetDailyRewardCheck installs its readiness
// test and popup template process-wide; the default answers "not ready". Main thread only.
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace Game {

class HomeStart final : public Engine::Component {
public:
    static constexpr const char* DEFAULT_RATING_POPUP = "PopupRating";

    HomeStart() = default;
    HomeStart(const HomeStart& other) : Engine::Component(other), _ratingPopup(other._ratingPopup) {}

    static void SetDailyRewardCheck(std::function<bool()> isReady, std::string popupTemplate);
    // Back to "never ready" (tests).
    static void ResetDailyRewardCheck();

    void StartCheck(std::function<void()> onComplete);

    const std::string& ratingPopup() const { return _ratingPopup; }
    void setRatingPopup(std::string name) { _ratingPopup = std::move(name); }

private:
    void OpenPopup(const std::string& templateName, std::function<void()> onComplete);

    std::string _ratingPopup = DEFAULT_RATING_POPUP;
    static inline std::function<bool()> s_dailyRewardReady;
    static inline std::string s_dailyRewardPopup;
};

}  // namespace Game
