/*
 * Fetches the gacha tuning through ConfigOrDefaults, keeping config_asset.h out of the header.
 */
#include "game/core/factory_gacha.h"

#include "game/core/config_asset.h"

namespace Game {

const FactoryGacha& FactoryGacha::Get() { return ConfigOrDefaults<FactoryGacha>(); }

}  // namespace Game
