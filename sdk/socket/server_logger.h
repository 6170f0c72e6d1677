#pragma once
// The leaderboard client of the maker's game server: opens a user session when connected,
// reports play sessions and logged events, stores user properties, and asks for leaderboards,
// ranks and other players' records. Answers arrive as SC… records on the event lists below.
//
// The application places one on a root object when the setting serverLogger.serverAddress is
// not empty (CreateFromSettings); otherwise there is none and Instance() answers null.
//
// Persistent state: RemotePref (access token, launch count, the player's own record, remote
// configuration id). Start adds one launch and saves it; each "init_session" answer stores the
// token and record.
//
// Main thread only; every handler runs from the frame loop's drain of the main-thread queue.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "sdk/config/log_value.h"
#include "sdk/socket/socket_connection.h"

namespace Zintra::Sdk {

class ServerLogger : public SocketConnection {
public:
    static constexpr int PLATFORM = 4;

    ServerLogger();
    ~ServerLogger() override;

    // The live object, or null.
    static ServerLogger* Instance();
    // Places a ServerLogger on a new root object "ServerLogger" of the active scene (it moves
    // itself to the persistent scene) when serverLogger.serverAddress is set; null otherwise.
    static ServerLogger* CreateFromSettings();

    // Logs "Init ServerLogger", then takes appId from ZintraConfig and appVersion from
    // GetAppVersion(). Start calls it, so the session start carries both.
    void Init();
    // The version number of the application's version text (as the HTTP event log sends it):
    // "1.7" gives 7, "1.4.2" gives 4; with an A/B test group g (SdkState), v * 1000 + g.
    static int GetAppVersion();

    void AddGameSession(std::span<const int> actions);
    // Sends sessionTime, the launch count, sessionId and sessionActions (nothing is reset).
    void SendGameSession();
    void SendInitSession();

    // Sends `parameters` (alternating keys and values, each turned into text) plus
    // "event" = eventName as one "log" message. Nothing, with a warning, for an empty or odd list.
    void Log(std::string_view eventName, const KeyValues& parameters);
    // Log("ad_revenue", {"source", source, "revenue", revenue, "currency", currencyCode, other…}).
    void LogAdRevenue(std::string_view source, double revenue, std::string_view currencyCode, const KeyValues& otherParameters = {});
    void UpdateProperty(const KeyValues& keyValues) { UpdateProperty(std::nullopt, keyValues); }
    // Sends "update_property" with every pair as text; nothing for an empty list.
    void UpdateProperty(TextList properties, const KeyValues& keyValues);

    void GetLeaderBoard(int leaderBoardId, int from, int to, TextList properties = std::nullopt);
    void GetMyRank(int leaderBoardId, int above, int below, TextList properties = std::nullopt);
    void FetchRank(int leaderBoardId, std::string userId);
    void GetRangeBoard(int leaderBoardId, double startScore, bool startScoreInclusive, double endScore,
                       bool endScoreInclusive, int offset, int count, TextList properties = std::nullopt);
    void GetUserInfo(std::string userId, TextList properties = std::nullopt);

    // Handlers of the server's messages (registered by event name).
    void OnInitSession(const SCInitSession& sc);
    void OnGameSession(const SCGameSession& sc);
    void ReceiveLeaderBoard(const SCLeaderBoard& sc);
    void ReceiveMyRank(const SCMyRank& sc);
    void ReceiveRankNotify(const SCRankNotify& sc);
    void ReceiveUpdateRank(const SCUpdateRank& sc);
    void ReceiveRangeBoard(const SCRangeBoard& sc);
    void ReceiveUserInfo(const SCUserInfo& sc);

    // Raised before the answer is logged.
    Engine::Event<const SCLeaderBoard&> OnLeaderBoard;
    Engine::Event<const SCMyRank&> OnMyRank;
    Engine::Event<const SCRangeBoard&> OnRangeBoard;
    Engine::Event<const SCRankNotify&> OnRankNotify;
    Engine::Event<const SCUpdateRank&> OnUpdateRank;
    Engine::Event<const SCUserInfo&> OnUserInfo;

    const std::vector<int>& sessionActions() const { return _sessionActions; }
    float sessionTime() const { return _sessionTime; }   // game seconds since Start
    const std::string& sessionId() const { return _sessionId; }
    int appVersion() const { return _appVersion; }
    int appId() const { return _appId; }
    const TextList& userProperties() const { return _userProperties; }
    void setUserProperties(TextList properties) { _userProperties = std::move(properties); }
    // Events to log again once a game session is confirmed.
    std::vector<EventCache>& listEventLogOffline() { return _listEventLogOffline; }
    // The device's time-zone name sent at session start (from the system by default).
    const std::string& timeZone() const { return _timeZone; }
    void setTimeZone(std::string name) { _timeZone = std::move(name); }
    // The advertising id sent at session start; empty until the attribution layer provides one.
    const std::string& advertId() const { return _advertId; }
    void setAdvertId(std::string id) { _advertId = std::move(id); }

    void RegisterSocketHandlers(SocketHandlers& handlers) override;

    // The system's time-zone name: $TZ, else the zone the /etc/localtime link names
    // ("Asia/Ho_Chi_Minh"), else /etc/timezone, else "UTC".
    static std::string SystemTimeZoneName();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void OnServerConnect(const std::string& sid) override;
    void OnServerDisconnect(const std::string& reason) override;
    void OnReconnect(const std::string& attempts) override;

private:
    void StartSessionOnce();

    static inline Engine::Ref<ServerLogger> s_instance;

    std::vector<int> _sessionActions;
    float _sessionTime = 0;
    std::string _sessionId;
    int _appVersion = 0;
    int _appId = 0;
    TextList _userProperties;
    std::vector<EventCache> _listEventLogOffline;
    std::string _timeZone;
    std::string _advertId;
    bool _sessionStarted = false;   // init_session sent on the current connection
};

}  // namespace Zintra::Sdk
