// Any bytes: JsonParse answers a value or nothing, never crashes, and what it answers respects
// the depth bound and prints back to JSON that parses to the same value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/json_parse.h"

namespace {
int Depth(const nlohmann::json& v) {
    if (!v.is_structured()) return 0;
    int deepest = 0;
    for (const auto& child : v) deepest = std::max(deepest, Depth(child));
    return deepest + 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int MAX_DEPTH = 8;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto value = Platform::JsonParse(text, MAX_DEPTH);
    if (!value) return 0;
    if (Depth(*value) > MAX_DEPTH) std::abort();
    auto again = Platform::JsonParse(value->dump(), MAX_DEPTH);
    if (!again || *again != *value) {
        // NaN cannot appear (JSON has no NaN), so equality must hold.
        std::abort();
    }
    return 0;
}
