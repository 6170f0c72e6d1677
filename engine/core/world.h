#pragma once
// The engine's lifecycle driver: awakening, enabling and disabling components as objects enter
// loaded scenes and change activity, the per-frame calls over every live component, the
// pending Start calls and the deferred destructions. Used by GameObject, SceneManager and the
// frame loop; not by game code. Main thread only.
#include <vector>

#include "engine/core/game_object.h"

namespace Engine {

class World {
public:
    // Recomputes activity of `object`'s subtree and runs the lifecycle calls that are due.
    static void Refresh(GameObject& object);
    static void RefreshComponent(Component& component);

    static void RunPendingStarts();
    static void FixedUpdate();
    static void Update();
    static void LateUpdate();
    static void ApplicationPause(bool paused);
    static void ApplicationFocus(bool hasFocus);
    static void ApplicationQuit();

    static void RequestDestroy(Object& object);
    // DestroyDeferral's scope (see Destroy in game_object.h).
    static void OpenDeferral() { ++s_deferDepth; }
    static void CloseDeferral();
    static void ProcessDestroys();
    static void TearDown(GameObject& object);      // OnDisable/OnDestroy of the subtree
    static void TearDown(Component& component);

    static bool frameRunning() { return s_frameRunning; }
    static void setFrameRunning(bool running) { s_frameRunning = running; }

private:
    template <class F>
    static void ForEachLive(F&& f);
    static inline bool s_frameRunning = false;
    static inline int s_deferDepth = 0;
};

}  // namespace Engine
