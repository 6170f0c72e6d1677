// Remote configuration values from the network: the conversion and Init never crash, and a
// converted configuration always answers its advert getters.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "sdk/remoteconfig/remote_config.h"

namespace {
// Every key of the record, so the input's values land on real fields.
const char* const KEYS[] = {"appVersion", "adsConfigStr", "blockAdsStr", "enableSkipRewardConfirm", "enableTutorial",
                            "winConditionPoint", "giftFallTimeShowStart", "giftFallTimeShowBetween",
                            "giftFallSkipRewardConfirm", "itemOnlyAd", "resultCoinWin", "resultCoinLose",
                            "resultRankingPointWin", "resultRankingPointLose", "costumePriceConfigVersion",
                            "costumePriceConfigURL", "cosplayConfigVersion", "cosplayConfigURL", "costumeChoiceItemPopup",
                            "costumeChoiceTabPopup", "unknown"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    // The input is split at NUL bytes into values; the first byte of each picks its key.
    std::map<std::string, std::string> values;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\0');
        std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (item.empty()) continue;
        const char* key = KEYS[static_cast<unsigned char>(item[0]) % (sizeof(KEYS) / sizeof(KEYS[0]))];
        values[key] = std::string(item.substr(1));
    }
    if (auto config = Zintra::Sdk::RemoteConfig::FromValues(values)) {
        config->Init();
        (void)config->GetTimeBetweenShowInterstitial(120.0f);
        (void)config->GetTimeStartToShowInterstitial();
        (void)config->IsBlockAds("test1");
        (void)config->ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}
