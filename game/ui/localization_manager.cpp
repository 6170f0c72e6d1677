/*
 * Starts the localisation service when the scene's manager wakes, and passes its language changes
 * on as the manager's own event until the manager is destroyed.
 */
#include "game/ui/localization_manager.h"

namespace Game {

void LocalizationManager::Awake() {
    SceneSingleton::Awake();
    if (instance() != this) return;   // a second manager destroys itself
    Platform::Localization& localization = Platform::Localization::Main();
    localization.Initialize();
    _localeChanged = localization.AddLocaleChanged([this](std::string_view) { eventLocaleChanged.Invoke(); });
}

void LocalizationManager::OnDestroy() {
    SceneSingleton::OnDestroy();
    _localeChanged.Reset();
}

}  // namespace Game
