#pragma once
// The read path shared by the game's configuration assets (ConfigFactory, FactoryGacha, …).
//
// ConfigOrDefaults<T>() answers T's asset (assets/config/<T>.json, loaded by AssetSingleton on
// the first read and kept for the run) or, when it is missing or was refused as malformed, one
// object with the defaults T sets itself. The fallback is logged once per class and run; the
// refusal itself was already logged by AssetSingleton. The answer stays valid for the run (a
// test's SetInstanceForTests or ResetForTests ends it). Main thread only.
#include <string>

#include "engine/core/type_name.h"
#include "platform/core/log.h"

namespace Game {

template <class T>
const T& ConfigOrDefaults() {
    if (const T* asset = T::instance()) return *asset;
    static const T s_defaults;
    static bool s_warned = false;
    if (!s_warned) {
        s_warned = true;
        Platform::Log::Warning("config/" + std::string(Engine::ShortTypeName<T>()) +
                               " is missing or unreadable; its built-in defaults are used");
    }
    return s_defaults;
}

}  // namespace Game
