/*
 * Translates logger calls into analytics events. Both entry points send their parameters through
 * ToParameters, which pairs the keys with their values and converts each value to a type the
 * service takes.
 */
#include "sdk/remoteconfig/firebase_logger.h"

#include "platform/analytics/analytics.h"

namespace Zintra::Sdk {
namespace {

// Tries the stored types one after another; a 32-bit 7 goes out as a 64-bit 7, and whatever
// matches none of the five falls through to its text.
Platform::AnalyticsValue ToAnalytics(const LogValue& value) {
    if (auto v = value.Get<std::string>()) return *v;
    if (auto v = value.Get<int32_t>()) return int64_t{*v};
    if (auto v = value.Get<int64_t>()) return *v;
    if (auto v = value.Get<float>()) return static_cast<double>(*v);
    if (auto v = value.Get<double>()) return *v;
    return value.ToText();
}

Platform::AnalyticsParameters ToParameters(const KeyValues& keyValues) {
    Platform::AnalyticsParameters out;
    for (auto& [key, value] : PairKeyValues(keyValues)) out.push_back({key, ToAnalytics(value)});
    return out;
}

}  // namespace

void FirebaseLogger::Log(std::string_view eventName, const KeyValues& parameters) {
    Platform::Analytics::Main().LogEvent(eventName, ToParameters(parameters));
}

void FirebaseLogger::LogAdRevenue(std::string_view source, double revenue, std::string_view currencyCode,
                                  const KeyValues& otherParameters) {
    Platform::AnalyticsParameters params{{"ad_platform", std::string(source)}, {"value", revenue}, {"currency", std::string(currencyCode)}};
    // The caller's parameters follow the three fixed ones, with no check for equal keys.
    for (auto& p : ToParameters(otherParameters)) params.push_back(std::move(p));
    Platform::Analytics::Main().LogEvent("ad_impression", params);
}

}  // namespace Zintra::Sdk
