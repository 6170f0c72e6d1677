#pragma once
// Forwards scene-change requests to the one SceneLoader, making it on first use from the
// template named by ZFactory::sceneTransitionTemplate() (kept across scene changes). Without a
// template (or when it carries no SceneLoader) requests are ignored with a log line.
// Main thread only.
#include "engine/core/object.h"

namespace Zintra::Framework {

class SceneLoader;

class SceneLoaderHelper {
public:
    static void Load(int sceneIndex);
    static void Reload();
    // The loader, made when needed; nullptr when none can be made.
    static SceneLoader* instance();
    // The loader if it exists already, without making it.
    static SceneLoader* existing();

private:
    static SceneLoader* LazyInit();
    static inline Engine::Ref<SceneLoader> _instance;
};

}  // namespace Zintra::Framework
