/*
 * Keeps one process-wide table of settings as text and converts a value only when it is read. Load
 * and Set fill the table; the typed getters copy the text out through Find, parse it and return
 * the caller's fallback when the key is missing or the value is unfit. An unfit value is logged
 * once per key, until that key is loaded or set again. One mutex guards the table and the record
 * of reported keys.
 */
#include "platform/core/settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <type_traits>
#include <mutex>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace Platform {
namespace {
// Not recursive, so no function may call another that locks while holding it: a getter's Find has
// let go before Rejected locks again.
std::mutex s_mutex;
// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::string, std::less<>> s_values;
std::set<std::string, std::less<>> s_warned;   // keys whose bad value was reported

}  // namespace

// Splits each line at its first '=', so "a = b=c" gives key "a" and value "b=c", and "a =" gives
// an empty value. A later line with the same key replaces the earlier one. Shared state is left
// alone, so no lock is needed.
std::map<std::string, std::string> Settings::Parse(std::string_view text, std::string_view origin) {
    std::map<std::string, std::string> out;
    size_t lineNo = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves nothing behind, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        size_t eq = line.find('=');
        // Both a line without '=' and one like "=x" end up with an empty key and are skipped
        // below; past that check, eq is a real position.
        std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(line.substr(0, eq));
        if (key.empty()) {
            Log::Warning("settings: skipped malformed line " + std::to_string(lineNo) + " of " + std::string(origin));
            continue;
        }
        out[std::string(key)] = std::string(Trim(line.substr(eq + 1)));
    }
    return out;
}

void Settings::Load(std::string_view text, std::string_view origin) {
    auto parsed = Parse(text, origin);
    // Taken after parsing, which may log, and held for the whole merge, so a reader on another
    // thread never finds the load half done. Keys the text doesn't name keep their values.
    std::lock_guard lock(s_mutex);
    for (auto& [k, v] : parsed) {
        s_warned.erase(k);
        s_values[k] = v;
    }
}

void Settings::Set(std::string key, std::string value) {
    std::lock_guard lock(s_mutex);
    // Forgetting the old report lets a new bad value be logged. This has to come before the key is
    // moved from below.
    if (auto it = s_warned.find(key); it != s_warned.end()) s_warned.erase(it);
    s_values[std::move(key)] = std::move(value);
}

void Settings::Clear() {
    std::lock_guard lock(s_mutex);
    s_values.clear();
    s_warned.clear();
}

// Answers a copy, since a reference into the table could be changed by another thread once the
// lock is released.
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

namespace {
template <class T>
std::string Shown(T v) {
    // Tested first, because to_string would show a flag as 1 or 0.
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        std::ostringstream out;
        // Fifteen digits show 0.1 as 0.1, where 17 would give 0.10000000000000001 and the default
        // of six would round 1234567.5 to 1.23457e+06.
        out.precision(15);
        out << v;
        return out.str();
    } else {
        return std::to_string(v);
    }
}

// One warning per key: a setting read every frame must not fill the log.
template <class T>
T Rejected(std::string_view key, std::string_view expected, T fallback) {
    {
        std::lock_guard lock(s_mutex);
        // The insertion fails when the key was already reported. The lock ends with this block, so
        // the log and its sink run without it and may read settings themselves.
        if (!s_warned.emplace(key).second) return fallback;
    }
    Log::Warning("settings: " + std::string(key) + " is not " + std::string(expected) + "; using the default " + Shown(fallback));
    return fallback;
}

// Leaves `out` as it was when the text is not a number of type T.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
    const std::optional<T> value = ParseNumber<T>(text);
    if (value) out = *value;
    return value.has_value();
}
}  // namespace

int64_t Settings::GetInt(std::string_view key, int64_t fallback) {
    // The full range of the type, so only text that doesn't parse can be rejected.
    return GetInt(key, fallback, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

int64_t Settings::GetInt(std::string_view key, int64_t fallback, int64_t min, int64_t max) {
    auto v = Find(key);
    if (!v) return fallback;
    int64_t out = 0;
    if (!ReadNumber(*v, out)) return Rejected(key, "an integer", fallback);
    // Both bounds are allowed values. With 1 to 10, 10 is taken and 11 gives the fallback, not 10;
    // the fallback itself is not held to the range.
    if (out < min || out > max) return Rejected(key, "an integer from " + Shown(min) + " to " + Shown(max), fallback);
    return out;
}

double Settings::GetDouble(std::string_view key, double fallback) {
    // The lower bound is the negated maximum because min() of a double is the smallest positive
    // normal value. Infinities fall outside these bounds.
    return GetDouble(key, fallback, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

double Settings::GetDouble(std::string_view key, double fallback, double min, double max) {
    auto v = Find(key);
    if (!v) return fallback;
    double out = 0;
    if (!ReadNumber(*v, out)) return Rejected(key, "a number", fallback);
    if (out < min || out > max) return Rejected(key, "a number from " + Shown(min) + " to " + Shown(max), fallback);
    return out;
}

double Settings::GetSeconds(std::string_view key, double fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    double out = 0;
    // Zero is accepted, and there is no upper bound.
    if (!ReadNumber(*v, out) || out < 0) return Rejected(key, "a number of seconds >= 0", fallback);
    return out;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    // The match is exact, so "True" or "ON" counts as unfit and gives the fallback with a warning.
    if (*v == "1" || *v == "true" || *v == "yes" || *v == "on") return true;
    if (*v == "0" || *v == "false" || *v == "no" || *v == "off") return false;
    return Rejected(key, "a flag (true or false)", fallback);
}

std::vector<std::string> Settings::Keys() {
    std::lock_guard lock(s_mutex);
    std::vector<std::string> keys;
    // The keys come out sorted, as the map holds them.
    for (auto& [k, v] : s_values) keys.push_back(k);
    return keys;
}

}  // namespace Platform
