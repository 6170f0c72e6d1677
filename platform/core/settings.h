#pragma once
// Settings of the build and of one run: `key=value` lines read from text resources (under
// assets/settings/), then `--set KEY=VALUE` overrides. Lines starting with '#' and blank lines
// are ignored; keys and values are trimmed. Main thread writes at start-up; reads from anywhere
// after that. Values may be secrets: never log them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Settings {
public:
    // Parses key=value text. Malformed lines (no '=' or an empty key) are skipped with a log
    // line naming `origin` and the line number, never the value.
    static std::map<std::string, std::string> Parse(std::string_view text, std::string_view origin);

    // Merges parsed text into the process settings (later wins).
    static void Load(std::string_view text, std::string_view origin);
    static void Set(std::string key, std::string value);
    static void Clear();

    static std::optional<std::string> Find(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    // A value that does not read as the asked type (or, with bounds, lies outside them; NaN
    // and infinities never read as numbers) gives `fallback`, with one warning per key and
    // process naming the setting and the default used (never the value: it may be a secret).
    static int64_t GetInt(std::string_view key, int64_t fallback);
    static int64_t GetInt(std::string_view key, int64_t fallback, int64_t min, int64_t max);
    static double GetDouble(std::string_view key, double fallback);
    static double GetDouble(std::string_view key, double fallback, double min, double max);
    // A duration in seconds: a finite number >= 0.
    static double GetSeconds(std::string_view key, double fallback);
    static bool GetBool(std::string_view key, bool fallback);
    static std::vector<std::string> Keys();
};

}  // namespace Platform
