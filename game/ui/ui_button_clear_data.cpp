/*
 * A click wipes the saved data first and then asks the running application to quit; with no
 * current application only the wipe happens.
 */
#include "game/ui/ui_button_clear_data.h"

#include "engine/core/application.h"
#include "framework/persistence/z_data_helper.h"
#include "platform/core/log.h"

namespace Game {

void UIButtonClearData::Button_OnClick() {
    Platform::Log::Info("UIButtonClearData: deleting every saved data block and quitting");
    Zintra::Framework::ZDataHelper::DeleteAll();
    if (Engine::Application* app = Engine::Application::Current()) app->RequestQuit();
}

}  // namespace Game
