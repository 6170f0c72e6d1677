/*
 * Delivers event records and client properties by HTTP GET, holding them back until the server has
 * opened a session. Init creates the scene object, and Awake loads the settings and the client id
 * before it starts the session. Each record's URL passes through SendOrQueue, which sends it or
 * appends it to _pendingRequests; ProcessPending drains that queue. DoRequest and DelayCall run as
 * routines of this component, and their callbacks drive the next step. The callbacks share
 * _sessionId, which opens the way for records but is not put in their URLs, and _processPending,
 * which keeps queued sends from overlapping.
 */
#include "sdk/log/zintra_log.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "platform/core/settings.h"
#include "platform/http/http_client.h"
#include "platform/prefs/pref_store.h"
#include "sdk/config/app_utils.h"
#include "sdk/config/sdk_state.h"
#include "sdk/config/zintra_config.h"

namespace Zintra::Sdk {
namespace {

// What a finished transfer left for the routine waiting on it.
struct Transfer {
    bool finished = false;
    Platform::HttpResult result;
};

bool IsHttpUrl(std::string_view url) {
    return (url.rfind("http://", 0) == 0 && url.size() > 7) || (url.rfind("https://", 0) == 0 && url.size() > 8);
}

std::string TrimSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// The parameters are taken by value because the routine outlives the call that starts it. `done`
// runs once at the end, with nothing for a failed transfer and for a body that does not parse, so
// callers treat both alike.
Engine::Routine RequestRoutine(std::string url, bool demo, std::function<void(std::optional<nlohmann::json>)> done) {
    if (demo) Platform::Log::Info(url);
    auto transfer = std::make_shared<Transfer>();
    // The completion only fills the shared record, so it is harmless if this routine was
    // stopped (its host destroyed) before the answer arrived.
    Platform::HttpClient::Main().Get(url, {}, [transfer](Platform::HttpResult r) {
        transfer->result = std::move(r);
        transfer->finished = true;
    });
    // Named, not a temporary: GCC 12 destroys the captures of a lambda made inside a co_await
    // expression twice, which frees `transfer` under our feet.
    Engine::WaitFor finished = Engine::Until([transfer] { return transfer->finished; });
    co_await finished;
    const Platform::HttpResult& r = transfer->result;
    if (!r.ok) {
        if (demo) Platform::Log::Info("request failed: " + (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error));
        done(std::nullopt);
        co_return;
    }
    if (demo) Platform::Log::Info(r.body);
    std::string error;
    auto doc = LogAnswerDetail::ParseObject(r.body, error);
    if (!doc) Platform::Log::Warning("ZintraLog: the answer does not read (" + error + ")");
    done(std::move(doc));
}

Engine::Routine DelayRoutine(int seconds, std::function<void()> action) {
    co_await Engine::Seconds(static_cast<float>(seconds));
    action();
}

}  // namespace

void ZintraLog::Init() {
    Platform::Log::Debug("ZintraLog Init");
    if (Instance()) return;
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    Engine::GameObject& go = scene ? scene->CreateRoot("ZintraLog") : Engine::SceneManager::PersistentScene().CreateRoot("ZintraLog");
    go.AddComponent<ZintraLog>();
}

ZintraLog* ZintraLog::Instance() { return s_instance.Get(); }

void ZintraLog::Log(std::string_view eventName, const KeyValues& keyValues) {
    if (ZintraLog* log = Instance()) log->_Log(eventName, keyValues);
}

void ZintraLog::SetProperties(const KeyValues& keyValues) {
    if (ZintraLog* log = Instance()) log->_SetProperties(keyValues);
}

void ZintraLog::Awake() {
    // A second client removes its own object and returns before it touches s_instance or starts a
    // session.
    if (ZintraLog* existing = Instance(); existing && existing != this) {
        Engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    _platform = PLATFORM;
    // The URL builders add their own "/", so a trailing one here would double it. SessionStart
    // also compares trimmed URLs to recognise a redirect to the same place.
    _baseUrl = TrimSlash(Platform::Settings::GetString(BASE_URL_SETTING, ""));
    if (_baseUrl.empty())
        Platform::Log::Warning(std::string("ZintraLog: the setting ") + BASE_URL_SETTING + " is empty; no record can be delivered");

    Platform::PrefStore& prefs = Platform::PrefStore::Main();
    _clientId = prefs.GetString(CLIENT_ID, "");
    if (_clientId.empty()) {
        _clientId = NewClientId();
        prefs.SetString(CLIENT_ID, _clientId);
    }
    _appToken = ZintraConfig::CONFIG().appToken();
    _appVersion = GetAppVersion();
    // Comes last because the session URL needs the base URL, token, client id, version and
    // platform set above.
    if (_autoStart) SessionStart();
}

void ZintraLog::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the reference to the live client.
    if (s_instance.Get() == this) s_instance.Reset();
}

std::string ZintraLog::NewClientId() const {
    std::string id;
    id.reserve(CLIENT_ID_LENGTH);
    for (int i = 0; i < CLIENT_ID_LENGTH; ++i) id.push_back(CHARS[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(CHARS.size())))]);
    return id;
}

// "1.12" with abTestId 3 gives 12 * 1000 + 3 = 12003. The fallback is a plain 1, without the
// abTestId.
int ZintraLog::GetAppVersion() const {
    const std::string text = AppUtils::versionText();
    if (auto v = ParseVersionCode(text, SdkState::Current().abTestId)) return *v;
    Platform::Log::Error("Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ... (the version is \"" + text + "\")");
    return 1;
}

// The URL is rebuilt on each call, so an attempt after a redirect uses the new _baseUrl. Once a
// session exists the call does nothing.
void ZintraLog::SessionStart() {
    if (_sessionId) return;
    const std::string url = _baseUrl + "/" + PathOf({"session_start", _appToken, _clientId}) + "?version=_i" +
                            std::to_string(_appVersion) + "&platform=_i" + std::to_string(_platform);
    Request<SessionStartResponse>(url, [this](std::optional<SessionStartResponse> answer) {
        // A redirect to where the session already is would be followed at once, for ever: it
        // counts as a failed attempt and waits as one.
        const bool redirectHere =
            answer && answer->status == SessionStartResponse::STATUS_REDIRECT && TrimSlash(answer->baseUrl) == _baseUrl;
        if (answer && answer->status == SessionStartResponse::STATUS_REDIRECT && IsHttpUrl(answer->baseUrl) && !redirectHere) {
            _baseUrl = TrimSlash(answer->baseUrl);
            SessionStart();
            return;
        }
        if (answer && answer->status == SessionStartResponse::STATUS_OK && !answer->sessionId.empty()) {
            _sessionId = answer->sessionId;
            if (Demo()) Platform::Log::Info("sessionId: " + *_sessionId);
            ProcessPending();
            return;
        }
        if (redirectHere)
            Platform::Log::Warning("ZintraLog: a redirect to the base URL in use is ignored");
        else if (answer && answer->status == SessionStartResponse::STATUS_REDIRECT)
            Platform::Log::Warning("ZintraLog: a redirect without an http(s) base URL is ignored");
        else if (answer && answer->status == SessionStartResponse::STATUS_OK)
            Platform::Log::Warning("ZintraLog: a session answer without a session id is ignored");
        // Every outcome that did not return above ends here, including no answer and an unknown
        // status, which get no warning in this callback.
        DelayCall(SESSION_START_RETRY_TIME, [this] { SessionStart(); });
    });
}

void ZintraLog::_Log(std::string_view eventName, const KeyValues& keyValues) {
    const LogParams params = PairKeyValues(keyValues);
    // The complete URL is fixed now, with the base URL of this moment; the queue later sends that
    // text as it stands.
    SendOrQueue(BuildUrl(_baseUrl, PathOf({"log", _appToken, _clientId, eventName}), params));
}

void ZintraLog::_SetProperties(const KeyValues& keyValues) {
    const LogParams params = PairKeyValues(keyValues);
    SendOrQueue(BuildUrl(_baseUrl, PathOf({"set", _appToken, _clientId}), params));
}

void ZintraLog::SendOrQueue(const std::string& url) {
    if (_sessionId) {
        Request<Response>(url, [this, url](std::optional<Response> answer) {
            if (answer) return;
            // The failed direct send counts as attempt 1, which leaves five for the queue: 1 + 5 =
            // 6, the same total as for a record queued with 0.
            _pendingRequests.emplace_back(url, 1);
            ProcessPending();
        });
        return;
    }
    _pendingRequests.emplace_back(url, 0);
    if (Demo()) Platform::Log::Info("add queue: " + url);
}

// The flag is set from the send until its answer, so at most one queued record is in flight. The
// entry leaves the queue while it is being sent and is put back only for a retry.
void ZintraLog::ProcessPending() {
    if (_processPending) return;
    if (Demo()) Platform::Log::Info("queue: " + std::to_string(_pendingRequests.size()));
    if (_pendingRequests.empty()) return;
    UrlEntry entry = std::move(_pendingRequests.front());
    _pendingRequests.pop_front();
    _processPending = true;
    // Copied first because `entry` is moved into the callback in the same call that takes the URL.
    const std::string url = entry.url;
    Request<Response>(url, [this, entry = std::move(entry)](std::optional<Response> answer) mutable {
        // Must be cleared before the ProcessPending call below, which would otherwise return at
        // its guard and stall the queue.
        _processPending = false;
        if (!answer) {
            entry.retryCount += 1;
            // Starting from 0, failures 1 to 5 put the record back and the sixth drops it.
            if (entry.retryCount <= MAX_LOG_RETRIES) {
                // Back to the front, so that younger records do not overtake it.
                _pendingRequests.push_front(std::move(entry));
                DelayCall(LOG_RETRY_TIME, [this] { ProcessPending(); });
                return;
            }
            if (Demo()) Platform::Log::Info("discard log: " + entry.url);
        }
        ProcessPending();
    });
}

void ZintraLog::DoRequest(std::string url, AnswerCallback done) {
    StartRoutine(RequestRoutine(std::move(url), Demo(), std::move(done)));
}

void ZintraLog::DelayCall(int seconds, std::function<void()> action) {
    StartRoutine(DelayRoutine(seconds, std::move(action)));
}

// Request calls this when the body is a JSON object but not the expected answer type; a body that
// does not parse is reported by RequestRoutine.
void ZintraLog::LogParseFailure(const std::string& error) const {
    Platform::Log::Warning("ZintraLog: the answer is not the expected record (" + error + ")");
}

}  // namespace Zintra::Sdk
