/*
 * Fetches the shared sprite names and picks avatars by clamped index.
 */
#include "game/core/factory_sprite.h"

#include "engine/core/list_utils.h"
#include "game/core/config_asset.h"

namespace Game {

const FactorySprite& FactorySprite::Get() { return ConfigOrDefaults<FactorySprite>(); }

const std::string& FactorySprite::GetAvatar(long index) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string s_none;
    const auto& avatars = Get()._avatars;
    return avatars.empty() ? s_none : Engine::GetClamped(avatars, index);
}

}  // namespace Game
