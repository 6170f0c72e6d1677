/*
 * Changes scenes by name and remembers the current and the previous one. Both loading paths hand
 * their operation to the WaitForLoad routine, which polls it at fixed steps; only ChangeScene asks
 * it to clear the flag.
 */
#include "framework/scenes/common_scene_manager.h"

#include "engine/core/game_object.h"

namespace Zintra::Framework::Common {

void SceneManager::Awake() {
    BaseInstance<SceneManager>::Awake();
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void SceneManager::ChangeScene(std::string scene) {
    _isChangeScene = true;
    _oldScene = _currentScene;
    _currentScene = std::move(scene);
    StartRoutine(WaitForLoad(Engine::SceneManager::LoadSceneAsync(_currentScene), true));
}

void SceneManager::BackScene() {
    // After going from A to B, a first call returns to A and a second one to B, because
    // ChangeScene swaps the two names.
    if (_oldScene == _currentScene) _oldScene = SPLASH;
    ChangeScene(_oldScene);
}

void SceneManager::ReloadScene() { StartRoutine(WaitForLoad(Engine::SceneManager::LoadSceneAsync(_currentScene), false)); }

Engine::Routine SceneManager::WaitForLoad(std::shared_ptr<Engine::AsyncOperation> operation, bool clearsFlag) {
    do {
        co_await Engine::FixedStep();
    } while (!operation->isDone());   // a failed load is done at once (and logged), with progress below 1
    if (clearsFlag) _isChangeScene = false;
}

}  // namespace Zintra::Framework::Common
