#pragma once
// The common library's scene manager, Zintra::Framework::Common::SceneManager (a sub-namespace,
// so it does not clash with Engine::SceneManager). No part of the game uses it; it is kept for
// screens written against it. INSTANCE() makes it on first use; it survives scene changes.
//
//   ChangeScene(s)  isChangeScene = true, oldScene = currentScene, currentScene = s, then loads s
//                   asynchronously as the only scene; isChangeScene turns false at the first
//                   fixed step after the load is done (so not while the time scale is 0)
//   BackScene()     ChangeScene(oldScene); "Splash" when oldScene equals currentScene
//   ReloadScene()   loads currentScene again, leaving the names and the flag alone
// Scene names are Engine::SceneManager registrations. Main thread only.
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "framework/singletons/base_instance.h"

namespace Zintra::Framework::Common {

class SceneManager final : public BaseInstance<SceneManager> {
public:
    static inline const std::string SPLASH = "Splash";

    const std::string& oldScene() const { return _oldScene; }
    const std::string& currentScene() const { return _currentScene; }
    bool isChangeScene() const { return _isChangeScene; }

    void ChangeScene(std::string scene);
    void BackScene();
    void ReloadScene();

protected:
    void Awake() override;

private:
    Engine::Routine WaitForLoad(std::shared_ptr<Engine::AsyncOperation> operation, bool clearsFlag);

    std::string _oldScene = SPLASH;
    std::string _currentScene = SPLASH;
    bool _isChangeScene = false;
};

}  // namespace Zintra::Framework::Common
