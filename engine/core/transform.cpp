/*
 * Derives world placement on demand by walking up the owner's parents. Nothing is cached here, so
 * each read reflects the current local values and costs time in proportion to depth.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace Engine {

Transform* Transform::parent() const {
    GameObject* p = _owner->parent();
    return p ? &p->transform() : nullptr;
}

Affine2D Transform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Each parent multiplies on the left, so a point passes through this object's matrix first and
    // the root's last.
    for (GameObject* p = _owner->parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Vec2 xy = WorldMatrix().Apply({0, 0});
    float z = _localPosition.z;
    for (GameObject* p = _owner->parent(); p; p = p->parent()) z += p->transform()._localPosition.z;
    return {xy, z};
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        _localPosition = world;
        return;
    }
    Vec2 local = p->WorldMatrix().Inverse().Apply(world.xy());
    // Depth needs only a subtraction: world z 5 under a parent at z 3 stores 2.
    _localPosition = {local, world.z - p->position().z};
}

float Transform::eulerZ() const {
    float z = _localEuler.z;
    for (GameObject* p = _owner->parent(); p; p = p->parent()) z += p->transform()._localEuler.z;
    return z;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    for (GameObject* p = _owner->parent(); p; p = p->parent()) {
        Vec3 ps = p->transform()._localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

}  // namespace Engine
