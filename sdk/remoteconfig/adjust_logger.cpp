/*
 * Passes game events and advert revenue on to the attribution service. The placed component's
 * token map decides which events go out, and the extra parameters of both calls are dropped.
 */
#include "sdk/remoteconfig/adjust_logger.h"

#include "platform/attribution/attribution.h"

namespace Zintra::Sdk {

AdjustLogger* AdjustLogger::Instance() { return s_instance.Get(); }

void AdjustLogger::Log(std::string_view eventName, const KeyValues&) {
    auto it = _eventToTokens.find(eventName);
    // An entry with an empty token counts as no token.
    if (it == _eventToTokens.end() || it->second.empty()) return;
    Platform::Attribution::Main().TrackEvent(it->second);
}

void AdjustLogger::LogAdRevenue(std::string_view source, double revenue, std::string_view currencyCode, const KeyValues&) {
    Platform::AttributionAdRevenue record;
    record.source = std::string(source);
    record.revenue = revenue;
    record.currency = std::string(currencyCode);
    Platform::Attribution::Main().TrackAdRevenue(record);
}

}  // namespace Zintra::Sdk
