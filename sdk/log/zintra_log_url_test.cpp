/*
 * Checks the URL encoding, the version number and the reading of server answers by calling the
 * functions directly, with no engine or server. Most tests walk a table of inputs and expected
 * results and print the input or the expected text when a row fails.
 */
#include <gtest/gtest.h>

#include <limits>

#include "sdk/log/log_answers.h"
#include "sdk/log/zintra_log.h"

namespace Zintra::Sdk {
namespace {

// The rows cover negative numbers, a value beyond 32 bits, empty lists and text with reserved
// characters. 0.1f must come out as "0.1", not with the extra digits of its binary value. In the
// text list the ';' inside "c;d" is escaped while the separators stay plain.
TEST(ZintraLogEncoding, EachValueTypeGetsItsPrefix) {
    struct Case {
        LogValue value;
        const char* expected;
    } cases[] = {
        {5, "_i5"},
        {-3, "_i-3"},
        {1.5f, "_f1.5"},
        {0.1f, "_f0.1"},
        {true, "_bTrue"},
        {false, "_bFalse"},
        {int64_t{9000000000}, "_l9000000000"},
        {2.25, "_d2.25"},
        {std::vector<int32_t>{1, 2, 3}, "_I1;2;3"},
        {std::vector<int32_t>{}, "_I"},
        {std::vector<float>{0.5f, 2}, "_F0.5;2"},
        {std::vector<bool>{true, false}, "_BTrue;False"},
        {std::vector<int64_t>{-1, 4}, "_L-1;4"},
        {std::vector<double>{}, "_D"},
        {std::vector<std::string>{"a b", "c;d", "e"}, "_Sa%20b;c%3Bd;e"},
        {"x y&z=1", "x%20y%26z%3D1"},
        {"_i5", "_i5"},   // text that looks typed is sent as it is
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ZintraLog::ConvertValue(c.value), c.expected) << c.expected;
}

TEST(ZintraLogEncoding, ParametersKeepTheirOrderAndAnEmptySetGivesNoQuery) {
    LogParams params{{"a", 1}, {"b", "x y"}, {"c", std::vector<int32_t>{1, 2}}};
    EXPECT_EQ(ZintraLog::BuildParams(params), "a=_i1&b=x%20y&c=_I1;2");
    EXPECT_EQ(ZintraLog::BuildUrl("http://h/log/v1", "log/t/c/e", params), "http://h/log/v1/log/t/c/e?a=_i1&b=x%20y&c=_I1;2");
    EXPECT_FALSE(ZintraLog::BuildParams({}));
    EXPECT_EQ(ZintraLog::BuildUrl("http://h/log/v1", "log/t/c/e", {}), "http://h/log/v1/log/t/c/e");
}

// The repeated key "state" keeps its first place but takes its last value, so WIN replaces PLAY
// ahead of countPlay.
TEST(ZintraLogEncoding, KeyValueListsPairUpWithTheFirstPositionOfADuplicate) {
    LogParams params = PairKeyValues({"state", "PLAY", "countPlay", 2, "state", "WIN"});
    EXPECT_EQ(ZintraLog::BuildParams(params), "state=WIN&countPlay=_i2");
}

// An id of 0 still multiplies by 1000, while -1 leaves the number alone. The last row parses as a
// number but goes past the int range once multiplied.
TEST(ZintraLogVersion, TheSecondPartOfTheVersionTextIsTheNumber) {
    struct Case {
        const char* text;
        int abTestId;
        std::optional<int> expected;
    } cases[] = {
        {"1.7", -1, 7},      {"2.15", -1, 15},      {"1.4.2", -1, 4},  {"1.12", -1, 12},
        {"1.12", 3, 12003},  {"1.12", 0, 12000},    {"3", -1, {}},     {"2.4.1", -1, {}},
        {"1.x", -1, {}},     {"", -1, {}},          {"1.", -1, {}},    {"1.99999999", 5, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ZintraLog::ParseVersionCode(c.text, c.abTestId), c.expected) << c.text;
}

// Missing fields, a null message and unknown fields are accepted. A field of the wrong type, a top
// level that is not an object, or text after the object makes the whole answer fail.
TEST(ZintraLogAnswers, OnlyAJsonObjectWithFieldsOfTheRightTypesReads) {
    struct Case {
        const char* body;
        bool reads;
    } cases[] = {
        {R"({"status":0,"sessionId":"s1","baseUrl":""})", true},
        {R"({"status":1,"message":null,"baseUrl":"http://x/log/v1","extra":[1]})", true},
        {R"({})", true},
        {R"({"status":"0"})", false},
        {R"({"status":1.5})", false},
        {R"({"sessionId":7})", false},
        {R"([{"status":0}])", false},
        {R"(42)", false},
        {"<html>oops</html>", false},
        {"", false},
        {R"({"status":0})" "trailing", false},
    };
    for (const auto& c : cases) {
        // A new string for each row, so an error left by an earlier row cannot satisfy the check
        // below.
        std::string error;
        auto answer = ParseAnswer<SessionStartResponse>(c.body, error);
        EXPECT_EQ(answer.has_value(), c.reads) << c.body;
        if (!c.reads) {
            EXPECT_FALSE(error.empty()) << c.body;
        }
    }
}

TEST(ZintraLogAnswers, PropertiesAnswersCarryTheirClientData) {
    std::string error;
    auto answer = ParseAnswer<GetPropertiesResponse<std::map<std::string, std::string>>>(
        R"({"status":0,"clientData":{"level":"5","name":"Mai"}})", error);
    ASSERT_TRUE(answer) << error;
    EXPECT_EQ(answer->clientData.at("level"), "5");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument. A list in place of the key and value object must fail.
    EXPECT_FALSE((ParseAnswer<GetPropertiesResponse<std::map<std::string, std::string>>>(R"({"clientData":[1]})", error)));
}

}  // namespace
}  // namespace Zintra::Sdk
