/*
 * Passes events and advert revenue to a list of loggers in list order. Awake assigns that list
 * anew, so AddLogger has to come after it for the added entry to stay.
 */
#include "sdk/remoteconfig/zintra_logger.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "platform/core/log.h"

namespace Zintra::Sdk {

std::string KeyValuesJson(const KeyValues& values) {
    nlohmann::json out = nlohmann::json::array();
    // Visiting pushes the held type itself, so a number stays a number: the pair level, 3 becomes
    // ["level",3].
    for (const LogValue& v : values) std::visit([&](const auto& x) { out.push_back(x); }, v.value());
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ZintraLogger* ZintraLogger::Instance() { return s_instance.Get(); }

void ZintraLogger::Awake() {
    s_instance = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    _loggers = gameObject().GetComponents<ILogger>();
}

void ZintraLogger::OnDestroy() {
    // Clears the reference only if it still points here, so destroying an older logger does not
    // unset one whose Awake ran later.
    if (s_instance.Get() == this) s_instance.Reset();
}

void ZintraLogger::Log(std::string_view eventName, const KeyValues& parameters) {
    Platform::Log::Debug("ZintraLogger: eventName=" + std::string(eventName) + ", params=" + KeyValuesJson(parameters));
    for (ILogger* logger : _loggers) logger->Log(eventName, parameters);
}

void ZintraLogger::LogAdRevenue(std::string_view source, double revenue, std::string_view currencyCode,
                                const KeyValues& otherParameters) {
    for (ILogger* logger : _loggers) logger->LogAdRevenue(source, revenue, currencyCode, otherParameters);
}

}  // namespace Zintra::Sdk
