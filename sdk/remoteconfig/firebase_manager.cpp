/*
 * Carries a successful dependency check through to a published RemoteConfig. Control runs through
 * two callbacks: Init's check sends the login event and starts the fetch, and the fetch's
 * completion reads the service's values, converts them and swaps in the result. The methods are
 * static and share one flag and two service pointers held in this file, so replacement services
 * have to be set before Init for the check to reach them. The single-value getters ask the service
 * directly and neither read nor change the published RemoteConfig.
 */
#include "sdk/remoteconfig/firebase_manager.h"

#include <climits>
#include <exception>

#include "platform/analytics/analytics.h"
#include "platform/core/log.h"
#include "platform/remoteconfig/remote_config.h"
#include "sdk/remoteconfig/remote_config.h"

namespace Zintra::Sdk {
namespace {

constexpr int64_t MINIMUM_FETCH_INTERVAL_MS = 1000;
constexpr int64_t FETCH_TIMEOUT_MS = 10000;

// Gates Log only; EventLogin, the fetch and the getters do not look at it.
bool s_firebaseInitialized = false;
Platform::Analytics* s_analytics = nullptr;
Platform::RemoteConfig* s_remoteConfig = nullptr;

// Resolved anew on each call, so a pointer set by UseServices takes effect from the next call on,
// and Main() is not called while a replacement is set.
Platform::Analytics& Analytics() { return s_analytics ? *s_analytics : Platform::Analytics::Main(); }
Platform::RemoteConfig& Remote() { return s_remoteConfig ? *s_remoteConfig : Platform::RemoteConfig::Main(); }

// A JSON string gives its bare characters, without the quotes that dump would add; other values
// give their JSON text, so the number 12 gives 12. The replace handler keeps invalid UTF-8 from
// throwing.
std::string JsonAsText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::map<std::string, nlohmann::json>& FirebaseManager::defaultConfig() {
    static std::map<std::string, nlohmann::json> s_defaults;
    return s_defaults;
}

bool FirebaseManager::firebaseInitialized() { return s_firebaseInitialized; }

void FirebaseManager::Init() {
    Platform::Log::Debug("FirebaseManager Init");
    try {
        Analytics().CheckDependencies([](Platform::AnalyticsDependencyStatus status) {
            const std::string name(Platform::ToString(status));
            Platform::Log::Debug("InitFirebase Success: " + name);
            if (status != Platform::AnalyticsDependencyStatus::Available) {
                s_firebaseInitialized = false;
                Platform::Log::Warning("Could not resolve all Firebase dependencies: " + name);
                return;
            }
            s_firebaseInitialized = true;
            EventLogin();
            InitRemoteConfig();
        });
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("FirebaseManager: the dependency check could not start: ") + e.what());
    }
}

void FirebaseManager::Log(std::string_view key) {
    if (!s_firebaseInitialized) return;
    Analytics().LogEvent(key, {{"success", int64_t{1}}});
}

void FirebaseManager::EventLogin() { Analytics().LogLogin(); }

void FirebaseManager::InitRemoteConfig() {
    Platform::Log::Debug("InitRemoteConfig");
    FetchDataAsync();
}

void FirebaseManager::FetchDataAsync() {
    Platform::Log::Debug("Firebase Fetching Data...");
    Platform::RemoteConfig& remote = Remote();
    // Starts from the service's current settings, so fields other than the two changed below are
    // handed back as they were.
    Platform::RemoteConfigSettings settings = remote.settings();
    settings.minimumFetchIntervalMs = MINIMUM_FETCH_INTERVAL_MS;
    settings.fetchTimeoutMs = FETCH_TIMEOUT_MS;
    remote.setSettings(settings);
    // The service gets no defaults because the fallbacks are RemoteConfig's own member
    // initialisers, over which FromValues writes.
    remote.SetDefaults({});
    // A failed fetch still loads: the values activated in an earlier run (or none) apply.
    remote.FetchAndActivate([](bool) { LoadRemoteConfig(); });
}

void FirebaseManager::LoadRemoteConfig() {
    Platform::Log::Debug("LoadRemoteConfig");
    Platform::RemoteConfig& remote = Remote();
    std::map<std::string, std::string> values;
    for (const std::string& key : remote.Keys()) values[key] = remote.GetString(key);
    std::string error;
    auto config = RemoteConfig::FromValues(values, &error);
    if (!config) {
        Platform::Log::Warning("LoadRemoteConfig: " + error + "; the previous configuration stays");
        return;
    }
    // Has to run before ToJson and SetConfig: it fills the derived fields, and CONFIG() hands out
    // only a const reference, through which Init can't be called later.
    config->Init();
    // Taken before the move below, after which the contents of *config can no longer be relied on.
    const std::string text = config->ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    RemoteConfig::SetConfig(std::move(*config));
    Platform::Log::Debug("LoadRemoteConfig Complete: " + text);
    // Comes after SetConfig so that a handler calling CONFIG() sees the new values.
    eventRemoteConfigLoaded.Invoke();
}

std::string FirebaseManager::GetStringValueConfig(std::string_view key, std::string_view def) {
    try {
        std::string text = Remote().GetString(key);
        // An empty text goes straight to `def`; defaultConfig() is consulted only when the read
        // throws.
        return text.empty() ? std::string(def) : text;
    } catch (const std::exception&) {
        try {
            auto& defaults = defaultConfig();
            auto it = defaults.find(std::string(key));
            return it != defaults.end() ? JsonAsText(it->second) : std::string(def);
        } catch (const std::exception& e) {
            Platform::Log::Error(std::string("GetStringValueConfig: ") + e.what());
            return std::string(def);
        }
    }
}

int FirebaseManager::GetIntValueConfig(std::string_view key, int def) {
    bool valid = false;
    const int64_t value = Remote().GetInt64(key, &valid);
    // The range is checked in 64 bits before narrowing: 3000000000 is above INT_MAX, so it gives
    // `def` and not a wrapped number.
    if (!valid || value < INT_MIN || value > INT_MAX) return def;
    return static_cast<int>(value);
}

bool FirebaseManager::GetBoolValueConfig(std::string_view key, bool def) {
    bool valid = false;
    const bool value = Remote().GetBool(key, &valid);
    return valid ? value : def;
}

float FirebaseManager::GetFloatValueConfig(std::string_view key, float def) {
    bool valid = false;
    const double value = Remote().GetDouble(key, &valid);
    return valid ? static_cast<float>(value) : def;
}

// The two pointers are independent: passing null for one restores only that service's Main().
void FirebaseManager::UseServices(Platform::Analytics* analytics, Platform::RemoteConfig* remoteConfig) {
    s_analytics = analytics;
    s_remoteConfig = remoteConfig;
}

// Service replacements and event subscribers stay in place. SetConfig adds a fresh object, so
// references taken earlier from CONFIG() remain usable.
void FirebaseManager::ResetForTests() {
    s_firebaseInitialized = false;
    RemoteConfig::SetConfig(RemoteConfig());
    defaultConfig().clear();
}

}  // namespace Zintra::Sdk
