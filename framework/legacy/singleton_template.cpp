/*
 * Searches the loaded scenes for an object by name, testing a parent before its children and
 * stopping at the first match.
 */
#include "framework/legacy/singleton_template.h"

namespace Zintra::Framework::Detail {

namespace {
Engine::GameObject* FindIn(Engine::GameObject& object, std::string_view name) {
    // Returning here skips the children too, so a match below an object awaiting destruction is
    // not handed out.
    if (!object.activeInHierarchy() || object.isDestroyRequested()) return nullptr;
    if (object.name() == name) return &object;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (Engine::GameObject* found = FindIn(object.child(i), name)) return found;
    return nullptr;
}
}  // namespace

Engine::GameObject* FindObjectNamed(std::string_view name) {
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes())
        for (size_t i = 0; i < scene->rootCount(); ++i)
            if (Engine::GameObject* found = FindIn(scene->root(i), name)) return found;
    return nullptr;
}

}  // namespace Zintra::Framework::Detail
