#pragma once
// Parsing of JSON text that comes from outside (servers, downloaded files). Never throws.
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

}  // namespace Platform
