/*
 * Decides whether a popup stands between entering the hub and the caller's completion callback.
 * StartCheck either runs the callback itself or moves it into OpenPopup, which ties it to the
 * popup's closing. The reward test and its template are static, so instances share them.
 */
#include "game/modes/home_start.h"

#include "framework/popup/ui_popup_helper.h"
#include "game/core/data_master.h"
#include "platform/core/log.h"

namespace Game {

void HomeStart::SetDailyRewardCheck(std::function<bool()> isReady, std::string popupTemplate) {
    s_dailyRewardReady = std::move(isReady);
    s_dailyRewardPopup = std::move(popupTemplate);
}

void HomeStart::ResetDailyRewardCheck() { SetDailyRewardCheck({}, {}); }

void HomeStart::StartCheck(std::function<void()> onComplete) {
    if (DataMaster::gameFirstOpen().value()) {
        if (onComplete) onComplete();
        // Cleared after the callback, so code run by onComplete still sees a first entry.
        DataMaster::gameFirstOpen() = false;
        return;
    }
    if (!DataMaster::ratingDone()) {
        OpenPopup(_ratingPopup, std::move(onComplete));
        return;
    }
    if (s_dailyRewardReady && s_dailyRewardReady()) {
        OpenPopup(s_dailyRewardPopup, std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

void HomeStart::OpenPopup(const std::string& templateName, std::function<void()> onComplete) {
    Zintra::Framework::UIPopupBehaviour* popup = Zintra::Framework::UIPopupHelper::Create(templateName);
    if (!popup) {
        Platform::Log::Warning("HomeStart: the popup " + templateName + " could not be opened; the hub opens without it");
        if (onComplete) onComplete();
        return;
    }
    if (!onComplete) return;
    // The address serves as the listener's key, not the value; being static, it is the same on
    // each call.
    static const char s_key = 0;
    popup->onClosed.AddListener(this, &s_key, [onComplete = std::move(onComplete)] { onComplete(); });
}

}  // namespace Game
