#pragma once
// A small data-driven animation carried by a screen element: an ordered list of steps (see
// animation_sequence_steps.h) turned into one tween sequence when the element is enabled.
//
//   auto& anim = hand.AddComponent<AnimationSequence>();
//   auto& move = anim.AddStep<AnimationSequenceStepRectAnchorPos>();
//   move._value = {0, 40, 0};
//   move._relative = true;
//   anim.setLoops(-1, Engine::LoopType::Yoyo);
//
// Construct() builds and plays the sequence unless one is still alive. Every step reads its
// start value while building and moves its component to its end value at once, so right after
// Construct the element stands at the last step's end values; the sequence then plays from the
// first step's start. With isAutoKill() the sequence is discarded when it completes (the next
// enable builds a fresh one from the then-current values); without, it is kept, and
// playOnEnable() restarts it on every enable. Destroying the element kills the sequence.
//
// Clock: a tween inside a sequence follows the sequence's clock, so the sequence runs on real
// time when any action step asks for independent update (and on game time otherwise), with the
// update type of its first action step. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/animation/animation_sequence_step.h"
#include "framework/singletons/cached_component.h"

namespace Zintra::Framework {

class AnimationSequence : public CachedComponent {
public:
    AnimationSequence() = default;
    // Deep-copies the steps (their component references follow the copied tree).
    AnimationSequence(const AnimationSequence& other);
    AnimationSequence& operator=(const AnimationSequence&) = delete;

    template <class S>
    S& AddStep() {
        auto step = std::make_unique<S>();
        S& ref = *step;
        _steps.push_back(std::move(step));
        return ref;
    }
    const std::vector<std::unique_ptr<AnimationSequenceStep>>& steps() const { return _steps; }

    bool isAutoKill() const { return _isAutoKill; }
    void setAutoKill(bool v) { _isAutoKill = v; }
    bool playOnEnable() const { return _playOnEnable; }
    void setPlayOnEnable(bool v) { _playOnEnable = v; }
    // Loops of the whole sequence: 0 or 1 plays once, -1 endlessly.
    int loopCount() const { return _loopCount; }
    Engine::LoopType loopType() const { return _loopType; }
    void setLoops(int count, Engine::LoopType type = Engine::LoopType::Restart) {
        _loopCount = count;
        _loopType = type;
    }

    // The built sequence (an empty handle before the first build and once discarded).
    const Engine::Sequence& sequence() const { return _sequence; }
    Engine::Sequence& sequence() { return _sequence; }
    // The element's own rect and graphic (nullptr when it has none).
    Engine::UI::RectTransform* rect();
    Engine::UI::RectTransform* rectTransform() { return rect(); }
    Engine::UI::Graphic* graphic();

    // Builds and plays the sequence unless one is still alive.
    void Construct();
    // Builds the sequence when there is none alive, then plays it from the beginning (its
    // delays included).
    void Restart();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<AnimationSequenceStep>> _steps;
    bool _isAutoKill = true;
    bool _playOnEnable = false;
    int _loopCount = 0;
    Engine::LoopType _loopType = Engine::LoopType::Restart;
    Engine::Sequence _sequence;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::Graphic> _graphic;
};

}  // namespace Zintra::Framework
