/*
 * Fetches the shared material names through ConfigOrDefaults, outside the header.
 */
#include "game/core/factory_material.h"

#include "game/core/config_asset.h"

namespace Game {

const FactoryMaterial& FactoryMaterial::Get() { return ConfigOrDefaults<FactoryMaterial>(); }

}  // namespace Game
