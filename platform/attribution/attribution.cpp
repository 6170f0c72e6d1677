/*
 * Turns each accepted start, event and advert revenue report into one JSON line appended to a file
 * in the data folder. Start has to be accepted first: until then the track calls are dropped, and
 * afterwards the environment and log level stay fixed. An accepted call builds the common fields
 * with Record, adds its own and hands the result to Append, whose success is what the caller gets
 * back. One mutex covers both the configuration and the write, so records from different threads
 * cannot mix.
 */
#include "platform/attribution/attribution.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <fstream>
#include <mutex>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* FILE_NAME = "attribution.jsonl";

const char* EnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Production ? "production" : "sandbox";
}

// Goes through Clock, so records carry the virtual time when a run has set one.
int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::UtcNow().time_since_epoch()).count();
}

}  // namespace

struct Attribution::Impl {
    // Not recursive: the public methods lock it and the helpers below rely on that, so a helper
    // that locked it again could hang.
    mutable std::mutex mutex;
    bool started = false;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    // Also applies before Start, so warnings about calls made too early do get logged.
    AttributionLogLevel logLevel = AttributionLogLevel::Info;

    // Caller holds `mutex`.
    void Say(AttributionLogLevel level, const std::string& text) const {
        // Relies on the enumerators running from most to least talkative: with Warn configured,
        // Info is skipped while Warn and Error pass.
        if (level < logLevel || logLevel == AttributionLogLevel::Suppress) return;
        const std::string line = "attribution: " + text;
        switch (level) {
            case AttributionLogLevel::Verbose:
            case AttributionLogLevel::Debug: Log::Debug(line); break;
            case AttributionLogLevel::Info: Log::Info(line); break;
            case AttributionLogLevel::Warn: Log::Warning(line); break;
            default: Log::Error(line); break;
        }
    }

    // A record of `kind` with the fields every record has. Caller holds `mutex`.
    Json Record(const char* kind) const {
        // The ordered JSON type keeps insertion order, so these common fields lead each line and
        // the caller's fields follow.
        Json record = Json::object();
        record["time"] = NowMilliseconds();
        record["kind"] = kind;
        record["environment"] = EnvironmentName(environment);
        return record;
    }

    // Caller holds `mutex`.
    bool Append(const Json& line) {
        // An indent of -1 keeps the record on one line, and line breaks inside values are escaped.
        // The replace handler writes U+FFFD for invalid UTF-8, where the default would throw.
        const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
        const std::filesystem::path path = FilePath();
        // Opened anew for each record, so a changed data folder takes effect with the next one.
        // Append mode keeps earlier records, and binary mode keeps the line ending a plain '\n'.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        if (out) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            // Pushes the buffered text out now, so that a write error shows in the stream state
            // tested next.
            out.flush();
        }
        if (!out) {
            Log::Error("attribution: cannot append to " + path.string());
            return false;
        }
        return true;
    }
};

Attribution::Attribution() : _impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Attribution::~Attribution() = default;

Attribution& Attribution::Main() {
    static Attribution s_attribution;
    return s_attribution;
}

bool Attribution::Start(AttributionConfig config) {
    std::lock_guard lock(_impl->mutex);
    if (_impl->started) {
        _impl->Say(AttributionLogLevel::Warn, "already started; the new configuration is ignored");
        return false;
    }
    // Checked before any field is assigned, so a refused start changes nothing and a later one can
    // still succeed.
    if (config.appToken.empty()) {
        // Said at any configured level: without a token nothing will ever be attributed.
        Log::Error("attribution: cannot start without an app token");
        return false;
    }
    _impl->environment = config.environment;
    _impl->logLevel = config.logLevel;
    _impl->started = true;
    // Comes after the new level is stored, so the new configuration decides whether this line
    // appears.
    _impl->Say(AttributionLogLevel::Info, std::string("started in the ") + EnvironmentName(config.environment) + " environment");
    // The service already counts as started here; the answer reflects whether the start record was
    // written.
    return _impl->Append(_impl->Record("start"));
}

bool Attribution::isStarted() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->started;
}

bool Attribution::TrackEvent(std::string_view eventToken) {
    std::lock_guard lock(_impl->mutex);
    if (!_impl->started) {
        _impl->Say(AttributionLogLevel::Warn, "event dropped: not started");
        return false;
    }
    if (eventToken.empty()) {
        _impl->Say(AttributionLogLevel::Warn, "event dropped: empty event token");
        return false;
    }
    Json record = _impl->Record("event");
    record["token"] = eventToken;
    _impl->Say(AttributionLogLevel::Debug, "event tracked");
    return _impl->Append(record);
}

bool Attribution::TrackAdRevenue(const AttributionAdRevenue& r) {
    std::lock_guard lock(_impl->mutex);
    if (!_impl->started) {
        _impl->Say(AttributionLogLevel::Warn, "ad revenue dropped: not started");
        return false;
    }
    // The finite test is needed beside the comparison: NaN < 0 is false, so NaN would otherwise
    // pass, as would positive infinity. Zero is accepted.
    if (r.currency.empty() || !std::isfinite(r.revenue) || r.revenue < 0) {
        _impl->Say(AttributionLogLevel::Warn, "ad revenue dropped: needs a currency and a finite revenue of 0 or more");
        return false;
    }
    Json record = _impl->Record("ad_revenue");
    record["source"] = r.source;
    record["revenue"] = r.revenue;
    record["currency"] = r.currency;
    record["network"] = r.network;
    record["unit"] = r.unit;
    record["placement"] = r.placement;
    _impl->Say(AttributionLogLevel::Debug, "ad revenue tracked");
    return _impl->Append(record);
}

std::filesystem::path Attribution::FilePath() { return Paths::DataDir() / FILE_NAME; }

}  // namespace Platform
