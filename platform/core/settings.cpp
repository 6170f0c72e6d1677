/*
 * Turns key=value text into a process-wide map and reads typed values from it. Load parses first
 * and then merges under the mutex, which guards every access to the map. The typed getters go
 * through Find, which hands out a copy, so they convert without holding the lock. A missing key
 * gives the fallback silently, while a value that does not convert gives it with a warning naming
 * only the key.
 */
#include "platform/core/settings.h"

#include <charconv>
#include <mutex>

#include "platform/core/log.h"

namespace Platform {
namespace {
std::mutex s_mutex;
// The transparent comparator std::less<> lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>> s_values;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::map<std::string, std::string> Settings::Parse(std::string_view text, std::string_view origin) {
    std::map<std::string, std::string> out;
    size_t lineNo = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Moves past this line before any continue, so the loop ends on every input. Without a
        // final newline the rest becomes empty.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c".
        size_t eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(line.substr(0, eq));
        // Covers both a line without '=' and one such as " = x", whose key is empty once trimmed.
        if (key.empty()) {
            Log::Warning("settings: skipped malformed line " + std::to_string(lineNo) + " of " + std::string(origin));
            continue;
        }
        out[std::string(key)] = std::string(Trim(line.substr(eq + 1)));
    }
    return out;
}

void Settings::Load(std::string_view text, std::string_view origin) {
    // Parse may log, so it runs before the lock is taken.
    auto parsed = Parse(text, origin);
    std::lock_guard lock(s_mutex);
    for (auto& [k, v] : parsed) s_values[k] = v;
}

void Settings::Set(std::string key, std::string value) {
    std::lock_guard lock(s_mutex);
    s_values[std::move(key)] = std::move(value);
}

void Settings::Clear() {
    std::lock_guard lock(s_mutex);
    s_values.clear();
}

std::optional<std::string> Settings::Find(std::string_view key) {
    std::lock_guard lock(s_mutex);
    auto it = s_values.find(key);
    if (it == s_values.end()) return std::nullopt;
    return it->second;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    auto v = Find(key);
    return v ? *v : std::string(fallback);
}

int64_t Settings::GetInt(std::string_view key, int64_t fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    int64_t out = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // from_chars stops at the first character that does not fit, so "12abc" yields 12 without an
    // error. Comparing the end pointer rejects it, as well as "1.5".
    if (ec != std::errc() || p != v->data() + v->size()) {
        Log::Warning("settings: " + std::string(key) + " is not an integer; using the default");
        return fallback;
    }
    return out;
}

double Settings::GetDouble(std::string_view key, double fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    double out = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || p != v->data() + v->size()) {
        Log::Warning("settings: " + std::string(key) + " is not a number; using the default");
        return fallback;
    }
    return out;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    // The spellings are matched exactly, so "True" is not recognised and falls back.
    if (*v == "1" || *v == "true" || *v == "yes" || *v == "on") return true;
    if (*v == "0" || *v == "false" || *v == "no" || *v == "off") return false;
    Log::Warning("settings: " + std::string(key) + " is not a flag; using the default");
    return fallback;
}

std::vector<std::string> Settings::Keys() {
    std::lock_guard lock(s_mutex);
    std::vector<std::string> keys;
    for (auto& [k, v] : s_values) keys.push_back(k);
    return keys;
}

}  // namespace Platform
