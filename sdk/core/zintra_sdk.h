#pragma once
// The SDK's start-up and its logging helpers.
//
// RuntimeInit runs once per run, right after the first scene was loaded (SdkScenes installs
// that hook). It logs "Zintra SDK RuntimeInit", records the first launch (preference text
// "pref_time_first_open", written once per device) and restores the play counter
// ("pref_count_play"). Only when that first scene is the splash scene (SplashScene created) it
// then starts, in this order, each logging "<class> Init":
//   ZintraConfig (the service file), ZintraLog (the event log), AdjustManager (attribution),
//   FirebaseManager (analytics, remote configuration), the advert layer (SetAdsInitializer),
// and marks the SDK initialised. A configuration error (ZintraSdkError: a repeated service-file
// key, missing attribution tokens) or any other failure of a step is logged as an error and
// ends the start-up there: the later services are not started and isInitialized() stays false.
//
// Until isInitialized() is true the logging helpers send nothing (LogPlay still counts plays).
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/config/log_value.h"
#include "sdk/socket/zintra_leaderboard.h"

namespace Zintra::Sdk {

enum class GameLoggerLevelPlayState { PLAY = 0, WIN = 1, LOSE = 2 };

class ZintraSdk {
public:
    static constexpr const char* PREF_TIME_FIRST_OPEN = "pref_time_first_open";
    static constexpr const char* PREF_COUNT_PLAY = "pref_count_play";
    // Real-time seconds between two "log_play" records; closer ones are dropped.
    static constexpr float LOG_PLAY_INTERVAL = 3;

    static void RuntimeInit();

    // Sets the A/B test group. It reaches the event log's version number only when set
    // before RuntimeInit.
    static void SetAbTestId(int abTestId);

    // A play started, won or lost. PLAY adds 1 to the play counter and stores it at once (also
    // before the SDK is initialised). Then, when initialised and at least LOG_PLAY_INTERVAL
    // real-time seconds after the previous one, logs "log_play" with `keyValues` followed by
    // "countPlay" and "state" ("PLAY", "WIN" or "LOSE").
    static void LogPlay(GameLoggerLevelPlayState state, const KeyValues& keyValues = {});
    // When initialised, logs "log_evt" with `keyValues` followed by "eventName" and "countPlay".
    static void LogEvent(std::string_view eventName, const KeyValues& keyValues = {});

    // The advert layer's start, run by RuntimeInit as its last service (the advert folder
    // installs ZintraAdsSdk::InitAds here). Without one RuntimeInit logs that no advert layer
    // is installed and carries on.
    static void SetAdsInitializer(std::function<void()> initAds);

    // Leaderboard requests over the game server's socket (ZintraLeaderboard). Each answers its
    // callback with null when the SDK is not initialised or no ServerLogger was placed.
    static void UpdateUserInfo(const KeyValues& keyValues) { ZintraLeaderboard::UpdateUserInfo(keyValues); }
    static void GetUserInfo(std::string userId, TextList keys, std::function<void(const SCUserInfo*)> action) {
        ZintraLeaderboard::GetUserInfo(std::move(userId), std::move(keys), std::move(action));
    }
    static void GetMyUserInfo(TextList keys, std::function<void(const SCUserInfo*)> action) {
        ZintraLeaderboard::GetMyUserInfo(std::move(keys), std::move(action));
    }
    static void GetTopRank(int boardId, int numRow, TextList keys, std::function<void(const SCLeaderBoard*)> action) {
        ZintraLeaderboard::GetTopRank(boardId, numRow, std::move(keys), std::move(action));
    }
    static void GetNearbyMyRank(int boardId, int numAbove, int numBelow, TextList keys,
                                std::function<void(const SCMyRank*)> action) {
        ZintraLeaderboard::GetNearbyMyRank(boardId, numAbove, numBelow, std::move(keys), std::move(action));
    }
    static void GetMyRank(int boardId, TextList keys, std::function<void(const SCMyRank*)> action) {
        ZintraLeaderboard::GetMyRank(boardId, std::move(keys), std::move(action));
    }

    static int64_t timeFirstOpen();
    static bool isInitialized();
    static int abTestId();
    static int countPlay();
    static float lastTimeLogPlay();
    static float lastTimeLogAds();
    static void setLastTimeLogAds(float realTime);

    // Back to the state of a fresh process (tests).
    static void ResetForTests();
};

}  // namespace Zintra::Sdk
