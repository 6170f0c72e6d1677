#include "game/core/factory_gacha.h"

#include "platform/core/log.h"

namespace Game {

const FactoryGacha& FactoryGacha::config() {
    if (const FactoryGacha* asset = instance()) return *asset;
    static const FactoryGacha s_defaults;
    static bool s_warned = false;
    if (!s_warned) {
        s_warned = true;
        Platform::Log::Warning("config/FactoryGacha is missing or unreadable; the gacha values are 0");
    }
    return s_defaults;
}

}  // namespace Game
