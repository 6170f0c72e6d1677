/*
 * Forwards a click to the shared helper, which drops requests during a transition.
 */
#include "framework/scenes/ui_button_reload_scene.h"

#include "framework/scenes/scene_loader_helper.h"

namespace Zintra::Framework {

void UIButtonReloadScene::Button_OnClick() { SceneLoaderHelper::Reload(); }

}  // namespace Zintra::Framework
