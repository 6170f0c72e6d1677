#pragma once
// The client of the maker's HTTP event log. Every record is one GET whose path names the
// application, the device and the event, and whose query carries the record's fields with a
// type prefix on every value (ConvertValue), so the server stores typed values without a schema.
//
//   ZintraLog::Init();                                       // once, by ZintraSdk's start-up
//   ZintraLog::Log("log_evt", {"eventName", "open_shop", "countPlay", 3});
//
// Session: when created the client asks the server for a session (SessionStart). Until it has
// one, records wait in a queue held in memory only. Any failure of the session start (no
// network, HTTP error, an answer that does not read, another status) is retried every
// SESSION_START_RETRY_TIME seconds of game time, for ever. A redirect answer moves the client
// to the answer's base URL for the rest of this run and starts the session again at once (a
// redirect to something that is not an http(s) URL counts as a failure). An OK answer without a
// session id also counts as a failure.
//
// Records: with a session a record goes out at once; when that send fails it goes to the end of
// the queue with one attempt counted. The queue sends one record at a time, oldest first; a
// failed queued record is tried again after LOG_RETRY_TIME seconds of game time, until its
// attempt count would pass MAX_LOG_RETRIES, then it is dropped. A record queued before the
// session is thus tried six times from the queue. Success means an answer arrived and read as a
// Response; its status is not examined.
//
// With the app token "demo" the client logs its traffic (URLs, bodies, queue lengths); with
// any other token it logs only failures. The URLs carry no secret: the token is the
// application's public id on the server.
//
// The base URL is the setting zintraLog.baseUrl (its path is "/log/v1"). Requests use
// HttpClient::Main() (polled by the frame loop) and the HTTP client's own time-outs. Delays are
// game time: they stand still while the time scale is 0.
//
// One scene object named "ZintraLog" that survives scene changes; everything on the main thread.
//
//  [x] sessions with retry and redirect; event records; set and get of client properties
//  [x] typed values: int, float, bool, 64-bit int, double, their arrays, text, text arrays
//  [ ] a queue that survives the end of the run (records not yet delivered are lost)
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/core/log.h"
#include "sdk/config/log_value.h"
#include "sdk/log/log_answers.h"

namespace Zintra::Sdk {

// One record waiting in the queue: its complete URL and the attempts made so far.
struct UrlEntry {
    std::string url;
    int retryCount = 0;
    UrlEntry() = default;
    UrlEntry(std::string url_, int retryCount_) : url(std::move(url_)), retryCount(retryCount_) {}
};

// Query parameters in insertion order.
using LogParams = std::vector<std::pair<std::string, LogValue>>;

class ZintraLog final : public Engine::Component {
public:
    static constexpr const char* CLIENT_ID = "ZintraSdk.Log.clientId";
    static constexpr int SESSION_START_RETRY_TIME = 5;   // seconds, game time
    static constexpr int MAX_LOG_RETRIES = 5;
    static constexpr int LOG_RETRY_TIME = 2;             // seconds, game time
    static constexpr std::string_view CHARS = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int CLIENT_ID_LENGTH = 24;
    static constexpr int PLATFORM = 4;
    static constexpr const char* BASE_URL_SETTING = "zintraLog.baseUrl";
    static constexpr const char* DEMO_TOKEN = "demo";

    // ---- static operations (forward to Instance(); nothing without one) ----

    // Creates the object "ZintraLog" (which starts at once) unless one exists. Logs "ZintraLog Init".
    static void Init();
    // The live client, or nullptr.
    static ZintraLog* Instance();
    // Sends one event record; keyValues alternate keys and values.
    static void Log(std::string_view eventName, const KeyValues& keyValues);
    // Stores properties of this client on the server.
    static void SetProperties(const KeyValues& keyValues);
    // Reads stored properties. Without a session `done` gets status 1 and "Session null. Call
    // Start first" at once, without a request; with no keys nothing is requested and `done` is
    // not called; else `done` gets the answer, or nothing when the request or its reading failed.
    template <class T>
    static void GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done,
                              const std::vector<std::string>& keys);

    // ---- instance ----

    void SessionStart();
    void ProcessPending();
    // The version number sent at session start (ParseVersionCode of the app's version text and
    // ZintraSdk's abTestId); a bad version text gives 1 with an error line.
    int GetAppVersion() const;
    // CLIENT_ID_LENGTH characters, each uniform over CHARS (Engine::Random).
    std::string NewClientId() const;

    // "{base}/{path}?{params}", or "{base}/{path}" when BuildParams gives nothing.
    static std::string BuildUrl(std::string_view baseUrl, std::string_view path, const LogParams& parameters);
    // key=ConvertValue(value) joined by "&" in insertion order; nothing for no parameters. Keys
    // are URL-escaped (the names the game uses are letters, digits and '_', which stay as they are).
    static std::optional<std::string> BuildParams(const LogParams& parameters);
    // The typed encoding: _i int, _f float, _b bool (True/False), _l 64-bit int, _d double;
    // _I _F _B _L _D arrays with items joined by ";"; _S text arrays with each item URL-escaped;
    // text URL-escaped without a prefix.
    static std::string ConvertValue(const LogValue& value);
    // The version number of a version text: "1.7" -> 7, "2.15" -> 15, "1.4.2" -> 4; with
    // abTestId >= 0, v * 1000 + abTestId. Nothing for a text of another shape ("3", "2.4.1",
    // "1.x").
    static std::optional<int> ParseVersionCode(std::string_view versionText, int abTestId);

    const std::string& baseUrl() const { return _baseUrl; }
    const std::optional<std::string>& sessionId() const { return _sessionId; }
    const std::string& clientId() const { return _clientId; }
    const std::string& appToken() const { return _appToken; }
    int appVersion() const { return _appVersion; }
    int platform() const { return _platform; }
    bool autoStart() const { return _autoStart; }
    void setAutoStart(bool v) { _autoStart = v; }
    bool processPending() const { return _processPending; }
    const std::deque<UrlEntry>& pendingRequests() const { return _pendingRequests; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using AnswerCallback = std::function<void(std::optional<nlohmann::json>)>;

    void _Log(std::string_view eventName, const KeyValues& keyValues);
    void _SetProperties(const KeyValues& keyValues);
    template <class T>
    void _GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done, const std::vector<std::string>& keys);
    // Sends a record now, or queues it when there is no session.
    void SendOrQueue(const std::string& url);

    template <class T>
    void Request(std::string_view path, const LogParams& parameters, std::function<void(std::optional<T>)> done) {
        Request<T>(BuildUrl(_baseUrl, path, parameters), std::move(done));
    }
    template <class T>
    void Request(const std::string& url, std::function<void(std::optional<T>)> done);
    // GETs `url` in a routine; `done` gets the body as a JSON object, or nothing on failure.
    void DoRequest(std::string url, AnswerCallback done);
    void DelayCall(int seconds, std::function<void()> action);
    bool Demo() const { return _appToken == DEMO_TOKEN; }
    // Path segments joined by "/", each URL-escaped.
    static std::string PathOf(std::initializer_list<std::string_view> segments);
    void LogParseFailure(const std::string& error) const;

    std::string _baseUrl;
    std::optional<std::string> _sessionId;
    std::string _clientId;
    std::string _appToken = DEMO_TOKEN;
    int _appVersion = 1;
    int _platform = 0;
    bool _autoStart = true;
    bool _processPending = false;
    std::deque<UrlEntry> _pendingRequests;

    static inline Engine::Ref<ZintraLog> s_instance;
};

// ---- implementation ----

template <class T>
void ZintraLog::Request(const std::string& url, std::function<void(std::optional<T>)> done) {
    DoRequest(url, [this, done = std::move(done)](std::optional<nlohmann::json> doc) {
        if (!doc) {
            if (done) done(std::nullopt);
            return;
        }
        std::string error;
        std::optional<T> answer = ReadAnswer<T>(*doc, error);
        if (!answer) LogParseFailure(error);
        if (done) done(std::move(answer));
    });
}

template <class T>
void ZintraLog::GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done,
                              const std::vector<std::string>& keys) {
    if (ZintraLog* log = Instance()) log->_GetProperties<T>(std::move(done), keys);
}

template <class T>
void ZintraLog::_GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done,
                               const std::vector<std::string>& keys) {
    if (!_sessionId) {
        if (done) {
            GetPropertiesResponse<T> answer;
            answer.status = 1;
            answer.message = "Session null. Call Start first";
            done(std::move(answer));
        }
        return;
    }
    if (keys.empty()) {
        if (Demo()) Platform::Log::Info("Empty keys. Ignore request!");
        return;
    }
    LogParams params{{"keys", LogValue(keys)}};
    Request<GetPropertiesResponse<T>>(PathOf({"get", _appToken, _clientId}), params, std::move(done));
}

}  // namespace Zintra::Sdk
