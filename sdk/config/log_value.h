#pragma once
// The values of the SDK's logging calls. A logging call takes a flat list in which even
// positions hold keys and odd positions hold values:
//
//   ZintraSdk::LogEvent("costume_unlock", {"item", "hat_07", "price", 120, "tags", std::vector<int>{1, 2}});
//
// A value keeps its exact type (int, float, bool, 64-bit int, double, arrays of those, text,
// arrays of text), because the event log encodes each type differently. Anything else is passed
// as its text. Value type; any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Zintra::Sdk {

class LogValue {
public:
    using Storage = std::variant<int32_t, float, bool, int64_t, double, std::vector<int32_t>, std::vector<float>,
                                 std::vector<bool>, std::vector<int64_t>, std::vector<double>, std::string,
                                 std::vector<std::string>>;

    LogValue() : _value(std::string()) {}
    LogValue(int v) : _value(int32_t{v}) {}
    LogValue(long v) : _value(int64_t{v}) {}
    LogValue(long long v) : _value(static_cast<int64_t>(v)) {}
    LogValue(float v) : _value(v) {}
    LogValue(double v) : _value(v) {}
    LogValue(bool v) : _value(v) {}
    LogValue(const char* v) : _value(std::string(v ? v : "")) {}
    LogValue(std::string v) : _value(std::move(v)) {}
    LogValue(std::string_view v) : _value(std::string(v)) {}
    LogValue(std::vector<int32_t> v) : _value(std::move(v)) {}
    LogValue(std::vector<float> v) : _value(std::move(v)) {}
    LogValue(std::vector<bool> v) : _value(std::move(v)) {}
    LogValue(std::vector<int64_t> v) : _value(std::move(v)) {}
    LogValue(std::vector<double> v) : _value(std::move(v)) {}
    LogValue(std::vector<std::string> v) : _value(std::move(v)) {}

    const Storage& value() const { return _value; }
    template <class T>
    bool Is() const { return std::holds_alternative<T>(_value); }
    template <class T>
    const T* Get() const { return std::get_if<T>(&_value); }

    // The plain text of the value: decimal numbers (floats and doubles in their shortest form
    // that reads back), "True"/"False", the text itself, array items joined by ";".
    std::string ToText() const;

    bool operator==(const LogValue&) const = default;

private:
    Storage _value;
};

using KeyValues = std::vector<LogValue>;

// Text forms shared by the loggers: shortest round-trip decimal ("1.5", "0.1", "1e+20").
std::string FloatText(float v);
std::string DoubleText(double v);
inline const char* BoolText(bool v) { return v ? "True" : "False"; }

// Turns an alternating key/value list into ordered pairs: keys become their text; a later
// duplicate key replaces the earlier value but keeps the earlier position. A last key without
// a value is dropped with a warning naming the key.
std::vector<std::pair<std::string, LogValue>> PairKeyValues(const KeyValues& keyValues);

}  // namespace Zintra::Sdk
