/*
 * Keeps two maps of text values, one of defaults and one of fetched values, and answers each read
 * from the fetched map first. The first read or fetch loads the set saved by an earlier run, so
 * the age check also sees the earlier run's fetch time. A fetch either joins the request in
 * flight, is answered from the cache, or sends a request whose answer is parsed in full before it
 * replaces the fetched map and is saved. Callers are told through callbacks, run from the HTTP
 * completion or posted to the main-thread queue when no request was made.
 */
#include "platform/remoteconfig/remote_config.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/settings.h"
#include "platform/http/http_client.h"
#include "platform/core/json_parse.h"
#include "platform/prefs/pref_store.h"
#include "platform/core/text.h"

namespace Platform {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// Renaming either key orphans what earlier runs saved: the next start would see only defaults and
// treat the cache as never fetched.
constexpr const char* PREF_ACTIVATED = "remoteConfig.activated";
constexpr const char* PREF_FETCH_TIME = "remoteConfig.fetchTime";
// The answer is a flat object; a little room for a wrapper costs nothing.
constexpr int MAX_ANSWER_DEPTH = 8;

// Wall-clock time rather than a steady clock, because the value is saved and compared in later
// runs.
int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::UtcNow().time_since_epoch()).count();
}

// A key as it may appear in a log line: server data, so bounded and printable.
std::string Shown(std::string_view key) {
    std::string out = "\"";
    for (char c : key.substr(0, 64)) out.push_back(c >= 0x20 && c < 0x7f && c != '"' ? c : '?');
    if (key.size() > 64) out += "...";
    return out + '"';
}

// Reads a JSON object of text values, numbers and flags (kept as their JSON text). On failure
// answers nothing and says why in `error`.
std::optional<Values> ReadValues(const nlohmann::json& object, std::string& error) {
    if (!object.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    Values values;
    // One unsuitable value discards the whole set, so callers never get a partly read object.
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (value.is_number() || value.is_boolean()) {
            // The text is written anew from the parsed number, so 1e3 in the answer is kept as
            // "1000.0", not in its original spelling.
            values.emplace(key, value.dump());
        } else {
            error = "the value of " + Shown(key) + " is not text, a number or a flag";
            return std::nullopt;
        }
    }
    return values;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 0x7f would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

// Holds all state behind the public class. The maps and the fetch time may be out of date until
// EnsureLoaded has run, so the public reads and the fetch call it first.
struct RemoteConfig::Impl {
    HttpClient& http;
    PrefStore& prefs;
    // Once set, it replaces both settings together; Platform::Settings is then no longer consulted
    // for either.
    std::optional<RemoteConfigSettings> settings;   // unset: from Platform::Settings
    Values defaults;
    Values remote;
    int64_t lastFetchMs = 0;                        // 0: never fetched successfully
    bool loaded = false;
    // Set while a request is pending, and cleared when its answer arrives; it decides whether a
    // new fetch call joins or starts one.
    HttpHandle inFlight;
    // Callbacks of the call that started the request and of those that joined it, in call order.
    std::vector<std::function<void(bool)>> waiting;
    // Tasks posted to the main-thread queue hold a weak reference, so they do nothing once
    // this object is gone.
    std::shared_ptr<int> aliveToken = std::make_shared<int>(0);

    Impl(HttpClient& h, PrefStore& p) : http(h), prefs(p) {}

    RemoteConfigSettings Current() const {
        if (settings) return *settings;
        RemoteConfigSettings s;
        s.minimumFetchIntervalMs = SecondsSetting("remoteConfig.minimumFetchInterval", s.minimumFetchIntervalMs);
        s.fetchTimeoutMs = SecondsSetting("remoteConfig.fetchTimeout", s.fetchTimeoutMs);
        return s;
    }

    // A setting in seconds as milliseconds, within a sane range (a year at most).
    static int64_t SecondsSetting(std::string_view key, int64_t fallbackMs) {
        const double seconds = Settings::GetDouble(key, static_cast<double>(fallbackMs) / 1000.0);
        // NaN would pass through clamp unchanged, and converting it to an integer is undefined;
        // infinities also take the fallback.
        if (!std::isfinite(seconds)) return fallbackMs;
        // Clamping comes before the conversion so the result fits: 0.5 gives 500, -5 gives 0, and
        // a huge number gives 31536000000.
        return static_cast<int64_t>(std::clamp(seconds, 0.0, 365.0 * 24 * 3600) * 1000.0);
    }

    // The values of the last activation, from the preference store, once.
    void EnsureLoaded() {
        if (loaded) return;
        // Set before reading, so unreadable stored values are reported once and not parsed again
        // on every read.
        loaded = true;
        const std::string text = prefs.GetString(PREF_ACTIVATED, "");
        if (text.empty()) return;
        std::string error;
        std::optional<Values> values;
        if (auto json = JsonParse(text, MAX_ANSWER_DEPTH, &error)) values = ReadValues(*json, error);
        if (!values) {
            Log::Warning("remote config: the stored values are unreadable (" + error + "); using the defaults until a fetch succeeds");
            // lastFetchMs stays 0 here, so the minimum interval cannot hold back the fetch that
            // would replace the bad values.
            return;
        }
        remote = std::move(*values);
        lastFetchMs = prefs.GetInt(PREF_FETCH_TIME, 0);
    }

    const std::string* Find(std::string_view key) const {
        // A remote value wins even when it is empty text. The returned pointer is into the map and
        // is good only until that map is replaced.
        if (auto it = remote.find(key); it != remote.end()) return &it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return &it->second;
        return nullptr;
    }

    // Runs `done(ok)` on a later drain of the main-thread queue, unless this object is gone.
    void PostResult(std::function<void(bool)> done, bool ok) {
        std::weak_ptr<int> alive = aliveToken;
        MainThreadQueue::Main().Post([alive, done = std::move(done), ok] {
            if (alive.lock() && done) done(ok);
        });
    }

    void Complete(bool ok) {
        // The list is emptied before any callback runs, because a callback may call
        // FetchAndActivate and add to `waiting` during the loop.
        auto callbacks = std::move(waiting);
        waiting.clear();
        for (auto& done : callbacks)
            if (done) done(ok);
    }

    void OnAnswer(HttpResult result) {
        // Cleared before the callbacks run; otherwise a fetch started from one of them would join
        // this finished request and never be answered.
        inFlight = {};
        if (!result.ok) {
            Log::Warning("remote config: fetch failed (" + result.error + "); the active values stay");
            Complete(false);
            return;
        }
        std::string error;
        std::optional<Values> values;
        if (auto json = JsonParse(result.body, MAX_ANSWER_DEPTH, &error)) values = ReadValues(*json, error);
        if (!values) {
            Log::Warning("remote config: fetch refused: " + error + "; the active values stay");
            Complete(false);
            return;
        }
        remote = std::move(*values);
        lastFetchMs = NowMilliseconds();
        // Every value is saved as a JSON string, so 15 comes back as "15" through ReadValues. The
        // values are written before the time, and a failed first write skips the second, so a new
        // fetch time is not stored beside old values.
        nlohmann::json stored = nlohmann::json::object();
        for (const auto& [k, v] : remote) stored[k] = v;
        // The values are active for this run even if storing fails; the store logs its failure.
        if (!prefs.SetString(PREF_ACTIVATED, stored.dump()) || !prefs.SetInt(PREF_FETCH_TIME, lastFetchMs))
            Log::Warning("remote config: the activated values could not be kept for the next run");
        Log::Info("remote config: activated " + std::to_string(remote.size()) + " values");
        Complete(true);
    }
};

RemoteConfig::RemoteConfig(HttpClient& http, PrefStore& prefs) : _impl(std::make_unique<Impl>(http, prefs)) {
    MainThreadQueue::Main();   // made first, so it outlives a static RemoteConfig
}

RemoteConfig::~RemoteConfig() {
    // The pending completion refers to the Impl, so it must be cancelled before that is destroyed.
    // Results already posted to the queue are stopped by aliveToken instead.
    if (_impl->inFlight) _impl->http.Cancel(_impl->inFlight);
}

RemoteConfig& RemoteConfig::Main() {
    static RemoteConfig s_config(HttpClient::Main(), PrefStore::Main());
    return s_config;
}

RemoteConfigSettings RemoteConfig::settings() const { return _impl->Current(); }

void RemoteConfig::setSettings(RemoteConfigSettings settings) {
    // A negative interval becomes 0, which makes every fetch send a request. The time-out is kept
    // as given; FetchAndActivate handles zero and below.
    settings.minimumFetchIntervalMs = std::max<int64_t>(0, settings.minimumFetchIntervalMs);
    _impl->settings = settings;
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
    // The two map types differ in their comparator, so the map cannot be moved whole. Its values
    // are moved, while the keys are const and get copied.
    _impl->defaults = Values(std::make_move_iterator(defaults.begin()), std::make_move_iterator(defaults.end()));
}

void RemoteConfig::FetchAndActivate(std::function<void(bool ok)> done) {
    Impl& im = *_impl;
    // Must precede the interval check, which needs the fetch time saved by an earlier run.
    im.EnsureLoaded();
    if (im.inFlight) {
        im.waiting.push_back(std::move(done));
        return;
    }
    const std::string url = Settings::GetString("remoteConfig.url", "");
    if (url.empty()) {
        Log::Warning("remote config: fetch failed: the setting remoteConfig.url is empty");
        im.PostResult(std::move(done), false);
        return;
    }
    const RemoteConfigSettings s = im.Current();
    // With an interval of 43200000 ms, a fetch 600000 ms ago is answered from the cache; at
    // exactly 43200000 ms a new request is made. A last fetch time of 0 skips the check.
    const int64_t now = NowMilliseconds();
    // A clock set back (now before the last fetch) does not keep the cache fresh for ever.
    if (im.lastFetchMs > 0 && now >= im.lastFetchMs && now - im.lastFetchMs < s.minimumFetchIntervalMs) {
        Log::Info("remote config: last fetch is within the minimum interval; the cached values stay active");
        im.PostResult(std::move(done), true);
        return;
    }
    im.waiting.push_back(std::move(done));
    HttpOptions options;
    // Milliseconds become seconds, so 1500 gives 1.5; zero or a negative time-out is passed as 0.
    options.totalTimeout = s.fetchTimeoutMs > 0 ? static_cast<double>(s.fetchTimeoutMs) / 1000.0 : 0;
    // The client runs the completion from Poll; the destructor cancels it, so `this` is alive.
    im.inFlight = im.http.Get(url, {{"Accept", "application/json"}}, [&im](HttpResult r) { im.OnAnswer(std::move(r)); }, options);
}

std::vector<std::string> RemoteConfig::Keys() const {
    // A const method can still load the values, since constness does not reach through the pointer
    // to Impl.
    _impl->EnsureLoaded();
    // The set merges keys present in both maps and gives the sorted order.
    std::set<std::string> keys;
    for (const auto& [k, v] : _impl->defaults) keys.insert(k);
    for (const auto& [k, v] : _impl->remote) keys.insert(k);
    return {keys.begin(), keys.end()};
}

RemoteConfigSource RemoteConfig::GetSource(std::string_view key) const {
    _impl->EnsureLoaded();
    if (_impl->remote.count(key)) return RemoteConfigSource::Remote;
    if (_impl->defaults.count(key)) return RemoteConfigSource::Default;
    return RemoteConfigSource::Static;
}

std::string RemoteConfig::GetString(std::string_view key) const {
    _impl->EnsureLoaded();
    const std::string* text = _impl->Find(key);
    return text ? *text : std::string();
}

int64_t RemoteConfig::GetInt64(std::string_view key, bool* valid) const {
    const std::string text = GetString(key);
    const std::optional<int64_t> out = ParseNumber<int64_t>(text);
    // The flag tells a real "0" from text that did not convert, as both return 0; a missing key
    // reads as "" first.
    if (valid) *valid = out.has_value();
    return out.value_or(0);
}

double RemoteConfig::GetDouble(std::string_view key, bool* valid) const {
    const std::string text = GetString(key);
    const std::optional<double> out = ParseNumber<double>(text);
    if (valid) *valid = out.has_value();
    return out.value_or(0.0);
}

bool RemoteConfig::GetBool(std::string_view key, bool* valid) const {
    const std::string text = Lower(GetString(key));
    static const std::set<std::string> TRUE_WORDS = {"1", "true", "t", "yes", "y", "on"};
    static const std::set<std::string> FALSE_WORDS = {"0", "false", "f", "no", "n", "off"};
    // Text in neither list returns false just as "off" does; only `valid` separates them.
    const bool isTrue = TRUE_WORDS.count(text) > 0;
    if (valid) *valid = isTrue || FALSE_WORDS.count(text) > 0;
    return isTrue;
}

}  // namespace Platform
