#pragma once
// The process-wide owner of every tween. The frame loop advances it once per update type;
// tests and tools may call Update directly with explicit deltas.
//
// After InstallFrameHooks() the application's frame advances Normal tweens after the
// components' Update (eventAfterUpdate), Late tweens after LateUpdate (eventAfterLateUpdate) and
// Fixed tweens at every fixed step (eventAfterFixedUpdate, with Time::fixedDeltaTime as the game
// delta and the matching real time as the unscaled one). Manual tweens move only through
// ManualUpdate.
//
// Tweens live in contiguous, reused slots; an update allocates nothing and calls nothing per
// tween but its ease (and its setter, for getter/setter tweens; its callbacks, when it has any).
// Order among the tweens of one update is unspecified.
//
// Main thread only.
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Engine {

class TweenManager {
public:
    // Advances every playing tween of `type` by `deltaTime` (game time) or, for tweens with
    // independent update, `unscaledDeltaTime` (real time). Seconds; negative counts as 0.
    static void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);
    static void ManualUpdate(float deltaTime, float unscaledDeltaTime) { Update(UpdateType::Manual, deltaTime, unscaledDeltaTime); }

    // Subscribes the updates to the application's frame events. Idempotent.
    static void InstallFrameHooks();
    static void RemoveFrameHooks();

    // Kills the tweens tagged with `target` (SetTarget), outside sequences; with `complete`
    // each first jumps to its end. Answers how many were killed.
    static int KillTweensOf(const void* target, bool complete = false);
    // Kills every tween outside sequences (and with them those inside).
    static int KillAll(bool complete = false);
    // Any live tween tagged with `target` that is playing.
    static bool IsTweening(const void* target);
    // Live tweens, nested ones included.
    static int ActiveCount();

    // Settings given to tweens when they are created.
    static Ease defaultEase();
    static void setDefaultEase(Ease ease);
    static bool defaultAutoKill();
    static void setDefaultAutoKill(bool autoKill);
};

}  // namespace Engine
