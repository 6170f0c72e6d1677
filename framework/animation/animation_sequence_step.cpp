/*
 * Holds what the steps that animate a component have in common: finding the component, checking
 * the settings, and placing the finished tween in the sequence. AddToSequence asks GetTween for
 * the tween, and an inactive one means that the step adds nothing. Problems are logged and the
 * remaining steps go on.
 */
#include "framework/animation/animation_sequence_step.h"

#include <cstdio>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/animation/animation_sequence.h"
#include "platform/core/log.h"

namespace Zintra::Framework {

namespace {

// Has no general definition, so a component type needs its own specialisation below before it can
// be used.
template <class T>
constexpr const char* KindName();
template <>
constexpr const char* KindName<Engine::UI::Graphic>() { return "Graphic"; }
template <>
constexpr const char* KindName<Engine::UI::RectTransform>() { return "RectTransform"; }
template <>
constexpr const char* KindName<Engine::Transform>() { return "Transform"; }

// The component behind a handle, and the object it lives on.
template <class T>
T* Resolve(const typename StepTargetTraits<T>::Handle& handle) {
    // A Transform is referred to by its game object, so the handle yields the object first; the
    // other types are held directly. An empty handle gives nullptr.
    if constexpr (std::is_same_v<T, Engine::Transform>) {
        Engine::GameObject* go = handle.Get();
        return go ? &go->transform() : nullptr;
    } else {
        return handle.Get();
    }
}

template <class T>
const Engine::GameObject* ObjectOf(const typename StepTargetTraits<T>::Handle& handle) {
    if constexpr (std::is_same_v<T, Engine::Transform>) return handle.Get();
    else {
        const T* c = handle.Get();
        return c ? &c->gameObject() : nullptr;
    }
}

}  // namespace

std::string FormatVector(Engine::Vec3 v) {
    char buffer[96];
    // Output longer than the buffer is cut off, still with its terminating zero.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

std::string FormatColor(Engine::Color c) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buffer;
}

template <class T>
T* AnimationSequenceStepAction<T>::AnimatedComponent(AnimationSequence& animationSequence) const {
    // The owner handle counts only when the step does not animate its own element. The result may
    // be nullptr either way, which Subject() reports.
    if (!_isSelf) return Resolve<T>(_owner);
    if constexpr (std::is_same_v<T, Engine::Transform>) return &animationSequence.transformCached();
    else if constexpr (std::is_same_v<T, Engine::UI::RectTransform>) return animationSequence.rect();
    else return animationSequence.graphic();
}

template <class T>
T* AnimationSequenceStepAction<T>::TargetComponent() const {
    return Resolve<T>(_target);
}

template <class T>
std::string AnimationSequenceStepAction<T>::SubjectText() const {
    // Gives "RectTransform (This)" for the element itself, or "Hand (RectTransform)" for an owner
    // named Hand.
    if (_isSelf) return std::string(KindName<T>()) + " (This)";
    const Engine::GameObject* owner = ObjectOf<T>(_owner);
    return owner ? owner->name() + " (" + KindName<T>() + ")" : std::string("Null");
}

template <class T>
std::string AnimationSequenceStepAction<T>::TargetText() const {
    const Engine::GameObject* target = ObjectOf<T>(_target);
    return target ? target->name() : std::string("Null");
}

template <class T>
void AnimationSequenceStepAction<T>::ReportError(const std::string& what) const {
    Platform::Log::Error("AnimationSequence step \"" + displayName() + "\": " + what + "; the step is left out");
}

template <class T>
float AnimationSequenceStepAction<T>::DurationFor(float distance) const {
    // In speed mode the duration field holds units per second: a distance of 300 at 150 takes 2 s.
    // The negated test also rejects NaN, and -1 tells the caller that there is no usable duration.
    if (!_isSpeedBased) return _duration;
    if (!(_duration > 0)) {
        ReportError("a speed-based step needs a speed above 0");
        return -1;
    }
    return distance / _duration;
}

template <class T>
T* AnimationSequenceStepAction<T>::Subject(AnimationSequence& animationSequence) const {
    T* subject = AnimatedComponent(animationSequence);
    if (!subject) {
        ReportError(_isSelf ? std::string("the element has no ") + KindName<T>() : std::string("no owner is set"));
        return nullptr;
    }
    // A target is required only if the step takes its end value from one.
    if (_isUseTarget && !TargetComponent()) {
        ReportError("it takes its end from a target, but none is set");
        return nullptr;
    }
    return subject;
}

template <class T>
void AnimationSequenceStepAction<T>::AddToSequence(AnimationSequence& animationSequence) {
    Engine::Tween tween = GetTween(animationSequence);
    // Leaves the sequence untouched when no tween was made, so later steps append as if this one
    // were not in the list.
    if (!tween.IsActive()) return;
    tween.SetEase(_ease);
    tween.SetUpdate(_updateType, _isIndependentUpdate);
    tween.SetLoops(_loopTime, _loopType);
    Engine::Sequence& sequence = animationSequence.sequence();
    switch (_addType) {
        case AddType::Append: sequence.Append(tween); break;
        case AddType::Join: sequence.Join(tween); break;
        case AddType::Insert: sequence.Insert(_insertTime, tween); break;
    }
}

// The template bodies live in this source file, so each component type used elsewhere has to be
// instantiated here.
template class AnimationSequenceStepAction<Engine::UI::Graphic>;
template class AnimationSequenceStepAction<Engine::UI::RectTransform>;
template class AnimationSequenceStepAction<Engine::Transform>;

}  // namespace Zintra::Framework
