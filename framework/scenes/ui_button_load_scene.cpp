/*
 * Forwards a click with the stored index to the shared transition helper.
 */
#include "framework/scenes/ui_button_load_scene.h"

#include "framework/scenes/scene_loader_helper.h"

namespace Zintra::Framework {

void UIButtonLoadScene::Button_OnClick() { SceneLoaderHelper::Load(_sceneIndex); }

}  // namespace Zintra::Framework
