/*
 * Sends each line either to the installed sink or to stderr. One mutex guards the sink and the
 * minimum level and stays held during output, so lines do not interleave and a sink must not log
 * itself.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace Platform {
namespace {
std::mutex s_mutex;
Log::Sink s_sink;
LogLevel s_minimum = LogLevel::Info;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(s_mutex);
    // A sink receives lines of every level, as the minimum applies only to stderr.
    if (s_sink) {
        s_sink(level, text);
        return;
    }
    if (level < s_minimum) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(s_mutex);
    Sink previous = std::move(s_sink);
    s_sink = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(s_mutex);
    s_minimum = level;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so nested captures must end in reverse order.
    _previous = Log::SetSink([this](LogLevel, std::string_view line) {
        _text.append(line);
        _text.push_back('\n');
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

}  // namespace Platform
