/*
 * Runs a player's session with the game server over the inherited Socket.IO connection and turns
 * game calls into records sent through it. Start fills in the app id and version, then connects;
 * the connect notification sends the init session, whose answer is stored in RemotePref. Losing
 * focus or pausing sends a game session, and its confirmation supplies the session id and releases
 * the events cached offline. Requests return at once, and their answers arrive later through the
 * registered handlers. Awake has to come before Start, since Init leaves id and version unset
 * without a live instance.
 */
#include "sdk/socket/server_logger.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "sdk/config/app_utils.h"
#include "sdk/config/sdk_state.h"
#include "sdk/config/zintra_config.h"
#include "sdk/prefs/remote_pref.h"
#include "platform/core/text.h"

namespace Zintra::Sdk {

namespace {

std::optional<int> ReadInt(std::string_view text) { return Platform::ParseNumber<int>(text); }

// The parts are views into the text, so that string must outlive them. "1.4.2" gives 1, 4 and 2;
// an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The replace handler swaps invalid UTF-8 for the replacement character; the strict default would
// throw, and one bad byte would fail the handler that logs it.
std::string Json(const nlohmann::json& json) { return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

ServerLogger::ServerLogger() = default;
ServerLogger::~ServerLogger() = default;

ServerLogger* ServerLogger::Instance() { return s_instance.Get(); }

// The address has to be set before Start, where InitConnection copies it into the client's
// options. Without an active scene the object starts in the persistent one.
ServerLogger* ServerLogger::CreateFromSettings() {
    const std::string address = Platform::Settings::GetString("serverLogger.serverAddress");
    if (address.empty()) return nullptr;
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    if (!scene) scene = &Engine::SceneManager::PersistentScene();
    ServerLogger& logger = scene->CreateRoot("ServerLogger").AddComponent<ServerLogger>();
    logger.setServerAddress(address);
    return &logger;
}

void ServerLogger::Awake() {
    SocketConnection::Awake();
    s_instance = this;
    if (_timeZone.empty()) _timeZone = SystemTimeZoneName();
}

void ServerLogger::Start() {
    // Comes before the base connects, so the init session finds both values. The launch count may
    // rise after that, because the connect handler runs later, from the main-thread queue.
    Init();
    SocketConnection::Start();
    RemotePref& pref = RemotePref::Instance();
    pref.setLaunchCount(pref.launchCount() + 1);
    pref.Save();
}

void ServerLogger::Update() { _sessionTime += Engine::Time::deltaTime(); }

void ServerLogger::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SendGameSession();
}

void ServerLogger::OnApplicationPause(bool paused) {
    if (paused) SendGameSession();
}

void ServerLogger::OnDestroy() {
    SocketConnection::OnDestroy();
    // A newer logger may have taken the slot in its own Awake; destroying an older one must not
    // clear it.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void ServerLogger::Init() {
    Platform::Log::Debug("Init ServerLogger");
    if (!Instance()) return;
    _appId = ZintraConfig::CONFIG().zintraAppId();
    _appVersion = GetAppVersion();
}

// The second part is the version. Two parts pass whatever the first is, so "2.7" gives 7, but
// longer texts need a leading 1: "1.4.2" gives 4, while "2.4.1" gives the fallback 1, which skips
// the A/B group.
int ServerLogger::GetAppVersion() {
    const std::string text = AppUtils::versionText();
    const auto parts = Split(text, '.');
    std::optional<int> version;
    if (parts.size() == 2) {
        version = ReadInt(parts[1]);
    } else if (parts.size() > 2 && ReadInt(parts[0]) == 1) {
        version = ReadInt(parts[1]);
    } else {
        Platform::Log::Error("Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ...");
        return 1;
    }
    if (!version) {
        Platform::Log::Error("ServerLogger: the version text \"" + text + "\" has no version number");
        return 1;
    }
    const int abTestId = SdkState::Current().abTestId;
    // Group 0 counts as a group and a negative id means none: version 4 gives 4003 in group 3,
    // 4000 in group 0 and plain 4 at -1.
    return abTestId >= 0 ? *version * 1000 + abTestId : *version;
}

void ServerLogger::RegisterSocketHandlers(SocketHandlers& handlers) {
    handlers.On<&ServerLogger::OnInitSession>(*this);
    handlers.On<&ServerLogger::OnGameSession>(*this);
    handlers.On<&ServerLogger::ReceiveLeaderBoard>(*this);
    handlers.On<&ServerLogger::ReceiveMyRank>(*this);
    handlers.On<&ServerLogger::ReceiveRankNotify>(*this);
    handlers.On<&ServerLogger::ReceiveUpdateRank>(*this);
    handlers.On<&ServerLogger::ReceiveRangeBoard>(*this);
    handlers.On<&ServerLogger::ReceiveUserInfo>(*this);
}

void ServerLogger::OnServerConnect(const std::string& sid) {
    SocketConnection::OnServerConnect(sid);
    // Cleared before the call that tests it, so a new connection gets its init session even if no
    // disconnect notice came. A reconnect notice after this finds it set and sends nothing.
    _sessionStarted = false;
    StartSessionOnce();
}

void ServerLogger::OnServerDisconnect(const std::string& reason) {
    SocketConnection::OnServerDisconnect(reason);
    _sessionStarted = false;
}

void ServerLogger::OnReconnect(const std::string& attempts) {
    SocketConnection::OnReconnect(attempts);
    // The connect notification of the same connection usually started the session already.
    StartSessionOnce();
}

void ServerLogger::StartSessionOnce() {
    if (_sessionStarted) return;
    _sessionStarted = true;
    SendInitSession();
}

void ServerLogger::AddGameSession(std::span<const int> actions) {
    _sessionActions.insert(_sessionActions.end(), actions.begin(), actions.end());
}

// Reports are cumulative: sent at 30 and 45 seconds, they carry 30 and 45, not 30 and 15. The
// session id stays empty until the first OnGameSession answer.
void ServerLogger::SendGameSession() {
    CSGameSession cs;
    cs.sessionTime = _sessionTime;
    cs.launchCount = RemotePref::Instance().launchCount();
    cs.sessionId = _sessionId;
    cs.actions = _sessionActions;
    Send(cs);
}

// Values are read at send time, so a token stored by OnInitSession goes out on the next
// connection, and a setter called later misses this one.
void ServerLogger::SendInitSession() {
    const RemotePref& pref = RemotePref::Instance();
    CSInitSession cs;
    cs.accessToken = pref.accessToken();
    cs.platform = PLATFORM;
    cs.version = _appVersion;
    cs.timeZone = _timeZone;
    cs.advertId = _advertId;
    cs.remoteConfigId = pref.remoteConfigId();
    cs.launchCount = pref.launchCount();
    cs.packageName = AppUtils::IDENTIFIER;
    cs.appId = _appId;
    cs.properties = _userProperties;
    Send(cs);
}

void ServerLogger::OnInitSession(const SCInitSession& sc) {
    RemotePref& pref = RemotePref::Instance();
    pref.setAccessToken(sc.accessToken);
    // An answer without user info replaces the stored record with a default one.
    pref.setUserInfo(sc.userInfo.value_or(UserInfo{}));
    pref.Save();
    // The access token is a credential: the log shows the record without it.
    nlohmann::json shown = RecordJson(sc);
    if (shown.contains("accessToken")) shown["accessToken"] = "(hidden)";
    Platform::Log::Debug("OnInitSession: " + Json(shown));
}

void ServerLogger::OnGameSession(const SCGameSession& sc) {
    Platform::Log::Info("ServerLogger: OnGameSession, sessionId=" + sc.id);
    _sessionId = sc.id;
    // Sent once: a later confirmation must not log the same events again.
    std::vector<EventCache> cached;
    // The swap empties the member before the first Log, so an event that Log rejects, such as an
    // odd list, is not kept for another try.
    cached.swap(_listEventLogOffline);
    for (const EventCache& event : cached) Log(event.eventName, event.parameters);
}

// A missing client or an empty list ends the call silently; an odd list warns. A repeated key
// keeps its last value.
void ServerLogger::Log(std::string_view eventName, const KeyValues& parameters) {
    if (parameters.empty() || !socketManager()) return;
    if (parameters.size() % 2 != 0) {
        Platform::Log::Warning("ServerLogger: Log(\"" + std::string(eventName) + "\") takes key/value pairs; an odd list was not sent");
        return;
    }
    nlohmann::json message = nlohmann::json::object();
    for (size_t i = 0; i + 1 < parameters.size(); i += 2) message[parameters[i].ToText()] = parameters[i + 1].ToText();
    // Written last, so it wins over a parameter that is itself named "event".
    message["event"] = std::string(eventName);
    Send(Events::LOG, message);
}

// The other pairs follow the fixed ones, so a repeated "currency" overrides the one given here.
// With 3 extra entries the list has 6 + 3 = 9, which is odd, and Log drops the whole message.
void ServerLogger::LogAdRevenue(std::string_view source, double revenue, std::string_view currencyCode,
                                const KeyValues& otherParameters) {
    KeyValues parameters = {"source", std::string(source), "revenue", revenue, "currency", std::string(currencyCode)};
    parameters.insert(parameters.end(), otherParameters.begin(), otherParameters.end());
    Log("ad_revenue", parameters);
}

void ServerLogger::UpdateProperty(TextList properties, const KeyValues& keyValues) {
    if (keyValues.empty()) return;
    CSUpdateProperty cs;
    cs.keyValues.emplace();
    for (const auto& [key, value] : PairKeyValues(keyValues)) (*cs.keyValues)[key] = value.ToText();
    cs.properties = std::move(properties);
    Send(cs);
}

// The record is filled by position, here and in the requests below, so arguments must follow its
// field order. Swapping from and to would still compile.
void ServerLogger::GetLeaderBoard(int leaderBoardId, int from, int to, TextList properties) {
    Send(CSLeaderBoard{leaderBoardId, from, to, std::move(properties)});
}

void ServerLogger::GetMyRank(int leaderBoardId, int above, int below, TextList properties) {
    Send(CSMyRank{leaderBoardId, above, below, std::move(properties)});
}

void ServerLogger::FetchRank(int leaderBoardId, std::string userId) {
    Send(CSFetchRank{leaderBoardId, std::move(userId)});
}

void ServerLogger::GetRangeBoard(int leaderBoardId, double startScore, bool startScoreInclusive, double endScore,
                                 bool endScoreInclusive, int offset, int count, TextList properties) {
    Send(CSRangeBoard{leaderBoardId, startScore, startScoreInclusive, endScore, endScoreInclusive, offset, count,
                      std::move(properties)});
}

void ServerLogger::GetUserInfo(std::string userId, TextList properties) {
    Send(CSUserInfo{std::move(userId), std::move(properties)});
}

void ServerLogger::ReceiveLeaderBoard(const SCLeaderBoard& sc) {
    OnLeaderBoard.Invoke(sc);
    Platform::Log::Debug("ReceiveLeaderBoard: " + Json(RecordJson(sc)));
}

void ServerLogger::ReceiveMyRank(const SCMyRank& sc) {
    OnMyRank.Invoke(sc);
    Platform::Log::Debug("ReceiveMyRank: " + Json(RecordJson(sc)));
}

void ServerLogger::ReceiveRankNotify(const SCRankNotify& sc) {
    OnRankNotify.Invoke(sc);
    Platform::Log::Debug("ReceiveRankNotify: " + Json(RecordJson(sc)));
}

void ServerLogger::ReceiveUpdateRank(const SCUpdateRank& sc) {
    OnUpdateRank.Invoke(sc);
    Platform::Log::Debug("ReceiveUpdateRank: " + Json(RecordJson(sc)));
}

void ServerLogger::ReceiveRangeBoard(const SCRangeBoard& sc) {
    OnRangeBoard.Invoke(sc);
    Platform::Log::Debug("ReceiveRangeBoard: " + Json(RecordJson(sc)));
}

void ServerLogger::ReceiveUserInfo(const SCUserInfo& sc) {
    OnUserInfo.Invoke(sc);
    Platform::Log::Debug("ReceiveUserInfo: " + Json(RecordJson(sc)));
}

// A source that yields no name falls through to the next. A TZ of
// ":/usr/share/zoneinfo/Asia/Tokyo" loses the colon and the path, leaving "Asia/Tokyo"; a TZ of
// ":" leaves nothing, so the link is read.
std::string ServerLogger::SystemTimeZoneName() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string name = tz[0] == ':' ? tz + 1 : tz;
        const std::string marker = "zoneinfo/";
        if (auto at = name.find(marker); at != std::string::npos) name = name.substr(at + marker.size());
        if (!name.empty()) return name;
    }
    std::error_code ec;
    // With the error_code overload a missing file or one that is not a link does not throw;
    // /etc/timezone is read next.
    const auto target = std::filesystem::read_symlink("/etc/localtime", ec);
    if (!ec) {
        const std::string text = target.string();
        const std::string marker = "zoneinfo/";
        if (auto at = text.find(marker); at != std::string::npos && at + marker.size() < text.size())
            return text.substr(at + marker.size());
    }
    if (auto text = Platform::ReadFileText("/etc/timezone")) {
        std::string name = *text;
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.pop_back();
        if (!name.empty() && name.size() < 100) return name;
    }
    return "UTC";
}

}  // namespace Zintra::Sdk
