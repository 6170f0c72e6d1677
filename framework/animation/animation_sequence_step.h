#pragma once
// The step model of AnimationSequence: an abstract step, and the action step that tweens one
// value of a graphic, a rect or a transform.
//
// An action step, when added to a sequence, builds its tween from values read NOW:
//   start     the animated component's current value (fixed into the tween)
//   end       _target's current value when _isUseTarget; else current + _value when
//             _relative; else _value
//   duration  _duration seconds; with _isSpeedBased, the distance from start to end divided
//             by _duration (units per second; see each kind for its distance)
// then moves the animated component to the end value at once, so the next step reads that end
// as its start. The animated component is the sequence element's own one when _isSelf, else
// _owner. The tween gets _ease, _updateType / _isIndependentUpdate and _loopTime / _loopType,
// and is placed by _addType: after everything so far (Append), with the previously added step
// (Join), or at _insertTime seconds (Insert).
//
// Configuration errors (no component to animate, _isUseTarget without a target, a speed of 0
// or less) are logged and the step is left out. Steps are plain authored records: their
// fields are public. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Zintra::Framework {

class AnimationSequence;

class AnimationSequenceStep {
public:
    enum class AddType { Append = 0, Join = 1, Insert = 2 };
    // Callback kinds of the step model (bit flags); no operation reads them.
    enum Callback : int { OnStart = 2, OnPlay = 4, OnUpdate = 8, OnStep = 16, OnComplete = 32, OnRewind = 64 };

    virtual ~AnimationSequenceStep() = default;
    // The text the step shows in an editor's list.
    virtual std::string displayName() const = 0;
    // Adds the step to `animationSequence.sequence()`, which is being built.
    virtual void AddToSequence(AnimationSequence& animationSequence) = 0;
    virtual std::unique_ptr<AnimationSequenceStep> Clone() const = 0;

    // The clock a tweening step asks for; nothing for steps that do not tween.
    struct Clock {
        Engine::UpdateType type = Engine::UpdateType::Normal;
        bool independentUpdate = false;
    };
    virtual std::optional<Clock> clock() const { return std::nullopt; }
};

// How an action step refers to the component it animates. A Transform is not an engine
// object, so transform steps hold their game object.
template <class T>
struct StepTargetTraits {
    using Handle = Engine::Ref<T>;
};
template <>
struct StepTargetTraits<Engine::Transform> {
    using Handle = Engine::Ref<Engine::GameObject>;
};

// T: Engine::UI::Graphic, Engine::UI::RectTransform or Engine::Transform.
template <class T>
class AnimationSequenceStepAction : public AnimationSequenceStep {
public:
    using Handle = typename StepTargetTraits<T>::Handle;

    AddType _addType = AddType::Append;
    float _insertTime = 0;               // seconds, for Insert
    bool _isSelf = true;                 // animate the element's own component, else _owner
    Handle _owner;
    bool _isSpeedBased = false;          // _duration is a speed (units per second)
    float _duration = 1;                 // seconds, or the speed
    Engine::Ease _ease = Engine::Ease::Linear;
    Engine::UpdateType _updateType = Engine::UpdateType::Normal;
    bool _isIndependentUpdate = false;   // real time
    int _loopTime = 0;
    Engine::LoopType _loopType = Engine::LoopType::Restart;
    Handle _target;                      // end value source when _isUseTarget
    bool _isUseTarget = false;
    bool _relative = false;

    std::string displayName() const override { return "ERROR!!!"; }
    void AddToSequence(AnimationSequence& animationSequence) override;
    std::optional<Clock> clock() const override { return Clock{_updateType, _isIndependentUpdate}; }
    // The step's tween (an empty handle on a configuration error).
    virtual Engine::Tween GetTween(AnimationSequence& animationSequence) = 0;
    // A zero-length tween that sets the animated component to its current value.
    virtual Engine::Tween GetResetTween(AnimationSequence& animationSequence) = 0;

    // Editor actions; both flip _isSelf.
    void ToggleSelf1() { _isSelf = !_isSelf; }
    void ToggleSelf2() { _isSelf = !_isSelf; }

    // The component this step animates in `animationSequence`, or nullptr.
    T* AnimatedComponent(AnimationSequence& animationSequence) const;

protected:
    // "{0}" of the display names: the kind followed by " (This)", or the owner's text.
    std::string SubjectText() const;
    // "{1}" when _isUseTarget: the target's name, or "Null".
    std::string TargetText() const;
    // The end-value source, or nullptr.
    T* TargetComponent() const;
    // The tween length for a change of `distance` units; negative on a configuration error.
    float DurationFor(float distance) const;
    // Logs a configuration error of this step.
    void ReportError(const std::string& what) const;
    // Animated component for GetTween; logs and answers nullptr when missing (or when
    // _isUseTarget has no target).
    T* Subject(AnimationSequence& animationSequence) const;
};

// Text forms used by the display names: "(0.00, 50.00, 0.00)" and "RGBA(1.000, 1.000, 1.000, 1.000)".
std::string FormatVector(Engine::Vec3 v);
std::string FormatColor(Engine::Color c);

}  // namespace Zintra::Framework
