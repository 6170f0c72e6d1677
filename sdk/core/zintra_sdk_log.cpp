/*
 * Keeps a single marker object alive across scene loads: Awake claims the shared reference or
 * destroys its own object, and OnDestroy clears the reference for its holder alone.
 */
#include "sdk/core/zintra_sdk_log.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Zintra::Sdk {

ZintraSdkLog* ZintraSdkLog::INSTANCE() { return s_instance.Get(); }

void ZintraSdkLog::Awake() {
    if (ZintraSdkLog* existing = s_instance.Get(); existing && existing != this) {
        Engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void ZintraSdkLog::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

}  // namespace Zintra::Sdk
