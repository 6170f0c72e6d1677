#include "sdk/log/log_answers.h"

#include "platform/core/json_parse.h"

namespace Zintra::Sdk::LogAnswerDetail {

// Answers are flat records; a deeply nested body is not one of them.
constexpr int MAX_ANSWER_DEPTH = 32;

std::optional<nlohmann::json> ParseObject(std::string_view body, std::string& error) {
    auto doc = Platform::JsonParse(body, MAX_ANSWER_DEPTH, &error);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace Zintra::Sdk::LogAnswerDetail
