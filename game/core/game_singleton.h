#pragma once
// The game scene's one process-wide object, without behaviour of its own: a place for the
// game's scene-wide components. A SceneSingleton that belongs to the game scene (it is not kept
// across scene changes): instance() finds the one the scene holds, or makes one. Main thread only.
#include "framework/singletons/scene_singleton.h"

namespace Game {

class GameSingleton final : public Zintra::Framework::SceneSingleton<GameSingleton> {
protected:
    bool _dontDestroyOnLoad() const override { return false; }
};

}  // namespace Game
