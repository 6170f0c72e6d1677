#pragma once
// One character's rig over shared SkeletonData: its pose (Skeleton), its animation state and
// its drawer. The world-space SkeletonRenderer and the UI's SkeletonGraphic each hold one.
// Value type: a copy has its own pose and state (copied) and no drawing cache. Main thread
// only.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_drawer.h"

namespace Engine {

class SkeletonInstance {
public:
    SkeletonInstance() = default;
    explicit SkeletonInstance(SkeletonDataPtr data) { SetData(std::move(data)); }

    // A fresh skeleton in the set-up pose with the default skin and an empty animation state;
    // null leaves nothing to pose or draw.
    void SetData(SkeletonDataPtr data);
    const SkeletonDataPtr& data() const { return _data; }
    // Null until data is set.
    Skeleton* skeleton() { return _skeleton ? &*_skeleton : nullptr; }
    const Skeleton* skeleton() const { return _skeleton ? &*_skeleton : nullptr; }
    AnimationState* state() { return _state ? &*_state : nullptr; }
    const AnimationState* state() const { return _state ? &*_state : nullptr; }
    SkeletonDrawer& drawer() { return _drawer; }

    // Advances the state by `seconds`, applies it and recomputes the world transforms.
    void Advance(float seconds);
    // Applies the state and recomputes the world transforms without advancing time (after a
    // skin change: the new outfit shows in the current frame).
    void ApplyAnimation();
    // Draws with `skeletonToPixel` (skeleton space -> target pixels), tinted.
    void Draw(Renderer& renderer, const Affine2D& skeletonToPixel, Color tint);
    // For the driver's `query`: "skeleton" (data name), "skin" (name or null), "animation"
    // (track 0's animation or null), "animationTime", "loop".
    void WriteState(nlohmann::json& out) const;

private:
    SkeletonDataPtr _data;
    std::optional<Skeleton> _skeleton;
    std::optional<AnimationState> _state;
    SkeletonDrawer _drawer;
};

}  // namespace Engine
