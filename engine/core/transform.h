#pragma once
// The placement of a game object relative to its parent: local position (x, y and a z used for
// depth), Euler rotation in degrees (only z turns the 2D picture; x and y are kept so that
// rotation tweens and authored data round-trip) and scale. World values compose up the parent
// chain. Every GameObject owns exactly one Transform; UI rect transforms write into it.
#include "engine/core/math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}

    GameObject& gameObject() const { return *_owner; }
    Transform* parent() const;

    Vec3 localPosition() const { return _localPosition; }
    void setLocalPosition(Vec3 p) { _localPosition = p; }
    Vec3 localEulerAngles() const { return _localEuler; }
    void setLocalEulerAngles(Vec3 e) { _localEuler = e; }
    Vec3 localScale() const { return _localScale; }
    void setLocalScale(Vec3 s) { _localScale = s; }

    // Local -> parent space, from position, z rotation and x/y scale.
    Affine2D LocalMatrix() const {
        return Affine2D::TRS(_localPosition.xy(), _localEuler.z, {_localScale.x, _localScale.y});
    }
    // Local -> world (root) space.
    Affine2D WorldMatrix() const;

    // World position (z is the sum of local z values up the chain).
    Vec3 position() const;
    void setPosition(Vec3 world);
    // World rotation about z in degrees (sum up the chain).
    float eulerZ() const;
    Vec3 lossyScale() const;

    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

private:
    GameObject* _owner;
    Vec3 _localPosition{0, 0, 0};
    Vec3 _localEuler{0, 0, 0};
    Vec3 _localScale{1, 1, 1};
};

}  // namespace Engine
