/*
 * Turns a message's JSON text into a list of arguments and writes such a list back as one compact
 * array.
 */
#include "sdk/remoteconfig/json_encoder.h"

#include "platform/core/log.h"
#include "platform/core/json_parse.h"

namespace Zintra::Sdk {

std::vector<nlohmann::json> JsonEncoder::Decode(std::string_view json) {
    std::string error;
    auto doc = Platform::JsonParse(json, Platform::JSON_MAX_DEPTH, &error);
    if (!doc) {
        Platform::Log::Warning("JsonEncoder: a message is not JSON (" + error + ")");
        return {};
    }
    // The text [] gives the same empty list as a failed parse; only the warning tells them apart.
    if (doc->is_array()) return std::vector<nlohmann::json>(doc->begin(), doc->end());
    return {std::move(*doc)};
}

std::string JsonEncoder::Encode(const std::vector<nlohmann::json>& items) {
    return nlohmann::json(items).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Zintra::Sdk
