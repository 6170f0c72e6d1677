#pragma once
// Remote configuration: key -> text values fetched from a server, over defaults set by the
// game. On a phone this class would wrap the vendor's remote-configuration SDK; here it fetches
// a JSON object from the URL in the setting remoteConfig.url with the HTTP client.
//
//  [x] settings: minimum fetch interval, fetch time-out
//  [x] defaults; fetch-and-activate; the list of keys; typed reads; the source of a value
//  [x] the last activated values kept in the preference store and served before the first
//      fetch of a run and whenever a fetch fails
//  [ ] fetch without activate, real-time updates, conditions and personalisation (not needed)
//
// The answer must be one JSON object whose values are text; numbers and flags are accepted and
// kept as their JSON text (15, 0.5, true). Any other value (null, an array, an object), a body
// that is not such an object, an HTTP error or a time-out fails the whole fetch: the values
// active before stay active. A successful fetch replaces all remote values at once (a key the
// server no longer sends falls back to its default).
//
// Reads: a key's text is its remote value when the last activation had it, else its default,
// else "" (source Static). The typed reads convert that text; when it does not convert they
// answer the type's zero and set *valid to false (no log line: the flag is the report):
//   GetInt64   decimal integer text in the 64-bit range ("-42"); no spaces, no '+', no fraction
//   GetDouble  decimal or exponent text ("0.5", "1e3", "15"); finite values only
//   GetBool    true for "1", "true", "t", "yes", "y", "on"; false for "0", "false", "f", "no",
//              "n", "off"; letters in any case. Anything else, "" included, is not a flag.
//
// Preference keys: "remoteConfig.activated" (the activated values as a JSON object of text)
// and "remoteConfig.fetchTime" (milliseconds since 1970 UTC of the last successful fetch, so
// the minimum interval also holds across runs).
//
// Settings:
//   remoteConfig.url                   where the values are fetched; empty = every fetch fails
//                                      at once with a log line
//   remoteConfig.minimumFetchInterval  seconds (default 43200 = 12 h) before setSettings
//   remoteConfig.fetchTimeout          seconds (default 60) before setSettings
//
// Threads: main thread only. Completions run on the main thread, never inside the call: from
// HttpClient::Poll when a request was made, else from the next MainThreadQueue drain.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class HttpClient;
class PrefStore;

enum class RemoteConfigSource {
    Static,    // neither fetched nor defaulted: the text is ""
    Default,   // from SetDefaults
    Remote,    // from the last activated fetch (this run or an earlier one)
};

struct RemoteConfigSettings {
    int64_t minimumFetchIntervalMs = 12 * 3600 * 1000;   // a fetch this soon after the last successful one makes no request
    int64_t fetchTimeoutMs = 60 * 1000;                  // whole request, connection included
};

class RemoteConfig {
public:
    // Uses `http` for requests and `prefs` for the activated values; both must outlive this.
    RemoteConfig(HttpClient& http, PrefStore& prefs);
    ~RemoteConfig();   // a pending fetch is abandoned; its completion never runs
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Over HttpClient::Main() and PrefStore::Main().
    static RemoteConfig& Main();

    RemoteConfigSettings settings() const;
    void setSettings(RemoteConfigSettings settings);

    // Replaces all defaults.
    void SetDefaults(std::map<std::string, std::string> defaults);

    // Fetches and, on success, activates the values. `done(true)` after a successful fetch, or
    // when the last successful fetch is more recent than the minimum interval (no request is
    // made; the values stay active). `done(false)` on any failure, with a log line; the active
    // values stay. Calls made while a fetch is in flight join it.
    void FetchAndActivate(std::function<void(bool ok)> done);

    // Every key with a default or an active remote value, sorted.
    std::vector<std::string> Keys() const;
    RemoteConfigSource GetSource(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    int64_t GetInt64(std::string_view key, bool* valid = nullptr) const;
    double GetDouble(std::string_view key, bool* valid = nullptr) const;
    bool GetBool(std::string_view key, bool* valid = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
