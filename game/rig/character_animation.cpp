/*
 * Keeps one rig track on either a looping idle animation or a one-shot pose. Starting a pose also
 * starts a routine that waits out the entry's duration and then puts the idle loop back. The
 * routine handle doubles as the "is posing" flag, so both public play calls stop the old routine
 * before touching the track.
 */
#include "game/rig/character_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/skeleton/animation_state.h"

#include <nlohmann/json.hpp>

namespace Game {

Engine::AnimationState* CharacterAnimation::State() {
    if (!_drawing) _drawing = CharacterDrawing::Find(gameObject());
    return _drawing.state();
}

void CharacterAnimation::StopPose() {
    if (_poseRoutine) StopRoutine(_poseRoutine);
    _poseRoutine = {};
}

void CharacterAnimation::SetIdle() {
    _currentPose.clear();
    if (Engine::AnimationState* state = State()) state->SetAnimation(s_layerAll, _animIdle, true);
}

void CharacterAnimation::PlayIdle() {
    StopPose();
    SetIdle();
}

void CharacterAnimation::PlayPose() {
    StopPose();
    if (_animPose.empty()) {
        SetIdle();
        return;
    }
    const std::string& pose = _animPose[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_animPose.size())))];
    Engine::AnimationState* state = State();
    Engine::TrackEntryPtr entry = state ? state->SetAnimation(s_layerAll, pose, false) : nullptr;
    // A null entry has no duration to wait for, so idle plays at once and no routine starts.
    if (!entry) {
        SetIdle();
        return;
    }
    _currentPose = pose;
    _poseRoutine = StartRoutine(ReturnToIdle(entry->duration()));
}

Engine::Routine CharacterAnimation::ReturnToIdle(float seconds) {
    co_await Engine::Seconds(seconds);
    // Cleared first because isPosing() reads this handle, and the routine is about to end by
    // itself.
    _poseRoutine = {};
    SetIdle();
}

void CharacterAnimation::SetTimeScale(float timeScale) {
    if (Engine::AnimationState* state = State()) state->setTimeScale(timeScale);
}

void CharacterAnimation::OnDestroy() { StopPose(); }

void CharacterAnimation::WriteState(nlohmann::json& out) const { out["pose"] = isPosing() ? _currentPose : std::string(); }

}  // namespace Game
