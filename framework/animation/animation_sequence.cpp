/*
 * Turns a list of steps into one engine sequence and keeps the handle, so enabling, restarting and
 * destroying the element act on the same animation.
 */
#include "framework/animation/animation_sequence.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Zintra::Framework {

AnimationSequence::AnimationSequence(const AnimationSequence& other)
    : CachedComponent(other),
      _isAutoKill(other._isAutoKill),
      _playOnEnable(other._playOnEnable),
      _loopCount(other._loopCount),
      _loopType(other._loopType) {
    // The sequence handle and cached components are not copied, so the copy builds its own
    // animation on its own element.
    _steps.reserve(other._steps.size());
    for (const auto& step : other._steps) _steps.push_back(step->Clone());
}

Engine::UI::RectTransform* AnimationSequence::rect() {
    // Looks the component up again whenever the reference is empty.
    if (!_rectTransform) _rectTransform = gameObject().GetComponent<Engine::UI::RectTransform>();
    return _rectTransform.Get();
}

Engine::UI::Graphic* AnimationSequence::graphic() {
    if (!_graphic) _graphic = gameObject().GetComponent<Engine::UI::Graphic>();
    return _graphic.Get();
}

void AnimationSequence::Construct() {
    if (_sequence.IsActive()) return;
    _sequence.Kill();
    _sequence = Engine::Sequence::Create();
    _sequence.SetLink(gameObject());

    // Nested tweens follow the sequence's clock, so the steps' clock settings go to it.
    bool haveClock = false;
    AnimationSequenceStep::Clock clock;
    // Steps without a clock are skipped. For clocks (A, game time) and (B, independent), the
    // result is type A with independent time.
    for (const auto& step : _steps) {
        const auto c = step->clock();
        if (!c) continue;
        if (!haveClock) clock.type = c->type;
        clock.independentUpdate = clock.independentUpdate || c->independentUpdate;
        haveClock = true;
    }
    _sequence.SetUpdate(clock.type, clock.independentUpdate);

    // The steps add themselves through sequence(), so it must exist by now, and list order decides
    // where appended and joined tweens fall.
    for (const auto& step : _steps) step->AddToSequence(*this);

    _sequence.SetLoops(_loopCount, _loopType);
    _sequence.SetAutoKill(_isAutoKill);
    _sequence.Play();
}

void AnimationSequence::Restart() {
    if (!_sequence.IsActive()) Construct();
    _sequence.Restart(true);
}

void AnimationSequence::OnEnable() {
    Construct();
    // A newly built sequence is already playing; the flag matters chiefly for one kept from an
    // earlier enable.
    if (_playOnEnable) _sequence.Restart(true);
}

void AnimationSequence::OnDestroy() { _sequence.Kill(); }

}  // namespace Zintra::Framework
