#pragma once
// The attribution adapter: starts the attribution service with the service file's app token
// (production environment, its own log lines suppressed) and sends the three advert events by
// the tokens of ZintraConfig. Main thread only.
namespace Platform {
class Attribution;
}

namespace Zintra::Sdk {

class AdjustManager {
public:
    static constexpr const char* CONFIG_ERROR = "You mush config Adjust in ZintraConfig class";

    // Logs "AdjustManager Init". Throws ZintraSdkError(CONFIG_ERROR) when adjustAppToken or one
    // of the three event tokens is empty; that ends the SDK start-up.
    static void Init();
    static void ShowInterstitial();    // token adjustEventShowInterstitial
    static void ShowRewarded();        // token adjustEventShowRewarded
    static void CompleteRewarded();    // token adjustEventCompleteRewarded

    // The service used; null restores Attribution::Main(). Must outlive its use.
    static void UseService(Platform::Attribution* attribution);
};

}  // namespace Zintra::Sdk
