#pragma once
// The concrete steps of AnimationSequence (see animation_sequence_step.h for the shared rules).
//
//   kind                                  animates                 speed-based distance
//   AnimationSequenceStepGraphicColor     graphic colour           |sum(end rgba) - sum(start rgba)|
//   AnimationSequenceStepRectAnchorPos    anchored position x, y   straight line in x, y
//   AnimationSequenceStepRectAnchorPos3D  anchored position x,y,z  straight line in x, y, z
//   AnimationSequenceStepTransformMove    local position           straight line in x, y, z
//   AnimationSequenceStepTransformRotate  local Euler angles       angle in degrees between the
//                                                                  two angle vectors as directions
//   AnimationSequenceStepTransformScale   local scale              straight line in x, y, z
//   AnimationSequenceStepInterval         a pause of _duration seconds
//   AnimationSequenceStepCallback         raises _callback, appended or at _insertTime
//
// Display names: "{0}: Color To {1}", "{0}: Move To {1}", "{0}: Rotate To {1}", "{0}: Scale To
// {1}", "Interval", "Callback"; {0} is "Graphic (This)", "RectTransform (This)" or
// "Transform (This)" for the element itself, else the owner as "Name (Kind)" ("Null" when
// missing); {1} is the target's name ("Null" when missing) with _isUseTarget, else _value.
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "framework/animation/animation_sequence_step.h"

namespace Zintra::Framework {

class AnimationSequenceStepGraphicColor final : public AnimationSequenceStepAction<Engine::UI::Graphic> {
public:
    Engine::Color _value = Engine::Color::White();

    std::string displayName() const override;
    Engine::Tween GetTween(AnimationSequence& animationSequence) override;
    Engine::Tween GetResetTween(AnimationSequence& animationSequence) override;
    std::unique_ptr<AnimationSequenceStep> Clone() const override {
        return std::make_unique<AnimationSequenceStepGraphicColor>(*this);
    }
};

class AnimationSequenceStepRect : public AnimationSequenceStepAction<Engine::UI::RectTransform> {
public:
    Engine::Vec3 _value{0, 0, 0};
};

class AnimationSequenceStepRectAnchorPos final : public AnimationSequenceStepRect {
public:
    bool _snapping = false;   // whole-number values

    std::string displayName() const override;
    Engine::Tween GetTween(AnimationSequence& animationSequence) override;
    Engine::Tween GetResetTween(AnimationSequence& animationSequence) override;
    std::unique_ptr<AnimationSequenceStep> Clone() const override {
        return std::make_unique<AnimationSequenceStepRectAnchorPos>(*this);
    }
};

class AnimationSequenceStepRectAnchorPos3D final : public AnimationSequenceStepRect {
public:
    bool _snapping = false;

    std::string displayName() const override;
    Engine::Tween GetTween(AnimationSequence& animationSequence) override;
    Engine::Tween GetResetTween(AnimationSequence& animationSequence) override;
    std::unique_ptr<AnimationSequenceStep> Clone() const override {
        return std::make_unique<AnimationSequenceStepRectAnchorPos3D>(*this);
    }
};

class AnimationSequenceStepTransform : public AnimationSequenceStepAction<Engine::Transform> {
public:
    Engine::Vec3 _value{0, 0, 0};
};

class AnimationSequenceStepTransformMove final : public AnimationSequenceStepTransform {
public:
    bool _snapping = false;

    std::string displayName() const override;
    Engine::Tween GetTween(AnimationSequence& animationSequence) override;
    Engine::Tween GetResetTween(AnimationSequence& animationSequence) override;
    std::unique_ptr<AnimationSequenceStep> Clone() const override {
        return std::make_unique<AnimationSequenceStepTransformMove>(*this);
    }
};

class AnimationSequenceStepTransformRotate final : public AnimationSequenceStepTransform {
public:
    Engine::RotateMode _rotateMode = Engine::RotateMode::Fast;

    std::string displayName() const override;
    Engine::Tween GetTween(AnimationSequence& animationSequence) override;
    Engine::Tween GetResetTween(AnimationSequence& animationSequence) override;
    std::unique_ptr<AnimationSequenceStep> Clone() const override {
        return std::make_unique<AnimationSequenceStepTransformRotate>(*this);
    }
};

class AnimationSequenceStepTransformScale final : public AnimationSequenceStepTransform {
public:
    std::string displayName() const override;
    Engine::Tween GetTween(AnimationSequence& animationSequence) override;
    Engine::Tween GetResetTween(AnimationSequence& animationSequence) override;
    std::unique_ptr<AnimationSequenceStep> Clone() const override {
        return std::make_unique<AnimationSequenceStepTransformScale>(*this);
    }
};

class AnimationSequenceStepInterval final : public AnimationSequenceStep {
public:
    float _duration = 0;   // seconds

    std::string displayName() const override { return "Interval"; }
    void AddToSequence(AnimationSequence& animationSequence) override;
    std::unique_ptr<AnimationSequenceStep> Clone() const override {
        return std::make_unique<AnimationSequenceStepInterval>(*this);
    }
};

class AnimationSequenceStepCallback final : public AnimationSequenceStep {
public:
    bool _isInserted = false;   // at _insertTime, else after everything added so far
    float _insertTime = 0;      // seconds
    Engine::Event<> _callback;  // a copied step starts without subscribers

    std::string displayName() const override { return "Callback"; }
    void AddToSequence(AnimationSequence& animationSequence) override;
    std::unique_ptr<AnimationSequenceStep> Clone() const override {
        return std::make_unique<AnimationSequenceStepCallback>(*this);
    }
};

}  // namespace Zintra::Framework
