/*
 * Runs delayed callbacks as routines on one host component that outlives scene changes. Each timed
 * helper wraps its action in a coroutine that awaits a single engine instruction, and Start hands
 * it to the host. When there is no host, Start returns an empty handle and the action never runs.
 */
#include "framework/singletons/global_routine_host.h"

#include "engine/core/random.h"

namespace Zintra::Framework {
namespace {
// Both parameters are taken by value because the coroutine outlives the call that started it, and
// references could dangle by the time it resumes.
Engine::Routine WaitThenCall(Engine::WaitFor instruction, std::function<void()> callback) {
    co_await instruction;
    if (callback) callback();
}
}  // namespace

Engine::RoutineHandle GlobalRoutineHost::StartInstruction(Engine::WaitFor instruction, std::function<void()> callback) {
    return StartRoutine(WaitThenCall(std::move(instruction), std::move(callback)));
}

Engine::RoutineHandle RoutineUtility::Start(Engine::Routine routine) {
    GlobalRoutineHost* host = GlobalRoutineHost::instance();
    return host ? host->StartRoutine(std::move(routine)) : Engine::RoutineHandle{};
}

void RoutineUtility::Stop(Engine::RoutineHandle handle) {
    // Checked first because instance() could otherwise create a new host merely to stop a handle
    // the old one issued.
    if (GlobalRoutineHost::isDestroyed() || GlobalRoutineHost::applicationIsQuitting()) return;
    if (GlobalRoutineHost* host = GlobalRoutineHost::instance()) host->StopRoutine(handle);
}

Engine::RoutineHandle RoutineUtility::WaitForEndOfFrame(std::function<void()> action) {
    return Start(WaitThenCall(Engine::EndOfFrame(), std::move(action)));
}

Engine::RoutineHandle RoutineUtility::WaitForFixedUpdate(std::function<void()> action) {
    return Start(WaitThenCall(Engine::FixedStep(), std::move(action)));
}

Engine::RoutineHandle RoutineUtility::WaitForSeconds(float seconds, std::function<void()> action) {
    return Start(WaitThenCall(Engine::Seconds(seconds), std::move(action)));
}

Engine::RoutineHandle RoutineUtility::WaitForSecondsRealtime(float seconds, std::function<void()> action) {
    return Start(WaitThenCall(Engine::RealSeconds(seconds), std::move(action)));
}

Engine::RoutineHandle RoutineUtility::WaitForSecondsWithRandomInterval(float min, float max, std::function<void()> action) {
    return WaitForSeconds(Engine::Random::Range(min, max), std::move(action));
}

}  // namespace Zintra::Framework
