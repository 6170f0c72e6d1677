#include "game/ui/save_failure_notice.h"

#include "engine/core/event.h"
#include "framework/persistence/z_data_block.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_notification_text.h"

namespace Game {
namespace {
bool s_shown = false;
Engine::Connection s_subscription;   // for the rest of the run; installing again replaces it

void OnSaveFailed() {
    if (s_shown) return;
    LocalizationManager* texts = LocalizationManager::instance();
    if (!texts) return;   // no game screen yet: the next failure tries again
    if (UINotificationText::Push(texts->strProgressNotSaved())) s_shown = true;
}
}  // namespace

void SaveFailureNotice::Install() {
    s_subscription = Zintra::Framework::ZDataBlocks::eventSaveFailed.Connect(Engine::Delegate<>::FromFunction<&OnSaveFailed>());
}

bool SaveFailureNotice::shown() { return s_shown; }

void SaveFailureNotice::ResetForTests() { s_shown = false; }

}  // namespace Game
