/*
 * Checks both directions of the record conversion against literal JSON. Outgoing records go
 * through RecordJson and must match key for key, which covers the removal of absent fields.
 * Incoming text goes through ReadRecord, which must fill what is present, leave absent optionals
 * empty, and refuse unfitting values with a reason.
 */
#include "sdk/socket/socket_records.h"

#include <gtest/gtest.h>

namespace Zintra::Sdk {
namespace {

using Json = nlohmann::json;

TEST(SocketRecords, ClientRecordsUseTheFieldNamesAndLeaveAbsentFieldsOut) {
    CSInitSession init;
    init.accessToken = "tok";
    init.platform = 4;
    init.version = 7;
    init.timeZone = "Asia/Ho_Chi_Minh";
    init.advertId = "ad-1";
    init.remoteConfigId = 3;
    init.launchCount = 5;
    init.packageName = "com.zintra.cosplaycloset";
    init.appId = 42;
    // properties has not been set yet, so its key must be missing altogether, not null.
    EXPECT_EQ(RecordJson(init), Json::parse(R"({"accessToken":"tok","platform":4,"version":7,
        "timeZone":"Asia/Ho_Chi_Minh","advertId":"ad-1","remoteConfigId":3,"launchCount":5,
        "packageName":"com.zintra.cosplaycloset","appId":42})"));
    init.properties = std::vector<std::string>{"level", "nick"};
    EXPECT_EQ(RecordJson(init)["properties"], Json::parse(R"(["level","nick"])"));

    // The cases tell an absent list from an empty one: nullopt drops the key, while an empty
    // vector is still sent as []. Plain strings are never absent, so an empty userId goes out as
    // "".
    struct Case {
        const char* name;
        Json json;
        const char* expected;
    } cases[] = {
        {"game session", RecordJson(CSGameSession{12.5f, 3, "gs-1", {1, 2}}),
         R"({"sessionTime":12.5,"launchCount":3,"sessionId":"gs-1","actions":[1,2]})"},
        {"update property without list", RecordJson(CSUpdateProperty{std::map<std::string, std::string>{{"level", "5"}}, std::nullopt}),
         R"({"keyValues":{"level":"5"}})"},
        {"leader board", RecordJson(CSLeaderBoard{7, 0, 10, std::vector<std::string>{}}),
         R"({"leaderBoardId":7,"from":0,"to":10,"properties":[]})"},
        {"my rank", RecordJson(CSMyRank{7, 2, 3, std::nullopt}), R"({"leaderBoardId":7,"above":2,"below":3})"},
        {"fetch rank", RecordJson(CSFetchRank{7, "user-9"}), R"({"leaderBoardId":7,"userId":"user-9"})"},
        {"range board", RecordJson(CSRangeBoard{7, 100.5, true, 2000, false, 5, 20, std::nullopt}),
         R"({"leaderBoardId":7,"startScore":100.5,"startScoreInclusive":true,"endScore":2000.0,
             "endScoreInclusive":false,"offset":5,"count":20})"},
        {"user info", RecordJson(CSUserInfo{"", std::vector<std::string>{"nick"}}), R"({"userId":"","properties":["nick"]})"},
    };
    // The comparison is between parsed values, so key order and the line breaks in the expected
    // text do not matter.
    for (const Case& c : cases) EXPECT_EQ(c.json, Json::parse(c.expected)) << c.name;
    EXPECT_EQ(CSGameSession::EVENT_IO.Name, "game_session");
    EXPECT_EQ(SCRankNotify::EVENT_IO.Name, Events::RANK_NOTIFY);
}

TEST(SocketRecords, ServerRecordsReadWhatIsPresentAndKeepAbsentListsAbsent) {
    std::string error;
    auto board = ReadRecord<SCLeaderBoard>(Json::parse(R"({"leaderBoardId":404})"), &error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->leaderBoardId, 404);
    EXPECT_FALSE(board->userInfos.has_value());

    // The key "unknown" has no field in the record and must not make the reading fail. The
    // properties mix text, a whole number, a boolean and a fraction, so that each is seen to end
    // up as text the typed getters can parse.
    auto full = ReadRecord<SCLeaderBoard>(Json::parse(R"({"leaderBoardId":1,"unknown":true,"userInfos":[
        {"id":"u1","rank":1,"country":"VN","properties":{"level":"12","coins":3400,"vip":true,"ratio":0.5}},
        {"id":"u2"}]})"), &error);
    ASSERT_TRUE(full) << error;
    ASSERT_EQ(full->userInfos->size(), 2u);
    const UserInfo& first = (*full->userInfos)[0];
    EXPECT_EQ(first.id(), "u1");
    EXPECT_EQ(first.country(), "VN");
    EXPECT_EQ(first.GetIntProperty("level"), 12);
    EXPECT_EQ(first.GetProperty("coins"), "3400");   // numbers from the server become text
    EXPECT_TRUE(first.GetBooleanProperty("vip"));
    EXPECT_DOUBLE_EQ(first.GetDoubleProperty("ratio"), 0.5);
    // The second entry carries only an id, so its rank keeps the default.
    EXPECT_EQ((*full->userInfos)[1].rank(), 0);

    // 3000000000 is above the 32-bit signed maximum of 2147483647, so a field narrowed to int
    // would fail here. The null "above" must read like a missing key.
    auto notify = ReadRecord<SCRankNotify>(Json::parse(R"({"rankBelowFrom":3000000000,"rankBelowTo":3000000010,
        "below":{"id":"b"},"above":null,"rankAboveFrom":1,"rankAboveTo":2,"leaderBoardId":9})"), &error);
    ASSERT_TRUE(notify) << error;
    EXPECT_EQ(notify->rankBelowFrom, 3000000000LL);
    EXPECT_EQ(notify->below->id(), "b");
    EXPECT_FALSE(notify->above.has_value());
}

TEST(SocketRecords, ValuesOfTheWrongTypeMakeTheMessageUnreadable) {
    // Each text is valid JSON, so the refusal comes from the record reader. One bad value deep
    // inside a list is enough to lose the whole message. A nested object in properties is not
    // turned into text, and 1e20 does not fit an int. The last two are not objects and stop before
    // any field is read.
    const char* bad[] = {
        R"({"leaderBoardId":"seven"})",
        R"({"leaderBoardId":1,"userInfos":{"id":"u"}})",
        R"({"leaderBoardId":1,"userInfos":[{"rank":"first"}]})",
        R"({"leaderBoardId":1,"userInfos":[{"properties":{"nested":{"a":1}}}]})",
        R"({"leaderBoardId":1e20})",
        R"([1,2])",
        R"("text")",
    };
    for (const char* text : bad) {
        // A fresh string per case, so an earlier message cannot satisfy the check for this one.
        std::string error;
        EXPECT_FALSE(ReadRecord<SCLeaderBoard>(Json::parse(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace Zintra::Sdk
