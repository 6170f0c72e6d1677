#pragma once
// Process-wide log. Lines go to stderr as "[level] text" unless a sink is installed; tests
// install a sink to read what was logged. Any thread may log; the sink is called under a lock.
// Never pass secrets (keys, tokens) to the log.
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view text)   { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text)    { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text)   { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (default Info; Debug with --verbose).
    static void SetMinimumLevel(LogLevel level);
};

// Installs a sink that records every line for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& text() const { return _text; }   // all lines, each ending in '\n'
    bool Contains(std::string_view needle) const { return _text.find(needle) != std::string::npos; }
    void Clear() { _text.clear(); }
private:
    std::string _text;
    Log::Sink _previous;
};

}  // namespace Platform
