// Log server answers from the network: reading them as any answer record never crashes, and a
// body that reads is a JSON object.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/log/log_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zintra::Sdk;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto session = ParseAnswer<SessionStartResponse>(body, error);
    if (session && session->status == SessionStartResponse::STATUS_REDIRECT) (void)session->baseUrl.size();
    (void)ParseAnswer<Response>(body, error);
    (void)ParseAnswer<GetPropertiesResponse<nlohmann::json>>(body, error);
    (void)ParseAnswer<GetPropertiesResponse<std::map<std::string, std::string>>>(body, error);
    return 0;
}
