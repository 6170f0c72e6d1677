#pragma once
// A fan-out logging interface: ZintraLogger sends each event to every ILogger it holds (the
// ILogger components on its own object, plus those added). Nothing in the game calls it; it is
// part of the SDK's offer.
//
//  [x] named events with alternating key/value parameters; advert revenue
//  [ ] the third logger operation of the common library (unused)
//
// Main thread only.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sdk/config/log_value.h"

namespace Zintra::Sdk {

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(std::string_view eventName, const KeyValues& parameters) = 0;
    virtual void LogAdRevenue(std::string_view source, double revenue, std::string_view currencyCode,
                              const KeyValues& otherParameters) = 0;
};

class ZintraLogger final : public Engine::Component {
public:
    // The live logger, or nullptr.
    static ZintraLogger* Instance();

    // Appends one more logger; it must outlive this object (or be removed by destroying both).
    void AddLogger(ILogger& logger) { _loggers.push_back(&logger); }
    const std::vector<ILogger*>& loggers() const { return _loggers; }

    // Logs "ZintraLogger: eventName=<name>, params=<parameters as JSON>", then forwards in order.
    void Log(std::string_view eventName, const KeyValues& parameters);
    void LogAdRevenue(std::string_view source, double revenue, std::string_view currencyCode, const KeyValues& otherParameters);

protected:
    // Becomes Instance(), survives scene changes, collects the ILogger components of its object.
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<ILogger*> _loggers;   // non-owning
    static inline Engine::Ref<ZintraLogger> s_instance;
};

// Key/value parameters as one JSON array (numbers, flags, text, arrays as themselves).
std::string KeyValuesJson(const KeyValues& values);

}  // namespace Zintra::Sdk
