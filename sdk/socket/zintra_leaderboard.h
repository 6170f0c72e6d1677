#pragma once
// The leaderboard requests the SDK offers the game (ZintraSdk's UpdateUserInfo, GetUserInfo,
// GetMyUserInfo, GetTopRank, GetNearbyMyRank and GetMyRank forward here).
//
// Each request answers its callback at once with null when the SDK is not initialised
// (SdkState::isInitialized) or no ServerLogger exists. Otherwise it adds a lasting listener to
// the matching ServerLogger event list, which passes every later answer of that kind to the
// callback (so two requests of one kind both receive every answer), and sends the request.
// The listeners live as long as the ServerLogger. Main thread only.
#include <functional>
#include <string>

#include "sdk/config/log_value.h"
#include "sdk/socket/socket_records.h"

namespace Zintra::Sdk {

class ZintraLeaderboard {
public:
    // Stores user properties: UpdateProperty without a properties list. Nothing when not
    // initialised or without a ServerLogger.
    static void UpdateUserInfo(const KeyValues& keyValues);
    // Another player's record (an empty userId asks for the player's own).
    static void GetUserInfo(std::string userId, TextList keys, std::function<void(const SCUserInfo*)> action);
    static void GetMyUserInfo(TextList keys, std::function<void(const SCUserInfo*)> action);
    // The first numRow entries of a board: GetLeaderBoard(boardId, 0, numRow, keys).
    static void GetTopRank(int boardId, int numRow, TextList keys, std::function<void(const SCLeaderBoard*)> action);
    // The player's place with neighbours: GetMyRank(boardId, numAbove, numBelow, keys).
    static void GetNearbyMyRank(int boardId, int numAbove, int numBelow, TextList keys,
                                std::function<void(const SCMyRank*)> action);
    static void GetMyRank(int boardId, TextList keys, std::function<void(const SCMyRank*)> action);
};

}  // namespace Zintra::Sdk
