/*
 * Writes the application version through the localisation manager's text and listens for language
 * changes to write it again.
 */
#include "game/ui/ui_text_version.h"

#include "game/ui/localization_manager.h"
#include "sdk/config/app_utils.h"

namespace Game {

void UITextVersion::Awake() {
    _manager = LocalizationManager::instance();
    if (LocalizationManager* manager = _manager.Get())
        Hold(manager->eventLocaleChanged.Connect(Engine::Delegate<>::From<&UITextVersion::Refresh>(*this)));
    Refresh();
}

void UITextVersion::Refresh() {
    const std::string version = Zintra::Sdk::AppUtils::versionText();
    // Without a live manager the bare version is shown, so the line is not left empty.
    if (LocalizationManager* manager = _manager.Get()) SetText(manager->VersionText(version));
    else SetText(version);
}

}  // namespace Game
