#pragma once
// The messages of the leaderboard socket protocol. Every message is one JSON object whose keys
// are the record's field names; each record type names its event with an EventIO annotation:
//
//   struct CSFetchRank {
//       static constexpr EventIO EVENT_IO{Events::FETCH_RANK};
//       int leaderBoardId = 0;
//       std::string userId;
//       template <class V> void Fields(V& v) { v("leaderBoardId", leaderBoardId); v("userId", userId); }
//   };
//
// CS… records go from the client to the server, SC… records come back. A list, map or record
// field that is absent is an empty std::optional: it is left out of the JSON sent, and a key
// missing from (or null in) a received message leaves it empty. Received messages are read
// through Engine::FromJson (serialize.h): a present value of the wrong type makes the whole
// message unreadable. Value types.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/remoteconfig/event_io.h"

#include "sdk/config/log_value.h"
#include "sdk/prefs/user_info.h"

namespace Zintra::Sdk {

// The event names of the protocol.
struct Events {
    static constexpr std::string_view INIT_SESSION = "init_session";
    static constexpr std::string_view LOG = "log";
    static constexpr std::string_view GAME_SESSION = "game_session";
    static constexpr std::string_view UPDATE_PROPERTY = "update_property";
    static constexpr std::string_view LEADER_BOARD = "leader_board";
    static constexpr std::string_view MY_RANK = "my_rank";
    static constexpr std::string_view FETCH_RANK = "fetch_rank";
    static constexpr std::string_view RANK_NOTIFY = "rank_notify";
    static constexpr std::string_view UPDATE_RANK = "update_rank";
    static constexpr std::string_view RANGE_BOARD = "range_board";
    static constexpr std::string_view USER_INFO = "user_info";
};

// Records name their socket event with the SDK's EventIO annotation
// (`static constexpr EventIO EVENT_IO{…};`, sdk/remoteconfig/event_io.h).
template <class T>
concept EventIOAnnotated = HasEventIO<T>;

using TextList = std::optional<std::vector<std::string>>;
using TextMap = std::optional<std::map<std::string, std::string>>;

// ---------------------------------------------------------------- client to server

struct CSInitSession {
    static constexpr EventIO EVENT_IO{Events::INIT_SESSION};
    std::string accessToken;
    int platform = 0;
    int version = 0;
    std::string timeZone;
    std::string advertId;
    int remoteConfigId = 0;
    int launchCount = 0;
    std::string packageName;
    int appId = 0;
    TextList properties;

    template <class V>
    void Fields(V& v) {
        v("accessToken", accessToken);
        v("platform", platform);
        v("version", version);
        v("timeZone", timeZone);
        v("advertId", advertId);
        v("remoteConfigId", remoteConfigId);
        v("launchCount", launchCount);
        v("packageName", packageName);
        v("appId", appId);
        v("properties", properties);
    }
};

struct CSGameSession {
    static constexpr EventIO EVENT_IO{Events::GAME_SESSION};
    float sessionTime = 0;   // seconds
    int launchCount = 0;
    std::string sessionId;
    std::vector<int> actions;

    template <class V>
    void Fields(V& v) {
        v("sessionTime", sessionTime);
        v("launchCount", launchCount);
        v("sessionId", sessionId);
        v("actions", actions);
    }
};

struct CSUpdateProperty {
    static constexpr EventIO EVENT_IO{Events::UPDATE_PROPERTY};
    TextMap keyValues;
    TextList properties;

    template <class V>
    void Fields(V& v) {
        v("keyValues", keyValues);
        v("properties", properties);
    }
};

struct CSLeaderBoard {
    static constexpr EventIO EVENT_IO{Events::LEADER_BOARD};
    int leaderBoardId = 0;
    int from = 0;
    int to = 0;
    TextList properties;

    template <class V>
    void Fields(V& v) {
        v("leaderBoardId", leaderBoardId);
        v("from", from);
        v("to", to);
        v("properties", properties);
    }
};

struct CSMyRank {
    static constexpr EventIO EVENT_IO{Events::MY_RANK};
    int leaderBoardId = 0;
    int above = 0;
    int below = 0;
    TextList properties;

    template <class V>
    void Fields(V& v) {
        v("leaderBoardId", leaderBoardId);
        v("above", above);
        v("below", below);
        v("properties", properties);
    }
};

struct CSFetchRank {
    static constexpr EventIO EVENT_IO{Events::FETCH_RANK};
    int leaderBoardId = 0;
    std::string userId;

    template <class V>
    void Fields(V& v) {
        v("leaderBoardId", leaderBoardId);
        v("userId", userId);
    }
};

struct CSRangeBoard {
    static constexpr EventIO EVENT_IO{Events::RANGE_BOARD};
    int leaderBoardId = 0;
    double startScore = 0;
    bool startScoreInclusive = false;
    double endScore = 0;
    bool endScoreInclusive = false;
    int offset = 0;
    int count = 0;
    TextList properties;

    template <class V>
    void Fields(V& v) {
        v("leaderBoardId", leaderBoardId);
        v("startScore", startScore);
        v("startScoreInclusive", startScoreInclusive);
        v("endScore", endScore);
        v("endScoreInclusive", endScoreInclusive);
        v("offset", offset);
        v("count", count);
        v("properties", properties);
    }
};

struct CSUserInfo {
    static constexpr EventIO EVENT_IO{Events::USER_INFO};
    std::string userId;
    TextList properties;

    template <class V>
    void Fields(V& v) {
        v("userId", userId);
        v("properties", properties);
    }
};

// ---------------------------------------------------------------- server to client

using UserInfoList = std::optional<std::vector<UserInfo>>;

struct SCInitSession {
    static constexpr EventIO EVENT_IO{Events::INIT_SESSION};
    std::string accessToken;
    std::optional<UserInfo> userInfo;

    template <class V>
    void Fields(V& v) {
        v("accessToken", accessToken);
        v("userInfo", userInfo);
    }
};

struct SCGameSession {
    static constexpr EventIO EVENT_IO{Events::GAME_SESSION};
    std::string id;

    template <class V>
    void Fields(V& v) { v("id", id); }
};

struct SCLeaderBoard {
    static constexpr EventIO EVENT_IO{Events::LEADER_BOARD};
    UserInfoList userInfos;
    int leaderBoardId = 0;

    template <class V>
    void Fields(V& v) {
        v("userInfos", userInfos);
        v("leaderBoardId", leaderBoardId);
    }
};

struct SCMyRank {
    static constexpr EventIO EVENT_IO{Events::MY_RANK};
    UserInfoList userInfos;
    int leaderBoardId = 0;

    template <class V>
    void Fields(V& v) {
        v("userInfos", userInfos);
        v("leaderBoardId", leaderBoardId);
    }
};

struct SCRangeBoard {
    static constexpr EventIO EVENT_IO{Events::RANGE_BOARD};
    UserInfoList userInfos;
    int leaderBoardId = 0;
    int offset = 0;
    int count = 0;

    template <class V>
    void Fields(V& v) {
        v("userInfos", userInfos);
        v("leaderBoardId", leaderBoardId);
        v("offset", offset);
        v("count", count);
    }
};

struct SCRankNotify {
    static constexpr EventIO EVENT_IO{Events::RANK_NOTIFY};
    int64_t rankBelowFrom = 0;
    int64_t rankBelowTo = 0;
    std::optional<UserInfo> below;
    std::optional<UserInfo> above;
    int64_t rankAboveFrom = 0;
    int64_t rankAboveTo = 0;
    int leaderBoardId = 0;

    template <class V>
    void Fields(V& v) {
        v("rankBelowFrom", rankBelowFrom);
        v("rankBelowTo", rankBelowTo);
        v("below", below);
        v("above", above);
        v("rankAboveFrom", rankAboveFrom);
        v("rankAboveTo", rankAboveTo);
        v("leaderBoardId", leaderBoardId);
    }
};

struct SCUpdateRank {
    static constexpr EventIO EVENT_IO{Events::UPDATE_RANK};
    std::string id;
    int64_t rank = 0;
    int64_t total = 0;
    int leaderBoardId = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("rank", rank);
        v("total", total);
        v("leaderBoardId", leaderBoardId);
    }
};

struct SCUserInfo {
    static constexpr EventIO EVENT_IO{Events::USER_INFO};
    std::optional<UserInfo> userInfo;
    std::string userId;

    template <class V>
    void Fields(V& v) {
        v("userInfo", userInfo);
        v("userId", userId);
    }
};

// A logged event kept to be sent again once a game session is confirmed.
struct EventCache {
    std::string eventName;
    KeyValues parameters;
};

// The JSON of a record as it is sent: absent (null) fields are left out, at every depth.
template <class T>
nlohmann::json RecordJson(const T& record);

// Reads `json` into a fresh record. Answers nothing, with `error` set, when a value does not fit.
// Before reading, the scalar values of every "properties" object are turned into text (a server
// may send {"level": 5}), as user records keep their properties as text.
template <class T>
std::optional<T> ReadRecord(const nlohmann::json& json, std::string* error);

namespace RecordDetail {
void DropNulls(nlohmann::json& json);
void PropertiesAsText(nlohmann::json& json);
}  // namespace RecordDetail

}  // namespace Zintra::Sdk

#include "engine/core/serialize.h"

namespace Zintra::Sdk {

template <class T>
nlohmann::json RecordJson(const T& record) {
    nlohmann::json json = Engine::ToJson(record);
    RecordDetail::DropNulls(json);
    return json;
}

template <class T>
std::optional<T> ReadRecord(const nlohmann::json& json, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "the message is not a JSON object";
        return std::nullopt;
    }
    nlohmann::json normalised = json;
    RecordDetail::PropertiesAsText(normalised);
    T record;
    try {
        Engine::FromJson(normalised, record);
    } catch (const Engine::CodecError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return record;
}

}  // namespace Zintra::Sdk
