/*
 * Passes resumes and the first-load chance to ZintraAdsSdk::ShowAppOpen, with a static reference
 * to the live component as the way in.
 */
#include "sdk/ads/zintra_app_open_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "sdk/ads/zintra_ads_sdk.h"
#include "sdk/remoteconfig/remote_config.h"

namespace Zintra::Sdk {

void ZintraAppOpenManager::Awake() {
    s_instance = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void ZintraAppOpenManager::OnDestroy() {
    // A manager already replaced by a later Awake must not clear its successor's reference.
    if (s_instance.Get() == this) s_instance.Reset();
}

void ZintraAppOpenManager::OnApplicationPause(bool paused) {
    if (!paused) ZintraAdsSdk::ShowAppOpen(nullptr);
}

void ZintraAppOpenManager::CheckShowAppOpenFirst() {
    if (!s_needShowAppOpenFirst) return;
    s_needShowAppOpenFirst = false;
    if (RemoteConfig::CONFIG().IsShowAppOpenFirst()) ZintraAdsSdk::ShowAppOpen(nullptr);
}

}  // namespace Zintra::Sdk
