#pragma once
// The one way to parse JSON text, from outside (servers, downloaded files) or from our own
// files: nesting is bounded, so no input can exhaust the stack. Never throws.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Nesting deeper than this is refused unless the caller asks for another bound.
constexpr int JSON_MAX_DEPTH = 64;

// Parses `text` as one JSON value. Answers nothing when the text is not valid JSON (including
// invalid UTF-8 in strings and trailing garbage) or when arrays and objects nest deeper than
// `maxDepth` (`[]` has depth 1, `[[]]` depth 2, a bare number 0). When `error` is given it
// receives a short reason on failure; the reason quotes no part of the input. Logs nothing:
// the caller knows where the text came from and logs that.
std::optional<nlohmann::json> JsonParse(std::string_view text, int maxDepth = JSON_MAX_DEPTH,
                                        std::string* error = nullptr);

// JsonParse, with a discarded value (is_discarded()) standing for a failure: for readers that
// check the value's shape next and report both faults alike.
inline nlohmann::json JsonParseOrDiscarded(std::string_view text, int maxDepth = JSON_MAX_DEPTH) {
    auto parsed = JsonParse(text, maxDepth);
    return parsed ? std::move(*parsed) : nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace Platform
