/*
 * A scene change runs as a routine that polls an asynchronous load once per fixed step, while the
 * remembered names switch at once, before the load has finished.
 */
#include "sdk/core/sdk_scene_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace Zintra::Sdk {

SdkSceneManager* SdkSceneManager::INSTANCE() { return s_instance.Get(); }

void SdkSceneManager::Awake() { s_instance = this; }

void SdkSceneManager::OnDestroy() {
    // Only the registered instance clears the pointer, so an older component destroyed after a
    // newer one awoke does not unregister its successor.
    if (s_instance.Get() == this) s_instance.Reset();
}

void SdkSceneManager::ChangeScene(std::string scene) {
    _isChangeScene = true;
    _oldScene = _currentScene;
    _currentScene = scene;
    StartRoutine(Load(std::move(scene), true));
}

void SdkSceneManager::BackScene() {
    // The names are equal after a change to the scene already current: ChangeScene("Game") while
    // in "Game" leaves both as "Game".
    if (_oldScene == _currentScene) _oldScene = "Splash";
    ChangeScene(_oldScene);
}

void SdkSceneManager::ReloadScene() { StartRoutine(Load(_currentScene, false)); }

Engine::Routine SdkSceneManager::Load(std::string scene, bool tracked) {
    std::shared_ptr<Engine::AsyncOperation> op = Engine::SceneManager::LoadSceneAsync(scene);
    while (!(op->isDone() && op->progress() >= 1)) co_await Engine::FixedStep();
    if (tracked) _isChangeScene = false;
}

void SdkSceneManager::WriteState(nlohmann::json& out) const {
    out["oldScene"] = _oldScene;
    out["currentScene"] = _currentScene;
    out["isChangeScene"] = _isChangeScene;
}

}  // namespace Zintra::Sdk
