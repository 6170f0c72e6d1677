/*
 * Fetches the shared template names through ConfigOrDefaults, outside the header.
 */
#include "game/core/factory_template.h"

#include "game/core/config_asset.h"

namespace Game {

const FactoryTemplate& FactoryTemplate::Get() { return ConfigOrDefaults<FactoryTemplate>(); }

}  // namespace Game
