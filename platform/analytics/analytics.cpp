/*
 * Appends game events as JSON lines to a file and answers a dependency check from a setting. An
 * event passes through name checks, is built into one line of text, and is then appended under a
 * mutex. The check reads its setting either in the calling thread or in a delayed job, and both
 * ways end in a task on the main thread queue. A shared flag links the object to its delayed jobs,
 * so a job that starts after destruction does nothing.
 */
#include "platform/analytics/analytics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <mutex>
#include <atomic>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/jobs.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"

namespace Platform {
namespace {

constexpr size_t MAX_NAME_LENGTH = 40;
constexpr const char* FILE_NAME = "analytics.jsonl";

struct StatusName {
    AnalyticsDependencyStatus status;
    std::string_view name;
};
// Both conversions scan this table, so a new enumerator needs a row here. Keep the size equal to
// the number of rows: a spare element would be zero-filled, and its empty name would then parse as
// Available.
constexpr std::array<StatusName, 8> STATUS_NAMES = {{
    {AnalyticsDependencyStatus::Available, "Available"},
    {AnalyticsDependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {AnalyticsDependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {AnalyticsDependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {AnalyticsDependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {AnalyticsDependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {AnalyticsDependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {AnalyticsDependencyStatus::UnavailableOther, "UnavailableOther"},
}};

// Compares plain ASCII ranges, so the locale has no influence and every byte of a multi-byte UTF-8
// character is refused. "level_2" passes; "2nd_level" fails on its first character.
bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME_LENGTH) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(name.front())) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

// Printable in a log line: bad names may hold anything, so show a bounded, plain form.
std::string Shown(std::string_view name) {
    std::string out;
    // A name of 41 to 48 characters is shown whole although it is too long; one of 60 is cut to 48
    // and gets the dots.
    for (char c : name.substr(0, MAX_NAME_LENGTH + 8)) out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    if (name.size() > MAX_NAME_LENGTH + 8) out += "...";
    return '"' + out + '"';
}

int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::UtcNow().time_since_epoch()).count();
}

}  // namespace

std::string_view ToString(AnalyticsDependencyStatus status) {
    for (const auto& s : STATUS_NAMES)
        if (s.status == status) return s.name;
    return "UnavailableOther";
}

std::optional<AnalyticsDependencyStatus> ParseAnalyticsDependencyStatus(std::string_view name) {
    for (const auto& s : STATUS_NAMES)
        if (s.name == name) return s.status;
    return std::nullopt;
}

struct Analytics::Impl {
    std::mutex fileMutex;
    // Cleared when this object goes: a delayed check still queued then reports nothing.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

    // Works out the status and posts `done` with it to the main thread.
    static void Answer(std::function<void(AnalyticsDependencyStatus)> done) {
        // Read when the answer is worked out, so after a delay the setting's value at that later
        // moment counts.
        const std::string name = Settings::GetString("analytics.dependencyStatus", "Available");
        AnalyticsDependencyStatus status = AnalyticsDependencyStatus::UnavailableOther;
        if (auto parsed = ParseAnalyticsDependencyStatus(name)) {
            status = *parsed;
        } else {
            Log::Warning("analytics: analytics.dependencyStatus names no status; reporting UnavailableOther");
        }
        // The task holds no reference to this object, so it may run after the object is gone.
        MainThreadQueue::Main().Post([done = std::move(done), status] {
            if (done) done(status);
        });
    }
};

Analytics::Analytics() : _impl(std::make_unique<Impl>()) {
    // Made first, so the queue outlives this object when both are function statics.
    MainThreadQueue::Main();
}

Analytics::~Analytics() { *_impl->alive = false; }

Analytics& Analytics::Main() {
    static Analytics s_analytics;
    return s_analytics;
}

void Analytics::CheckDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
    if (!*_impl->alive) return;
    const double delay = Settings::GetSeconds("analytics.dependencyCheckDelay", 0.0);
    // Written as a negation so that NaN, like zero and negative delays, takes the immediate path.
    if (!(delay > 0)) {
        Impl::Answer(std::move(done));
        return;
    }
    // The job system runs the answer once the delay has passed; a quit before then drops it.
    const auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::min(delay, 3600.0)));
    // The wait is capped at an hour, which keeps the conversion to clock ticks in range; a setting
    // of 7200 waits 3600 seconds. The job copies the shared pointer to the flag, not `this`, so
    // the flag can still be read once the object is gone.
    Jobs::PostAfter(wait, [alive = _impl->alive, done = std::move(done)]() mutable {
        if (*alive) Impl::Answer(std::move(done));
    });
}

bool Analytics::LogEvent(std::string_view name, const AnalyticsParameters& params) {
    using Json = nlohmann::ordered_json;
    if (!IsValidName(name)) {
        Log::Warning("analytics: dropped an event with the invalid name " + Shown(name));
        return false;
    }
    Json object = Json::object();
    for (const auto& p : params) {
        // One bad parameter name drops the whole event, before the file is touched.
        if (!IsValidName(p.name)) {
            Log::Warning("analytics: dropped event \"" + std::string(name) + "\": invalid parameter name " + Shown(p.name));
            return false;
        }
        // Parameters a=1, b=2, a=3 give {"a":3,"b":2}: the repeated name keeps its first position.
        std::visit([&](const auto& v) { object[p.name] = v; }, p.value);
    }
    Json line = Json::object();
    line["time"] = NowMilliseconds();
    line["name"] = name;
    line["params"] = std::move(object);
    // Replace bad UTF-8 rather than throw: the text comes from anywhere in the game.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';

    const std::filesystem::path path = FilePath();
    // Taken only after the text is complete, so threads wait for each other's file work but not
    // for the JSON building.
    std::lock_guard lock(_impl->fileMutex);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes the buffered line out now, so a write error shows in the stream state tested
        // next. That one test also catches a failed open.
        out.flush();
    }
    if (!out) {
        Log::Error("analytics: cannot append to " + path.string());
        return false;
    }
    Log::Debug("analytics: event " + std::string(name));
    return true;
}

bool Analytics::LogLogin() { return LogEvent("login"); }

std::filesystem::path Analytics::FilePath() { return Paths::DataDir() / FILE_NAME; }

}  // namespace Platform
