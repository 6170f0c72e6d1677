#pragma once
// Base of most framework components: its own object and transform, looked up once.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Zintra::Framework {

class CachedComponent : public Engine::Component {
public:
    CachedComponent() = default;
    // A copy (a cloned object) looks up its own object, not the original's.
    CachedComponent(const CachedComponent& other) : Engine::Component(other) {}

    Engine::GameObject& gameObjectCached() {
        if (!_gameObjectCached) _gameObjectCached = &gameObject();
        return *_gameObjectCached;
    }
    Engine::Transform& transformCached() {
        if (!_transformCached) _transformCached = &transform();
        return *_transformCached;
    }

private:
    Engine::GameObject* _gameObjectCached = nullptr;   // same object for the component's life
    Engine::Transform* _transformCached = nullptr;
};

}  // namespace Zintra::Framework
