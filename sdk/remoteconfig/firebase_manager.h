#pragma once
// The analytics and remote-configuration adapter.
//
// Init() asks the analytics service to check its dependencies. The answer arrives later on the
// main thread: when available, the standard login event is sent and the one fetch of the run
// starts (InitRemoteConfig -> FetchDataAsync -> LoadRemoteConfig):
//   - the remote-configuration service gets a minimum fetch interval of 1 s and a fetch time-out
//     of 10 s and empty defaults, then fetches and activates;
//   - whatever the outcome (a failed fetch leaves the values activated in an earlier run, or
//     none), LoadRemoteConfig converts every key's text into a new RemoteConfig over its
//     defaults, runs its Init, makes it RemoteConfig::CONFIG() and raises eventRemoteConfigLoaded;
//   - a value that does not convert leaves CONFIG() as it was and raises nothing (one warning).
// When the check reports anything else, no analytics event is sent for the whole run and no
// fetch happens, so CONFIG() keeps its defaults.
//
//  [x] dependency check, login event, named events with "success" = 1
//  [x] one fetch per run; typed direct reads of single remote values
//  [ ] real-time configuration updates (not needed)
//
// Main thread only (the check's continuation is applied there).
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"

namespace Platform {
class Analytics;
class RemoteConfig;
}

namespace Zintra::Sdk {

class FirebaseManager {
public:
    // Raised on the main thread after each applied fetch.
    static inline Engine::Event<> eventRemoteConfigLoaded;

    // Logs "FirebaseManager Init" and starts the dependency check.
    static void Init();
    // Whether the analytics service's dependencies were found available.
    static bool firebaseInitialized();
    // Sends the event `key` with "success" = 1 when initialised; otherwise nothing.
    static void Log(std::string_view key);
    // The analytics service's standard login event.
    static void EventLogin();

    static void InitRemoteConfig();
    static void FetchDataAsync();
    static void LoadRemoteConfig();

    // Direct reads of one remote value. The text read answers `def` when it is empty; the typed
    // reads answer `def` when the text does not read as the type (or, for int, does not fit).
    // When the service cannot be read at all, defaultConfig()[key] stands in for the text read.
    static std::string GetStringValueConfig(std::string_view key, std::string_view def);
    static int GetIntValueConfig(std::string_view key, int def);
    static bool GetBoolValueConfig(std::string_view key, bool def);
    static float GetFloatValueConfig(std::string_view key, float def);

    // Fallback values of GetStringValueConfig; nothing fills it.
    static std::map<std::string, nlohmann::json>& defaultConfig();

    // The services this adapter talks to; null restores Analytics::Main() / RemoteConfig::Main().
    // Both must outlive their use (tests pass their own).
    static void UseServices(Platform::Analytics* analytics, Platform::RemoteConfig* remoteConfig);
    // Forgets the initialised state and restores the default RemoteConfig (tests).
    static void ResetForTests();
};

}  // namespace Zintra::Sdk
