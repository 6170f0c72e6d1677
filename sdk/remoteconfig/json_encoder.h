#pragma once
// The JSON coder the socket client hands to its socket library: a message's argument list to
// JSON text and back. Decode reads text from the network: it never throws.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zintra::Sdk {

class JsonEncoder {
public:
    // A JSON array gives its items; any other JSON value a list of that one value; text that is
    // not JSON (or nests too deep) an empty list with a warning.
    static std::vector<nlohmann::json> Decode(std::string_view json);
    // The list as a JSON array (text that is not valid UTF-8 is written with U+FFFD).
    static std::string Encode(const std::vector<nlohmann::json>& items);
};

}  // namespace Zintra::Sdk
