#pragma once
// Tween shortcuts for the core Transform. Each tween is tagged with the transform
// (TweenManager::KillTweensOf(&transform)) and linked to its game object, so it dies with the
// object and never touches a destroyed transform. Start values are read when the tween starts.
// Main thread only.
#include <vector>

#include "engine/tween/bezier_path.h"
#include "engine/tween/tween.h"

namespace Engine {

class Transform;

// World position; `snapping` rounds x, y and z to whole units.
Tween TweenPosition(Transform& transform, Vec3 end, float duration, bool snapping = false);
Tween TweenLocalPosition(Transform& transform, Vec3 end, float duration, bool snapping = false);
Tween TweenLocalScale(Transform& transform, Vec3 end, float duration);
Tween TweenLocalScale(Transform& transform, float uniformEnd, float duration);
// Local Euler angles in degrees, by `mode` (see RotateMode).
Tween TweenLocalRotation(Transform& transform, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Moves along cubic Bézier segments from the current (world / local) position at constant
// speed; `resolution` = arc-length samples per segment.
Tween TweenPath(Transform& transform, std::vector<BezierSegment> path, float duration,
                int resolution = BezierPath::DEFAULT_RESOLUTION);
Tween TweenLocalPath(Transform& transform, std::vector<BezierSegment> path, float duration,
                     int resolution = BezierPath::DEFAULT_RESOLUTION);

}  // namespace Engine
