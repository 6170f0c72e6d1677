/*
 * Creates the single SceneLoader on demand and passes requests to it. Load, Reload and instance go
 * through LazyInit, which returns the remembered loader or builds one from the template; existing
 * only reads the reference. A failed attempt stores nothing, so the next request tries again.
 */
#include "framework/scenes/scene_loader_helper.h"

#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "framework/scenes/scene_loader.h"
#include "framework/scenes/z_factory.h"
#include "platform/core/log.h"

namespace Zintra::Framework {

SceneLoader* SceneLoaderHelper::LazyInit() {
    if (SceneLoader* loader = _instance.Get()) return loader;
    const std::string& name = ZFactory::sceneTransitionTemplate();
    if (name.empty()) {
        Platform::Log::Warning("SceneLoaderHelper: no scene transition template is set; the request is ignored");
        return nullptr;
    }
    if (!Engine::Template::Has(name)) {
        Platform::Log::Error("SceneLoaderHelper: the scene transition template '" + name + "' is not registered");
        return nullptr;
    }
    Engine::GameObject& object = Engine::Instantiate(name, nullptr);
    SceneLoader* loader = object.GetComponentInChildren<SceneLoader>(true);
    if (!loader) {
        Platform::Log::Error("SceneLoaderHelper: the template '" + name + "' has no SceneLoader");
        // Removes the fresh instance, so repeated failed requests don't pile up useless objects.
        Engine::Destroy(object);
        return nullptr;
    }
    // Applied to the instantiated object, because the loader may sit on one of its children.
    Engine::SceneManager::DontDestroyOnLoad(object);
    _instance = loader;
    // Has to happen before the loader is handed out, as SceneLoader::Load ignores requests until
    // then.
    loader->Construct();
    return loader;
}

SceneLoader* SceneLoaderHelper::instance() { return LazyInit(); }

SceneLoader* SceneLoaderHelper::existing() { return _instance.Get(); }

void SceneLoaderHelper::Load(int sceneIndex) {
    if (SceneLoader* loader = LazyInit()) loader->Load(sceneIndex);
}

void SceneLoaderHelper::Reload() {
    if (SceneLoader* loader = LazyInit()) loader->Reload();
}

}  // namespace Zintra::Framework
