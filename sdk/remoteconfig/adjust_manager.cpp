#include "sdk/remoteconfig/adjust_manager.h"

#include "platform/attribution/attribution.h"
#include "platform/core/log.h"
#include "sdk/config/zintra_config.h"

namespace Zintra::Sdk {
namespace {
Platform::Attribution* s_attribution = nullptr;
Platform::Attribution& Service() { return s_attribution ? *s_attribution : Platform::Attribution::Main(); }
}  // namespace

void AdjustManager::Init() {
    Platform::Log::Debug("AdjustManager Init");
    const ZintraConfig& c = ZintraConfig::CONFIG();
    if (c.adjustAppToken().empty() || c.adjustEventShowInterstitial().empty() || c.adjustEventShowRewarded().empty() ||
        c.adjustEventCompleteRewarded().empty())
        throw ZintraSdkError(CONFIG_ERROR);
    Platform::AttributionConfig config;
    config.appToken = c.adjustAppToken();
    config.environment = Platform::AttributionEnvironment::Production;
    config.logLevel = Platform::AttributionLogLevel::Suppress;
    Service().Start(std::move(config));
}

void AdjustManager::ShowInterstitial() { Service().TrackEvent(ZintraConfig::CONFIG().adjustEventShowInterstitial()); }
void AdjustManager::ShowRewarded() { Service().TrackEvent(ZintraConfig::CONFIG().adjustEventShowRewarded()); }
void AdjustManager::CompleteRewarded() { Service().TrackEvent(ZintraConfig::CONFIG().adjustEventCompleteRewarded()); }

void AdjustManager::UseService(Platform::Attribution* attribution) { s_attribution = attribution; }

}  // namespace Zintra::Sdk
