#include "sdk/remoteconfig/ads_config.h"

#include "engine/core/serialize.h"
#include "platform/core/json_parse.h"

namespace Zintra::Sdk {
namespace {
constexpr int MAX_ADS_CONFIG_DEPTH = 16;
}

std::optional<AdsConfig> AdsConfig::FromJsonText(std::string_view text, std::string* error) {
    std::string reason;
    auto doc = Platform::JsonParse(text, MAX_ADS_CONFIG_DEPTH, &reason);
    if (!doc || !doc->is_object()) {
        if (error) *error = doc ? "not a JSON object" : reason;
        return std::nullopt;
    }
    // Filled as a local, so a wrong type halfway through discards the partly read object.
    AdsConfig config;
    try {
        Engine::FromJson(*doc, config);
    } catch (const Engine::CodecError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return config;
}

}  // namespace Zintra::Sdk
