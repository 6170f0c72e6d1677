#pragma once
// An ILogger that sends events to the analytics service: text values as text, integer values
// as 64-bit integers, float and double values as doubles; flags and arrays as their text.
// Advert revenue becomes an "ad_impression" event. Main thread only.
#include "sdk/remoteconfig/zintra_logger.h"

namespace Zintra::Sdk {

class FirebaseLogger final : public Engine::Component, public ILogger {
public:
    void Log(std::string_view eventName, const KeyValues& parameters) override;
    void LogAdRevenue(std::string_view source, double revenue, std::string_view currencyCode,
                      const KeyValues& otherParameters) override;
};

}  // namespace Zintra::Sdk
