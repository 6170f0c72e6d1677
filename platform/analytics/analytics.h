#pragma once
// The analytics service. On a phone this class would wrap the vendor's analytics SDK; here
// every event becomes one JSON line in "analytics.jsonl" in the data folder:
//   {"time":1714560000123,"name":"game_mode","params":{"mode":"pk","success":1}}
// `time` is milliseconds since 1970-01-01 UTC (Platform::Clock, so virtual in headless runs);
// `params` keeps the caller's order, a later duplicate name replacing the earlier value.
//
//  [x] dependency check, asynchronous on a worker thread, result posted to the main thread
//  [x] events with text, 64-bit integer and double parameters; the standard login event
//  [x] event and parameter names checked as the phone SDKs do (see LogEvent)
//  [ ] upload, sessions, user properties, consent, per-event parameter limits (not needed)
//
// Settings:
//   analytics.dependencyStatus      the status the dependency check reports, by the names of
//                                   AnalyticsDependencyStatus ("Available", "UnavailableMissing",
//                                   ...; default "Available"; an unknown name reports
//                                   UnavailableOther with a warning)
//   analytics.dependencyCheckDelay  seconds the check takes (default 0)
//
// Threads: CheckDependencies, LogEvent and LogLogin may be called from any thread; lines are
// written whole, one event at a time. Completions of the check run on the main thread through
// MainThreadQueue::Main().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

enum class AnalyticsDependencyStatus {
    Available,
    UnavailableDisabled,         // the platform service is switched off
    UnavailableInvalid,          // the installed service is damaged
    UnavailableMissing,          // the service is not installed
    UnavailablePermission,       // the app may not use it
    UnavailableUpdateRequired,   // installed, too old
    UnavailableUpdating,         // being updated right now
    UnavailableOther,
};

// "Available", "UnavailableMissing", ... (the enumerator's own name).
std::string_view ToString(AnalyticsDependencyStatus status);
// The inverse; nothing for an unknown name. Exact, case-sensitive.
std::optional<AnalyticsDependencyStatus> ParseAnalyticsDependencyStatus(std::string_view name);

using AnalyticsValue = std::variant<std::string, int64_t, double>;
struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class Analytics {
public:
    Analytics();
    ~Analytics();   // a delayed check still waiting then reports nothing
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    static Analytics& Main();

    // Asks whether the service can run. The answer is worked out at once (on the job system
    // after analytics.dependencyCheckDelay seconds when that asks for a delay) and `done` runs later on the main
    // thread (the next MainThreadQueue drain after it is known), never inside this call.
    void CheckDependencies(std::function<void(AnalyticsDependencyStatus)> done);

    // Appends one event. Names (event and parameter) are 1 to 40 characters, a letter first,
    // then letters, digits or '_'; an event with a bad name is dropped with a warning. Text
    // that is not valid UTF-8 is written with U+FFFD in place of the bad bytes; a double that
    // is not finite is written as null. Answers whether the line was written; a failed write
    // is logged, never thrown.
    bool LogEvent(std::string_view name, const AnalyticsParameters& params = {});
    // The standard login event: "login" without parameters.
    bool LogLogin();

    // The file of the current data folder that events go to.
    static std::filesystem::path FilePath();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
