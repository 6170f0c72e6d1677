/*
 * Decides whether an advert may be shown now and hands permitted requests to the installed
 * IAdsManager. The show calls weigh free mode, removed adverts, time since first open and
 * readiness, each format using its own selection of these. Interstitials, rewarded videos and
 * app-open adverts share s_lastTimeShowInter, so any of them postpones the next interstitial.
 * Until InitAds or SetAdsManager has installed a manager, readiness queries answer false and
 * banner calls do nothing.
 */
#include "sdk/ads/zintra_ads_sdk.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/core/log.h"
#include "sdk/ads/ads_max.h"
#include "sdk/ads/zintra_ads_log.h"
#include "sdk/ads/zintra_app_open_manager.h"
#include "sdk/config/app_utils.h"
#include "sdk/config/zintra_config.h"
#include "sdk/remoteconfig/remote_config.h"

namespace Zintra::Sdk {
namespace {

// The manager lives for the whole process, like the phone SDK it drives. Its slot is never
// destroyed, so no static destructor runs it after the network and the tween pool are gone.
std::unique_ptr<IAdsManager>& ManagerSlot() {
    static auto* slot = new std::unique_ptr<IAdsManager>();
    return *slot;
}

bool FreeAds() { return ZintraConfig::CONFIG().freeAds(); }

}  // namespace

float ZintraAdsSdk::Now() { return Engine::Time::realtimeSinceStartup(); }

float ZintraAdsSdk::SecondsSinceFirstOpen() { return static_cast<float>(AppUtils::SecondsSinceFirstOpen()); }

IAdsManager* ZintraAdsSdk::adsManager() { return ManagerSlot().get(); }

// The manager held before is destroyed. Install a substitute before InitAds, which keeps whatever
// it finds in the slot.
void ZintraAdsSdk::SetAdsManager(std::unique_ptr<IAdsManager> manager) { ManagerSlot() = std::move(manager); }

void ZintraAdsSdk::InitAds() {
    // A repeated call changes nothing. If a manager was set beforehand, neither AdsMax nor the
    // app-open object is created.
    if (ManagerSlot()) return;
    Platform::Log::Debug("ZintraAdsSdk Init");
    ManagerSlot() = std::make_unique<AdsMax>();
    Engine::GameObject& object = Engine::SceneManager::PersistentScene().CreateRoot(ZintraAppOpenManager::OBJECT_NAME);
    object.AddComponent<ZintraAppOpenManager>();
}

void ZintraAdsSdk::Reset() {
    // The manager goes first: AdsMax unsubscribes in its destructor, so no load notification can
    // reach the app-open object while it is being destroyed.
    ManagerSlot().reset();
    if (ZintraAppOpenManager* manager = ZintraAppOpenManager::INSTANCE()) Engine::DestroyImmediate(manager->gameObject());
    ZintraAppOpenManager::setNeedShowAppOpenFirst(true);
    s_lastTimeShowInter = 0;
    s_isBannerLoaded = false;
    s_isRemoveAds = false;
}

// ---- interstitials ----

bool ZintraAdsSdk::IsInterstitialOKToShow() {
    if (RemoteConfig::CONFIG().GetTimeStartToShowInterstitial() > SecondsSinceFirstOpen()) return false;
    const float gap = RemoteConfig::CONFIG().GetTimeBetweenShowInterstitial();
    // After Reset the last time is 0, so the gap then counts from engine start: with a gap of 30,
    // a request at 20 seconds is refused and one at 30 passes.
    const float elapsed = Now() - s_lastTimeShowInter;
    if (gap > elapsed) {
        Platform::Log::Info("Interstitial not show: Time diff to last interstitial show time is not enough " +
                            FloatText(elapsed) + "s");
        return false;
    }
    return true;
}

// True does not prove that an advert appeared: free mode answers true without showing one. False
// means that a rule or a missing advert stopped the request.
bool ZintraAdsSdk::ShowInterstitial(std::string_view placement, const KeyValues& parameters) {
    if (FreeAds()) return true;
    if (s_isRemoveAds || !IsInterstitialOKToShow()) return false;
    IAdsManager* manager = adsManager();
    if (!manager || !manager->IsInterstitialReady() || RemoteConfig::CONFIG().IsBlockAds(placement))
        return false;
    ZintraAdsLog::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, placement, parameters);
    // Stamped now and again at dismissal, so the advert's own length does not use up the gap.
    // Shown at 100 and closed at 130 with a gap of 30, the next is allowed from 160. If the advert
    // never closes normally, this first stamp stands.
    s_lastTimeShowInter = Now();
    manager->ShowInterstitial([] { s_lastTimeShowInter = Now(); });
    return true;
}

// No placement is known here, so IsBlockAds is not consulted and ShowInterstitial may still
// refuse. Free mode answers false here but true there.
bool ZintraAdsSdk::CheckNeedShowInterstitial() {
    if (FreeAds()) return false;
    if (!IsInterstitialOKToShow()) return false;
    if (s_isRemoveAds) return false;
    IAdsManager* manager = adsManager();
    return manager && manager->IsInterstitialReady();
}

bool ZintraAdsSdk::IsInterstitialReady() {
    IAdsManager* manager = adsManager();
    return manager && manager->IsInterstitialReady();
}

// ---- rewarded ----

bool ZintraAdsSdk::IsRewardedReady() {
    IAdsManager* manager = adsManager();
    return manager && manager->IsRewardedReady();
}

// Neither s_isRemoveAds nor the interstitial gap blocks a rewarded video. In free mode and when
// nothing is ready, `onReward` runs inside this call, with true and false respectively.
void ZintraAdsSdk::ShowRewarded(std::function<void(bool)> onReward, std::string_view placement,
                                const KeyValues& parameters) {
    if (FreeAds()) {
        if (onReward) onReward(true);
        return;
    }
    IAdsManager* manager = adsManager();
    if (!manager || !manager->IsRewardedReady()) {
        if (onReward) onReward(false);
        return;
    }
    ZintraAdsLog::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, placement, parameters);
    s_lastTimeShowInter = Now();
    // The lambda runs after this call has returned, so the placement is copied into a string; the
    // view could point to text that is gone by then.
    manager->ShowRewarded([onReward = std::move(onReward), placement = std::string(placement), parameters](bool success) {
        ZintraAdsLog::LogAds(GameLoggerAdsType::REWARDED,
                             success ? GameLoggerAdsState::COMPLETE : GameLoggerAdsState::FAIL, placement, parameters);
        // The callback runs before the second stamp, so an interstitial requested inside it is
        // measured against the time the video was started.
        if (onReward) onReward(success);
        s_lastTimeShowInter = Now();
    });
}

// ---- app-open ----

void ZintraAdsSdk::ShowAppOpen(std::function<void()> actionComplete) {
    // Both refusals below still run `actionComplete`, so a caller waiting on it to continue is not
    // held up.
    if (RemoteConfig::CONFIG().GetTimeStartToShowAppOpen() > SecondsSinceFirstOpen()) {
        if (actionComplete) actionComplete();
        return;
    }
    const float now = Now();
    // A last time of 0 means no full-screen advert since Reset. Without that test, an app-open
    // advert soon after launch would be refused for the gap.
    if (s_lastTimeShowInter > 0 && now - s_lastTimeShowInter < APP_OPEN_GAP) {
        Platform::Log::Info("AppOpen not show: Time diff to last interstitial show time is not enough " +
                            FloatText(now - s_lastTimeShowInter) + "s");
        if (actionComplete) actionComplete();
        return;
    }
    s_lastTimeShowInter = now;
    if (IAdsManager* manager = adsManager()) {
        manager->ShowAppOpen([actionComplete = std::move(actionComplete)] {
            if (actionComplete) actionComplete();
            s_lastTimeShowInter = Now();
        });
    }
}

// ---- banners ----

bool ZintraAdsSdk::IsBannerOKToShow() {
    return !s_isRemoveAds && RemoteConfig::CONFIG().GetTimeStartToShowBanner() <= SecondsSinceFirstOpen();
}

void ZintraAdsSdk::ShowBanner(AdsBannerPosition position) {
    if (FreeAds() || !IsBannerOKToShow()) return;
    IAdsManager* manager = adsManager();
    if (!manager) return;
    // The position has to be set first, because the manager's ShowBanner takes none and shows
    // whichever banner is selected.
    manager->SetBannerPosition(position);
    manager->ShowBanner();
}

// No rule is checked here, so a banner can be hidden even when showing one is no longer allowed.
void ZintraAdsSdk::HideBanner() {
    if (IAdsManager* manager = adsManager()) manager->HideBanner();
}

void ZintraAdsSdk::SetBannerPosition(AdsBannerPosition position) {
    if (IAdsManager* manager = adsManager()) manager->SetBannerPosition(position);
}

Engine::Vec2 ZintraAdsSdk::GetBannerSize() {
    IAdsManager* manager = adsManager();
    return manager ? manager->GetBannerSize() : Engine::Vec2{1, 1};
}

}  // namespace Zintra::Sdk
