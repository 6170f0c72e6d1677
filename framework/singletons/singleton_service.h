#pragma once
// The parent object "Singletons" of every scene singleton; it survives scene changes.
#include "engine/core/game_object.h"

namespace Zintra::Framework {

class SingletonService {
public:
    // Creates the object on first use (in the persistent scene).
    static Engine::Transform& parent();
    static Engine::GameObject& parentObject();
};

}  // namespace Zintra::Framework
