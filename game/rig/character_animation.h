#pragma once
// Plays a character's animations on one track of its rig: the idle loop, and short poses that
// return to the idle loop by themselves.
//
// The pose's return is a routine hosted by this component, in game time (it waits while the
// game's time scale is 0); it is stopped by PlayIdle, by the next PlayPose and when the
// component is destroyed or its object deactivated. Unknown animation names are logged by the
// animation state and play nothing. Main thread only.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/rig/character_drawing.h"

namespace Game {

class CharacterAnimation : public Engine::Component {
public:
    // The one track every character animation plays on.
    static constexpr int s_layerAll = 0;

    // ---- authored ----
    const std::string& animIdle() const { return _animIdle; }
    void setAnimIdle(std::string name) { _animIdle = std::move(name); }
    const std::vector<std::string>& animPose() const { return _animPose; }
    void setAnimPose(std::vector<std::string> names) { _animPose = std::move(names); }

    // Stops a running pose and plays the idle animation, looping.
    void PlayIdle();
    // Stops a running pose; plays one pose drawn uniformly from animPose() once, then the idle
    // loop again after that pose's duration (game seconds). Without poses: PlayIdle().
    void PlayPose();
    // Speed factor of the rig's animations (below 0 counts as 0).
    void SetTimeScale(float timeScale);

    // The pose PlayPose last started (empty before the first, and after PlayIdle).
    const std::string& currentPose() const { return _currentPose; }
    bool isPosing() const { return static_cast<bool>(_poseRoutine); }

    // "pose": the running pose, empty while the idle loop plays.
    void WriteState(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    Engine::AnimationState* State();
    void StopPose();
    void SetIdle();
    Engine::Routine ReturnToIdle(float seconds);

    std::string _animIdle = "idle";
    std::vector<std::string> _animPose;
    CharacterDrawing _drawing;
    Engine::RoutineHandle _poseRoutine;
    std::string _currentPose;
};

}  // namespace Game
