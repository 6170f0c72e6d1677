#pragma once
// Hosts routines and delayed calls that belong to no screen, so they survive scene changes.
#include <functional>

#include "engine/core/routine.h"
#include "framework/singletons/scene_singleton.h"

namespace Zintra::Framework {

class GlobalRoutineHost final : public SceneSingleton<GlobalRoutineHost> {
public:
    // Waits for `instruction`, then calls `callback`.
    Engine::RoutineHandle StartInstruction(Engine::WaitFor instruction, std::function<void()> callback);
    Engine::RoutineHandle RunActionAfterInstruction(Engine::WaitFor instruction, std::function<void()> callback) {
        return StartInstruction(std::move(instruction), std::move(callback));
    }
};

// Delayed actions from anywhere, run on the GlobalRoutineHost (created on first use). After
// the application quit they do nothing and answer an empty handle.
class RoutineUtility {
public:
    static Engine::RoutineHandle Start(Engine::Routine routine);
    static void Stop(Engine::RoutineHandle handle);
    static Engine::RoutineHandle WaitForEndOfFrame(std::function<void()> action);
    static Engine::RoutineHandle WaitForFixedUpdate(std::function<void()> action);
    // Game time: never fires while the time scale is 0.
    static Engine::RoutineHandle WaitForSeconds(float seconds, std::function<void()> action);
    static Engine::RoutineHandle WaitForSecondsRealtime(float seconds, std::function<void()> action);
    // A game-time delay drawn uniformly from [min, max].
    static Engine::RoutineHandle WaitForSecondsWithRandomInterval(float min, float max, std::function<void()> action);
};

}  // namespace Zintra::Framework
