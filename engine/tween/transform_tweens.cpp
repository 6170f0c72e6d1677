/*
 * Turns a Transform property into a Tween by supplying a getter and a setter for it. The tween is
 * then passed to Bind, which tags it with the transform and links it to the game object. The
 * lambdas hold a bare pointer to the transform, so that link is what keeps them from being called
 * after the object is gone.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {
// The game object owns the transform, so its life is the transform's.
Tween Bind(Tween tween, Transform* transform) {
    // A tween built without this step could be neither found by its transform nor stopped when the
    // object dies.
    tween.SetTarget(transform).SetLink(transform->gameObject());
    return tween;
}
}  // namespace

Tween TweenPosition(Transform& transform, Vec3 end, float duration, bool snapping) {
    // Captured by value as a pointer, so the lambdas do not depend on this function's parameter,
    // which is gone when they run.
    Transform* t = &transform;
    return Bind(Tween::To([t] { return t->position(); }, [t](Vec3 v) { t->setPosition(v); }, end, duration)
                    .SetSnapping(snapping),
                t);
}

Tween TweenLocalPosition(Transform& transform, Vec3 end, float duration, bool snapping) {
    Transform* t = &transform;
    return Bind(Tween::To([t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); }, end, duration)
                    .SetSnapping(snapping),
                t);
}

Tween TweenLocalScale(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Bind(Tween::To([t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, end, duration), t);
}

Tween TweenLocalScale(Transform& transform, float uniformEnd, float duration) {
    // One number for all three axes, so a non-uniform scale also ends up uniform.
    return TweenLocalScale(transform, Vec3(uniformEnd, uniformEnd, uniformEnd), duration);
}

Tween TweenLocalRotation(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    // Reads and writes Euler angles, not a quaternion, so that mode can decide which way round to
    // turn.
    return Bind(Tween::ToRotation([t] { return t->localEulerAngles(); }, [t](Vec3 v) { t->setLocalEulerAngles(v); },
                                  endEuler, duration, mode),
                t);
}

Tween TweenPath(Transform& transform, std::vector<BezierSegment> path, float duration, int resolution) {
    Transform* t = &transform;
    // Read and written in world space, so the path's points are world positions even under a moved
    // parent.
    return Bind(Tween::ToPath([t] { return t->position(); }, [t](Vec3 v) { t->setPosition(v); }, std::move(path),
                              duration, resolution),
                t);
}

Tween TweenLocalPath(Transform& transform, std::vector<BezierSegment> path, float duration, int resolution) {
    Transform* t = &transform;
    return Bind(Tween::ToPath([t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); },
                              std::move(path), duration, resolution),
                t);
}

}  // namespace Engine
