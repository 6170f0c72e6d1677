#pragma once
// The version line of the settings screen, "Version 1.1": the localised version text filled
// with the application's version (Zintra::Sdk::AppUtils::versionText). Written when the
// component wakes and again after every language switch; it stops listening when destroyed.
// Main thread only.
#include "engine/core/object.h"
#include "game/ui/ui_text_base.h"

namespace Game {

class LocalizationManager;

class UITextVersion final : public UITextBase {
public:
    // Writes the text in the current language now.
    void Refresh();

protected:
    void Awake() override;

private:
    Engine::Ref<LocalizationManager> _manager;
};

}  // namespace Game
