#pragma once
// An ILogger that sends the events it has a token for to the attribution service (events
// without a token are skipped) and advert revenue as attribution revenue. Main thread only.
#include <map>
#include <string>

#include "sdk/remoteconfig/zintra_logger.h"

namespace Zintra::Sdk {

class AdjustLogger final : public Engine::Component, public ILogger {
public:
    static AdjustLogger* Instance();

    // Event name -> attribution event token; authored when the logger is placed.
    std::map<std::string, std::string, std::less<>>& eventToTokens() { return _eventToTokens; }

    void Log(std::string_view eventName, const KeyValues& parameters) override;
    void LogAdRevenue(std::string_view source, double revenue, std::string_view currencyCode,
                      const KeyValues& otherParameters) override;

protected:
    void Awake() override { s_instance = this; }
    void OnDestroy() override {
        if (s_instance.Get() == this) s_instance.Reset();
    }

private:
    std::map<std::string, std::string, std::less<>> _eventToTokens;
    static inline Engine::Ref<AdjustLogger> s_instance;
};

}  // namespace Zintra::Sdk
