#pragma once
// The skeleton drawing of a character: the SkeletonGraphic (inside a canvas) or the
// SkeletonRenderer (under a camera) on the character's first child, or else the first one
// found below the character. The character classes reach the pose and animation state through
// it, whichever of the two draws. A weak handle: it reads empty once the drawing is destroyed.
// Main thread only.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_instance.h"

namespace Game {

class CharacterDrawing {
public:
    CharacterDrawing() = default;
    static CharacterDrawing Find(const Engine::GameObject& character);

    // The pose, state and drawer; null when there is no drawing (any more).
    Engine::SkeletonInstance* rig() const;
    Engine::Skeleton* skeleton() const;
    Engine::AnimationState* state() const;
    // The object that carries the drawing; null when there is none.
    Engine::GameObject* object() const;
    explicit operator bool() const { return rig() != nullptr; }

private:
    Engine::Ref<Engine::Component> _component;
};

}  // namespace Game
