#pragma once
// The SDK's scene switcher (a component of the splash scene; named so it is not confused with
// Engine::SceneManager). It remembers the scene before the current one for BackScene.
// It lives and dies with the splash scene. Main thread only.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Zintra::Sdk {

class SdkSceneManager final : public Engine::Component {
public:
    // The live instance, or nullptr.
    static SdkSceneManager* INSTANCE();

    const std::string& oldScene() const { return _oldScene; }
    const std::string& currentScene() const { return _currentScene; }
    bool isChangeScene() const { return _isChangeScene; }

    // Loads `scene` asynchronously as the only scene; isChangeScene() is true until the load
    // reports done (checked after every fixed step).
    void ChangeScene(std::string scene);
    // ChangeScene(oldScene), with "Splash" when old and current are the same.
    void BackScene();
    // Loads currentScene again, leaving the names and isChangeScene() alone.
    void ReloadScene();

    void WriteState(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Load(std::string scene, bool tracked);

    std::string _oldScene = "Splash";
    std::string _currentScene = "Splash";
    bool _isChangeScene = false;
    static inline Engine::Ref<SdkSceneManager> s_instance;
};

}  // namespace Zintra::Sdk
