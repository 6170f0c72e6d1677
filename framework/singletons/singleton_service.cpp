/*
 * Finds or creates one root object in the persistent scene and remembers it between calls.
 */
#include "framework/singletons/singleton_service.h"

#include "engine/core/scene.h"

namespace Zintra::Framework {
namespace {
Engine::Ref<Engine::GameObject> s_servicesObject;
}

Engine::GameObject& SingletonService::parentObject() {
    // A null reference, as before the first call, leads to a new root.
    if (Engine::GameObject* go = s_servicesObject.Get()) return *go;
    Engine::GameObject& go = Engine::SceneManager::PersistentScene().CreateRoot("Singletons");
    s_servicesObject = go;
    return go;
}

Engine::Transform& SingletonService::parent() { return parentObject().transform(); }

}  // namespace Zintra::Framework
