/*
 * Turns each authored step into a tween, a pause or a callback on the sequence being built. Each
 * GetTween follows one path: find the component, read its current value as the start, choose the
 * end, turn the distance into a duration, create the tween, then write the end value to the
 * component. That last write is the state the steps share, because a later step on the same
 * component reads it as its own start, so steps must be built in list order. GetResetTween instead
 * makes a zero-length tween from the current value and moves nothing itself.
 */
#include "framework/animation/animation_sequence_steps.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "framework/animation/animation_sequence.h"

namespace Zintra::Framework {

namespace {

// Changes of opposite sign cancel in this sum: going from (0, 1, 1, 1) to (1, 0, 1, 1) leaves it
// at 3, so a speed-based step between them gets distance 0.
float ComponentSum(Engine::Color c) { return c.r + c.g + c.b + c.a; }

// The angle in degrees between two Euler-angle vectors taken as directions.
float AngleBetween(Engine::Vec3 a, Engine::Vec3 b) {
    const double la = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
    const double lb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
    const double lengths = la * lb;
    // A zero vector has no direction and would divide by zero below. Answering 0 gives a
    // speed-based rotation from (0, 0, 0) no length at all.
    if (lengths < 1e-15) return 0;
    const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    // Rounding can push the quotient slightly past 1, where acos yields NaN; a NaN duration would
    // also slip through the callers' "duration < 0" test. Example: (0, 0, 90) and (0, 90, 0) have
    // dot product 0, so the result is 90 degrees.
    return static_cast<float>(std::acos(std::clamp(dot / lengths, -1.0, 1.0)) * 180.0 / 3.14159265358979323846);
}

// The getter and setter keep a raw pointer and run long after this function returns, so the rect
// must live for as long as the tween calls them.
Engine::Tween AnchorPos3DTween(Engine::UI::RectTransform& rect, Engine::Vec3 end, float duration, bool snapping) {
    Engine::UI::RectTransform* r = &rect;
    return Engine::Tween::To([r] { return r->anchoredPosition3D(); }, [r](Engine::Vec3 v) { r->setAnchoredPosition3D(v); },
                             end, duration)
        .SetSnapping(snapping)
        .SetTarget(r)
        .SetLink(rect);
}

}  // namespace

// ---- colour ----

std::string AnimationSequenceStepGraphicColor::displayName() const {
    return SubjectText() + ": Color To " + (_isUseTarget ? TargetText() : FormatColor(_value));
}

// Subject has already refused a step whose _isUseTarget lacks a target, which is why
// TargetComponent() is dereferenced without a check. The target takes precedence over _relative
// when both are set.
Engine::Tween AnimationSequenceStepGraphicColor::GetTween(AnimationSequence& animationSequence) {
    Engine::UI::Graphic* graphic = Subject(animationSequence);
    if (!graphic) return {};
    const Engine::Color start = graphic->color();
    Engine::Color end = _value;
    if (_isUseTarget) end = TargetComponent()->color();
    else if (_relative) end = {start.r + _value.r, start.g + _value.g, start.b + _value.b, start.a + _value.a};
    // The absolute value matters because a negative duration means an error. White to (1, 1, 1, 0)
    // changes the sum from 4 to 3; at a speed of 2 that distance of 1 lasts 0.5 s.
    const float duration = DurationFor(std::fabs(ComponentSum(end) - ComponentSum(start)));
    // Returning before the colour is written leaves the graphic untouched, so the next step starts
    // from the value this one would have started from.
    if (duration < 0) return {};
    // The start is pinned here because the next statement moves the graphic to the end; a start
    // read after that would equal the end and nothing would be seen to move.
    Engine::Tween tween = Engine::UI::TweenColor(*graphic, end, duration).ChangeStartValue(start);
    graphic->setColor(end);
    return tween;
}

// Uses AnimatedComponent rather than Subject, so the target settings play no part in a reset.
Engine::Tween AnimationSequenceStepGraphicColor::GetResetTween(AnimationSequence& animationSequence) {
    Engine::UI::Graphic* graphic = AnimatedComponent(animationSequence);
    if (!graphic) return {};
    return Engine::UI::TweenColor(*graphic, graphic->color(), 0).ChangeStartValue(graphic->color());
}

// ---- anchored position ----

std::string AnimationSequenceStepRectAnchorPos::displayName() const {
    return SubjectText() + ": Move To " + (_isUseTarget ? TargetText() : FormatVector(_value));
}

Engine::Tween AnimationSequenceStepRectAnchorPos::GetTween(AnimationSequence& animationSequence) {
    Engine::UI::RectTransform* rect = Subject(animationSequence);
    if (!rect) return {};
    const Engine::Vec2 start = rect->anchoredPosition();
    // Only x and y take part. A _value of (150, 200, 999) from the origin gives a distance of 250,
    // whatever z holds.
    Engine::Vec2 end = _value.xy();
    if (_isUseTarget) end = TargetComponent()->anchoredPosition();
    else if (_relative) end = start + _value.xy();
    const float duration = DurationFor(Engine::Vec2::Distance(start, end));
    if (duration < 0) return {};
    Engine::Tween tween = Engine::UI::TweenAnchorPos(*rect, end, duration, _snapping).ChangeStartValue(start);
    rect->setAnchoredPosition(end);
    return tween;
}

Engine::Tween AnimationSequenceStepRectAnchorPos::GetResetTween(AnimationSequence& animationSequence) {
    Engine::UI::RectTransform* rect = AnimatedComponent(animationSequence);
    if (!rect) return {};
    const Engine::Vec2 now = rect->anchoredPosition();
    // Snapping is not passed on from the step.
    return Engine::UI::TweenAnchorPos(*rect, now, 0).ChangeStartValue(now);
}

std::string AnimationSequenceStepRectAnchorPos3D::displayName() const {
    return SubjectText() + ": Move To " + (_isUseTarget ? TargetText() : FormatVector(_value));
}

Engine::Tween AnimationSequenceStepRectAnchorPos3D::GetTween(AnimationSequence& animationSequence) {
    Engine::UI::RectTransform* rect = Subject(animationSequence);
    if (!rect) return {};
    const Engine::Vec3 start = rect->anchoredPosition3D();
    Engine::Vec3 end = _value;
    if (_isUseTarget) end = TargetComponent()->anchoredPosition3D();
    else if (_relative) end = start + _value;
    // Here z counts: (0, 0, 0) to (0, 150, 200) is 250 units, or 2.5 s at a speed of 100.
    const float duration = DurationFor((end - start).Length());
    if (duration < 0) return {};
    Engine::Tween tween = AnchorPos3DTween(*rect, end, duration, _snapping).ChangeStartValue(start);
    rect->setAnchoredPosition3D(end);
    return tween;
}

Engine::Tween AnimationSequenceStepRectAnchorPos3D::GetResetTween(AnimationSequence& animationSequence) {
    Engine::UI::RectTransform* rect = AnimatedComponent(animationSequence);
    if (!rect) return {};
    const Engine::Vec3 now = rect->anchoredPosition3D();
    // Snapping is off regardless of _snapping, so a fractional position is held exactly and not
    // rounded.
    return AnchorPos3DTween(*rect, now, 0, false).ChangeStartValue(now);
}

// ---- transform ----

std::string AnimationSequenceStepTransformMove::displayName() const {
    return SubjectText() + ": Move To " + (_isUseTarget ? TargetText() : FormatVector(_value));
}

Engine::Tween AnimationSequenceStepTransformMove::GetTween(AnimationSequence& animationSequence) {
    Engine::Transform* t = Subject(animationSequence);
    if (!t) return {};
    const Engine::Vec3 start = t->localPosition();
    Engine::Vec3 end = _value;
    if (_isUseTarget) end = TargetComponent()->localPosition();
    else if (_relative) end = start + _value;
    // From the origin to (30, 0, 40) is 50 units, which takes 5 s at a speed of 10.
    const float duration = DurationFor((end - start).Length());
    if (duration < 0) return {};
    Engine::Tween tween = Engine::TweenLocalPosition(*t, end, duration, _snapping).ChangeStartValue(start);
    t->setLocalPosition(end);
    return tween;
}

Engine::Tween AnimationSequenceStepTransformMove::GetResetTween(AnimationSequence& animationSequence) {
    Engine::Transform* t = AnimatedComponent(animationSequence);
    if (!t) return {};
    return Engine::TweenLocalPosition(*t, t->localPosition(), 0).ChangeStartValue(t->localPosition());
}

std::string AnimationSequenceStepTransformRotate::displayName() const {
    return SubjectText() + ": Rotate To " + (_isUseTarget ? TargetText() : FormatVector(_value));
}

Engine::Tween AnimationSequenceStepTransformRotate::GetTween(AnimationSequence& animationSequence) {
    Engine::Transform* t = Subject(animationSequence);
    if (!t) return {};
    const Engine::Vec3 start = t->localEulerAngles();
    Engine::Vec3 end = _value;
    if (_isUseTarget) end = TargetComponent()->localEulerAngles();
    else if (_relative) end = start + _value;
    // The distance does not depend on _rotateMode, which only affects the tween. From (0, 0, 90)
    // to (0, 90, 0) is 90 degrees, so 2 s at a speed of 45.
    const float duration = DurationFor(AngleBetween(start, end));
    if (duration < 0) return {};
    Engine::Tween tween = Engine::TweenLocalRotation(*t, end, duration, _rotateMode).ChangeStartValue(start);
    t->setLocalEulerAngles(end);
    return tween;
}

Engine::Tween AnimationSequenceStepTransformRotate::GetResetTween(AnimationSequence& animationSequence) {
    Engine::Transform* t = AnimatedComponent(animationSequence);
    if (!t) return {};
    const Engine::Vec3 now = t->localEulerAngles();
    return Engine::TweenLocalRotation(*t, now, 0, Engine::RotateMode::Fast).ChangeStartValue(now);
}

std::string AnimationSequenceStepTransformScale::displayName() const {
    return SubjectText() + ": Scale To " + (_isUseTarget ? TargetText() : FormatVector(_value));
}

Engine::Tween AnimationSequenceStepTransformScale::GetTween(AnimationSequence& animationSequence) {
    Engine::Transform* t = Subject(animationSequence);
    if (!t) return {};
    const Engine::Vec3 start = t->localScale();
    Engine::Vec3 end = _value;
    if (_isUseTarget) end = TargetComponent()->localScale();
    else if (_relative) end = start + _value;
    // Scale (1, 1, 1) to (1, 1, 3) is a distance of 2, so 0.5 s at a speed of 4.
    const float duration = DurationFor((end - start).Length());
    if (duration < 0) return {};
    Engine::Tween tween = Engine::TweenLocalScale(*t, end, duration).ChangeStartValue(start);
    t->setLocalScale(end);
    return tween;
}

Engine::Tween AnimationSequenceStepTransformScale::GetResetTween(AnimationSequence& animationSequence) {
    Engine::Transform* t = AnimatedComponent(animationSequence);
    if (!t) return {};
    return Engine::TweenLocalScale(*t, t->localScale(), 0).ChangeStartValue(t->localScale());
}

// ---- interval and callback ----

void AnimationSequenceStepInterval::AddToSequence(AnimationSequence& animationSequence) {
    // The pause goes after everything added so far: behind a one-second move, 0.2 makes the
    // sequence 1.2 s long.
    animationSequence.sequence().AppendInterval(_duration);
}

void AnimationSequenceStepCallback::AddToSequence(AnimationSequence& animationSequence) {
    // The step lives in the sequence component's list, which outlives the sequence it built
    // (destroying the component kills the sequence); the guard covers a call after that.
    const Engine::Ref<AnimationSequence> owner(animationSequence);
    // _callback is read through this when the callback fires, so listeners added after the
    // sequence was built are called too.
    auto raise = [owner, this] {
        if (owner) _callback.Invoke();
    };
    // _insertTime has no effect unless _isInserted is set.
    if (_isInserted) animationSequence.sequence().InsertCallback(_insertTime, raise);
    else animationSequence.sequence().AppendCallback(raise);
}

}  // namespace Zintra::Framework
