#include "platform/core/json_parse.h"

#include <exception>

namespace Platform {

std::optional<nlohmann::json> JsonParse(std::string_view text, int maxDepth, std::string* error) {
    using Json = nlohmann::json;
    bool tooDeep = false;
    // The callback sees the number of containers around a new one; refusing it makes the parser
    // discard that subtree, so a deep input never builds a deep value.
    Json::parser_callback_t limit = [&tooDeep, maxDepth](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            tooDeep = true;
            return false;
        }
        return !tooDeep;
    };
    auto fail = [error](std::string reason) -> std::optional<Json> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true, /*ignore_comments=*/false);
        if (tooDeep) return fail("nesting deeper than " + std::to_string(maxDepth));
        if (value.is_discarded()) return fail("invalid JSON");
        return value;
    } catch (const Json::parse_error& ex) {
        // The byte offset helps; nlohmann's message would quote the offending input.
        if (tooDeep) return fail("nesting deeper than " + std::to_string(maxDepth));
        return fail("invalid JSON at byte " + std::to_string(ex.byte));
    } catch (const Json::out_of_range&) {
        return fail("number out of range");
    } catch (const std::exception&) {
        return fail("invalid JSON");
    }
}

}  // namespace Platform
