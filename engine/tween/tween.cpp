/*
 * Puts the tween handle on top of a shared pool: the creation functions allocate a slot, store its
 * end value and duration and hand back an id, and later calls look the slot up again from that id.
 * Settings and controls find it through FindForControl, queries through Peek. Settings write
 * fields or flag bits, while jumps such as Rewind, Complete and Goto go to the pool's GotoFull,
 * which can run callbacks, so the slot must be checked again afterwards. Until TF_STARTED_UP is
 * set, `change` in a slot's values holds the raw end value; after that it holds the difference
 * from `start`.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/tween/tween_pool.h"
#include "platform/core/log.h"

namespace Engine {

using detail::TweenCold;
using detail::TweenPool;
using detail::TweenSlot;
using detail::TweenValueKind;
using namespace detail;   // TF_* flags

namespace {

TweenPool& Pool() { return TweenPool::Get(); }

// NaN also becomes 0, because the comparison is false for it.
float NonNegative(float v) { return v > 0 ? v : 0; }

// Settings that shape a tween's timing are fixed once it is inside a sequence.
TweenSlot* Timing(TweenId id, const char* setting) {
    // Null covers both an id that no longer names a tween and a nested tween, so callers simply
    // skip their work. Only the nested case logs, with `setting` as the name shown.
    TweenSlot* s = Pool().FindForControl(id);
    if (s && (s->flags & TF_NESTED)) {
        Platform::Log::Warning(std::string("Tween: ") + setting + " ignored on a tween inside a sequence");
        return nullptr;
    }
    return s;
}

// Controls act on top-level tweens only.
TweenSlot* Controlled(TweenId id) {
    // Unlike Timing, this turns a nested tween away without a warning.
    TweenSlot* s = Pool().FindForControl(id);
    return s && !(s->flags & TF_NESTED) ? s : nullptr;
}

// The member pointer picks which callback is replaced, and an empty function stores null, which
// clears it. TF_HAS_CALLBACKS is raised here but not lowered again, so it tells readers that
// `cold` may be read, not that a given callback is set.
void SetCallback(TweenId id, detail::TweenCallback TweenCold::*member, Tween::Callback callback) {
    TweenSlot* s = Pool().FindForControl(id);
    if (!s) return;
    TweenCold& c = Pool().Cold(*s);
    c.*member = callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    if (c.*member) s->flags |= TF_HAS_CALLBACKS;
}

// Position counts within the current loop, so it is not enough alone: at the beginning of the
// third loop it is 0 while completedLoops is 2.
bool AtStart(const TweenSlot& s) { return !(s.flags & TF_COMPLETE) && s.completedLoops == 0 && s.position <= 0; }

// The direction flag must be set before this call, since it decides which end leaves nowhere to
// go. A tween that is already playing returns early, so OnPlay marks only a change from paused to
// playing.
void PlaySlot(TweenSlot& s) {
    if (s.flags & TF_PLAYING) return;
    const bool back = s.flags & TF_BACKWARDS;
    if ((!back && (s.flags & TF_COMPLETE)) || (back && AtStart(s))) return;   // nowhere to go
    s.flags |= TF_PLAYING;
    // Both bits are needed for this to count as a resume. Before the first play, or while the
    // delay still runs, OnPlay is left to come together with OnStart.
    if ((s.flags & (TF_PLAYED_ONCE | TF_DELAY_DONE)) == (TF_PLAYED_ONCE | TF_DELAY_DONE) && (s.flags & TF_HAS_CALLBACKS)) {
        TweenPool::Busy busy(Pool());
        Pool().Fire(s, s.cold->onPlay);
    }
}

// Answers false when the tween died.
bool RewindSlot(TweenSlot& s, bool includeDelay) {
    // The jump below can run callbacks that kill this tween, after which the slot may serve
    // another one. A changed generation tells the caller to leave it alone.
    const uint32_t gen = s.generation;
    s.flags &= ~TF_PLAYING;
    // With a delay of 2, including it sets the elapsed part to 0 and waits again; leaving it out
    // sets the elapsed part to 2 and marks the wait as over.
    if (s.delay > 0) {
        if (includeDelay) {
            s.delayElapsed = 0;
            s.flags &= ~TF_DELAY_DONE;
        } else {
            s.delayElapsed = s.delay;
            s.flags |= TF_DELAY_DONE;
        }
    }
    // A tween already applied at its start is not moved again. One that never played still goes
    // through GotoFull, which is how it gets its start value.
    if (!AtStart(s) || !(s.flags & TF_APPLIED)) Pool().GotoFull(s, 0, false, detail::TweenMove::Jump);
    return s.generation == gen;
}

void CompleteSlot(TweenSlot& s) {
    if (s.loops < 0) {   // endless loops never complete (unless they have no length)
        // Until startup, the duration of a speed-based tween is a speed in units per second, so it
        // has to be turned into seconds before the length test below means anything.
        if ((s.flags & TF_SPEED_BASED) && !(s.flags & TF_STARTED_UP)) Pool().Startup(s);
        if (s.duration > 0) return;
    }
    const uint32_t gen = s.generation;
    // The delay is used up first, so that no wait is left pending on a tween that has reached its
    // end.
    s.delayElapsed = s.delay;
    s.flags |= TF_DELAY_DONE;
    // Infinity asks for the very end without working out loops times duration here.
    Pool().GotoFull(s, std::numeric_limits<double>::infinity(), true, detail::TweenMove::Complete);
    // Auto-kill or a callback may have ended the tween during the jump, so the flag is touched
    // only if the slot still holds the same one.
    if (s.generation == gen) s.flags &= ~TF_PLAYING;
}

}  // namespace

// ---- creation ----

TweenId detail::CreateValueTween(TweenValueKind kind, TweenAccessors accessors, const float* end, float duration) {
    TweenSlot& s = Pool().Allocate(kind);
    Pool().Cold(s).accessors = std::move(accessors);
    // `end` must hold at least as many floats as the kind has components. The value is stored raw
    // because the start is not known yet.
    for (int i = 0; i < TweenPool::Components(kind); ++i) s.values[i].change = end[i];
    s.duration = NonNegative(duration);
    return Pool().IdOf(s);
}

TweenId detail::CreateRotationTween(TweenAccessors accessors, const float* endEuler, float duration, RotateMode mode) {
    TweenSlot& s = Pool().Allocate(TweenValueKind::Vec3);
    Pool().Cold(s).accessors = std::move(accessors);
    // The angles are also stored raw; TF_ROTATION and the mode set below decide how they are read
    // against the start angles.
    for (int i = 0; i < 3; ++i) s.values[i].change = endEuler[i];
    s.duration = NonNegative(duration);
    s.flags |= TF_ROTATION;
    s.rotateMode = mode;
    return Pool().IdOf(s);
}

TweenId detail::CreatePathTween(TweenAccessors accessors, std::vector<BezierSegment> path, float duration, int resolution) {
    TweenSlot& s = Pool().Allocate(TweenValueKind::Path);
    TweenCold& c = Pool().Cold(s);
    c.accessors = std::move(accessors);
    c.pathSegments = std::move(path);
    // A resolution of 0 or less becomes 1, so each segment keeps at least one sample.
    c.pathResolution = std::clamp(resolution, 1, BezierPath::MAX_RESOLUTION);
    s.duration = NonNegative(duration);
    return Pool().IdOf(s);
}

Tween Tween::To(float* target, float endValue, float duration) {
    if (!target) {
        Platform::Log::Warning("Tween: To() without a target; the tween does nothing");
        // A missing target still gives a live tween of the requested length, so chained settings
        // and OnComplete go on working.
        TweenSlot& s = Pool().Allocate(TweenValueKind::None);
        s.duration = NonNegative(duration);
        return Tween(Pool().IdOf(s));
    }
    TweenSlot& s = Pool().Allocate(TweenValueKind::FloatPointer);
    s.pointer = target;
    s.values[0].change = endValue;
    s.duration = NonNegative(duration);
    return Tween(Pool().IdOf(s));
}

Tween Tween::DelayedCall(float delay, Callback callback, bool independentUpdate) {
    // The wait is the delay of a tween without a value, and the callback is its OnComplete.
    // SetDelay turns a negative delay into 0.
    TweenSlot& s = Pool().Allocate(TweenValueKind::None);
    const TweenId id = Pool().IdOf(s);
    if (independentUpdate) s.flags |= TF_INDEPENDENT;
    Tween t(id);
    t.SetDelay(delay);
    t.OnComplete(std::move(callback));
    return t;
}

void detail::ChangeTweenValue(TweenId id, bool start, const float* value, int components) {
    TweenSlot* s = Pool().FindForControl(id);
    if (!s) return;
    // Only the component count is compared, so an int value is accepted by a float tween.
    if (!TweenPool::IsValueKind(s->kind) || s->kind == TweenValueKind::Path || components != TweenPool::Components(s->kind)) {
        Platform::Log::Warning("Tween: ChangeStartValue/ChangeEndValue with a value of another type; ignored");
        return;
    }
    const int n = components;
    // Before startup both fields are independent raw values and can be overwritten directly.
    // TF_START_SET then keeps the getter from replacing the chosen start.
    if (!(s->flags & TF_STARTED_UP)) {
        for (int i = 0; i < n; ++i) {
            if (start) s->values[i].start = value[i];
            else s->values[i].change = value[i];
        }
        if (start) s->flags |= TF_START_SET;
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (start) {
            // The end has to be worked out before `start` is overwritten. With start 2 and change
            // 8 the end is 10; a new start of 4 gives change 6, so the end stays at 10.
            const float end = s->values[i].start + s->values[i].change;
            s->values[i].start = value[i];
            s->values[i].change = end - value[i];
        } else {
            // For a relative tween the value already is the difference. With start 4 and value 10,
            // change becomes 10 if relative and 6 if not.
            s->values[i].change = (s->flags & TF_RELATIVE) ? value[i] : value[i] - s->values[i].start;
        }
    }
}

void detail::TweenFrom(TweenId id, const float* value, int components, bool relative) {
    TweenSlot* s = Pool().FindForControl(id);
    if (!s) return;
    if (!TweenPool::IsValueKind(s->kind) || s->kind == TweenValueKind::Path) {
        Platform::Log::Warning("Tween: From() applies to value tweens only; ignored");
        return;
    }
    // The swap below relies on `change` still being the raw end value, which no longer holds after
    // startup.
    if (s->flags & TF_STARTED_UP) {
        Platform::Log::Warning("Tween: From() after the tween started; ignored");
        return;
    }
    const int n = TweenPool::Components(s->kind);
    // A null value means the tween's own end value is used, so `components` is ignored then.
    if (value && components != n) {
        Platform::Log::Warning("Tween: From() with a value of another type; ignored");
        return;
    }
    // The getter runs next and may reach into the linked object, so nothing is read once that
    // object is gone.
    if ((s->flags & TF_LINKED) && !Object::Find(s->link)) return;
    float current[4] = {0, 0, 0, 0};
    Pool().ReadCurrent(*s, current);
    float from[4] = {0, 0, 0, 0};
    const bool wasRelative = s->flags & TF_RELATIVE;
    for (int i = 0; i < n; ++i) {
        from[i] = value ? value[i] : s->values[i].change;
        // With a current value of 3 and an end of 10, plain From() runs from 10 to 3, and the
        // relative form from 13 to 3. An earlier SetRelative(true) has the same effect when no
        // value is given.
        if (relative || (!value && wasRelative)) from[i] += current[i];
        s->values[i].start = from[i];
        s->values[i].change = current[i];   // the raw end value until startup
    }
    s->flags |= TF_START_SET;
    // Both ends are absolute now. If the flag stayed, the end would be taken as an offset, and the
    // example above would head for 16 instead of 3.
    s->flags &= ~TF_RELATIVE;
    TweenPool::Busy busy(Pool());
    // Startup comes first because Apply needs the start and difference it settles. The start value
    // is thus written at once, even if a delay is still to run, and SetRelative, SetSpeedBased or
    // another From() are refused afterwards.
    Pool().Startup(*s);
    Pool().Apply(*s);
}

// ---- settings ----

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, 0, 0); }

// A curve set earlier stays stored when another ease is chosen, so a later SetEase(Ease::Curve)
// brings it back.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenSlot* s = Pool().FindForControl(_id)) {
        s->ease = ease;
        s->easeFn = EaseFunctionOf(ease);
        s->easeA = overshootOrAmplitude;
        s->easeP = period;
        // Ease::Curve names the curve set before; without one it is linear.
        if (ease == Ease::Curve && s->cold && s->cold->curve) s->flags |= TF_CURVE_EASE;
        else s->flags &= ~TF_CURVE_EASE;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenSlot* s = Pool().FindForControl(_id)) {
        // The tween holds its own copy, so the caller's curve object need not outlive this call.
        Pool().Cold(*s).curve = std::make_shared<const AnimationCurve>(curve);
        s->ease = Ease::Curve;
        s->easeFn = EaseFunctionOf(Ease::Curve);
        s->easeA = s->easeP = 0;
        s->flags |= TF_CURVE_EASE;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (TweenSlot* s = Timing(_id, "SetLoops")) {
        // Every negative count is stored as -1 and 0 as 1, so -5 means endless and later code can
        // test `loops < 0`.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenSlot* s = Timing(_id, "SetDelay")) {
        // Resetting delayElapsed on a tween that has already played would put a new wait in the
        // middle of its run.
        if (s->flags & TF_PLAYED_ONCE) {
            Platform::Log::Warning("Tween: SetDelay after the tween started; ignored");
            return *this;
        }
        s->delay = NonNegative(seconds);
        s->delayElapsed = 0;
        // Other code tests the flag rather than the length, so a zero delay must be marked as over
        // right away.
        if (s->delay > 0) s->flags &= ~TF_DELAY_DONE;
        else s->flags |= TF_DELAY_DONE;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool independentUpdate) {
    if (TweenSlot* s = Timing(_id, "SetUpdate")) {
        s->updateType = type;
        if (independentUpdate) s->flags |= TF_INDEPENDENT;
        else s->flags &= ~TF_INDEPENDENT;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) {
    if (TweenSlot* s = Timing(_id, "SetUpdate")) {
        if (independentUpdate) s->flags |= TF_INDEPENDENT;
        else s->flags &= ~TF_INDEPENDENT;
    }
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // A scale of 0 holds the tween still, yet IsPlaying() goes on answering true.
    if (TweenSlot* s = Pool().FindForControl(_id)) s->timeScale = NonNegative(scale);
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenSlot* s = Timing(_id, "SetSpeedBased")) {
        // Startup has turned the duration into seconds by then, so changing the flag would misread
        // it.
        if (s->flags & TF_STARTED_UP) {
            Platform::Log::Warning("Tween: SetSpeedBased after the tween started; ignored");
        } else if (TweenPool::IsValueKind(s->kind)) {
            if (speedBased) s->flags |= TF_SPEED_BASED;
            else s->flags &= ~TF_SPEED_BASED;
        }
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenSlot* s = Pool().FindForControl(_id)) {
        // After startup `change` is a difference either way, so the flag could no longer move the
        // end, but ChangeTweenValue would still read it.
        if (s->flags & TF_STARTED_UP) {
            Platform::Log::Warning("Tween: SetRelative after the tween started; ignored");
        } else if (relative) {
            s->flags |= TF_RELATIVE;
        } else {
            s->flags &= ~TF_RELATIVE;
        }
    }
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenSlot* s = Pool().FindForControl(_id)) {
        if (snapping) s->flags |= TF_SNAPPING;
        else s->flags &= ~TF_SNAPPING;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenSlot* s = Timing(_id, "SetAutoKill")) {
        if (autoKill) s->flags |= TF_AUTO_KILL;
        else s->flags &= ~TF_AUTO_KILL;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenSlot* s = Pool().FindForControl(_id)) s->target = target;
    return *this;
}

Tween& Tween::SetLink(ObjectId object) {
    if (TweenSlot* s = Pool().FindForControl(_id)) {
        s->link = object;
        // An empty id removes the link again.
        if (object) s->flags |= TF_LINKED;
        else s->flags &= ~TF_LINKED;
    }
    return *this;
}

Tween& Tween::From(bool relative) {
    detail::TweenFrom(_id, nullptr, 0, relative);
    return *this;
}

Tween& Tween::OnStart(Callback callback) { SetCallback(_id, &TweenCold::onStart, std::move(callback)); return *this; }
Tween& Tween::OnPlay(Callback callback) { SetCallback(_id, &TweenCold::onPlay, std::move(callback)); return *this; }
Tween& Tween::OnUpdate(Callback callback) { SetCallback(_id, &TweenCold::onUpdate, std::move(callback)); return *this; }
Tween& Tween::OnStepComplete(Callback callback) { SetCallback(_id, &TweenCold::onStepComplete, std::move(callback)); return *this; }
Tween& Tween::OnComplete(Callback callback) { SetCallback(_id, &TweenCold::onComplete, std::move(callback)); return *this; }
Tween& Tween::OnRewind(Callback callback) { SetCallback(_id, &TweenCold::onRewind, std::move(callback)); return *this; }
Tween& Tween::OnKill(Callback callback) { SetCallback(_id, &TweenCold::onKill, std::move(callback)); return *this; }

// ---- control ----

void Tween::Play() {
    if (TweenSlot* s = Controlled(_id)) PlaySlot(*s);
}

void Tween::Pause() {
    if (TweenSlot* s = Controlled(_id)) s->flags &= ~TF_PLAYING;
}

void Tween::TogglePause() {
    if (TweenSlot* s = Controlled(_id)) {
        if (s->flags & TF_PLAYING) s->flags &= ~TF_PLAYING;
        else PlaySlot(*s);
    }
}

void Tween::PlayForward() {
    if (TweenSlot* s = Controlled(_id)) {
        s->flags &= ~TF_BACKWARDS;
        PlaySlot(*s);
    }
}

void Tween::PlayBackwards() {
    if (TweenSlot* s = Controlled(_id)) {
        // The new direction is set even if the tween is already playing, which turns it around
        // without OnPlay. A completed tween that was kept can leave its end this way, while Play()
        // in the forward direction would do nothing.
        s->flags |= TF_BACKWARDS;
        PlaySlot(*s);
    }
}

void Tween::Restart(bool includeDelay) {
    TweenSlot* s = Controlled(_id);
    if (!s) return;
    TweenPool::Busy busy(Pool());
    // This has to be read before RewindSlot, which clears TF_PLAYING.
    const bool wasPaused = !(s->flags & TF_PLAYING);
    s->flags &= ~TF_BACKWARDS;
    // A callback fired by the rewind may have killed the tween, and then nothing is left to start.
    if (!RewindSlot(*s, includeDelay)) return;
    s->flags |= TF_PLAYING;
    // If the delay is to run again, TF_DELAY_DONE has just been cleared, so OnPlay does not fire
    // here.
    if (wasPaused && (s->flags & (TF_PLAYED_ONCE | TF_DELAY_DONE)) == (TF_PLAYED_ONCE | TF_DELAY_DONE) &&
        (s->flags & TF_HAS_CALLBACKS))
        Pool().Fire(*s, s->cold->onPlay);
}

void Tween::Rewind(bool includeDelay) {
    if (TweenSlot* s = Controlled(_id)) {
        TweenPool::Busy busy(Pool());
        RewindSlot(*s, includeDelay);
    }
}

void Tween::Complete() {
    if (TweenSlot* s = Controlled(_id)) {
        TweenPool::Busy busy(Pool());
        CompleteSlot(*s);
    }
}

void Tween::Goto(float time, bool andPlay) {
    TweenSlot* s = Controlled(_id);
    if (!s) return;
    TweenPool::Busy busy(Pool());
    s->delayElapsed = s->delay;
    s->flags |= TF_DELAY_DONE;
    // The play state is set before the jump, so a callback that pauses or resumes the tween has
    // the last word.
    if (andPlay) s->flags |= TF_PLAYING;
    else s->flags &= ~TF_PLAYING;
    const double target = time > 0 ? double(time) : 0.0;
    // The direction comes from the current position over all loops: from 5 seconds, Goto(3) moves
    // backwards. An equal position counts as forward.
    const bool forward = target >= Pool().FullPosition(*s);
    Pool().GotoFull(*s, target, forward, detail::TweenMove::Jump);
}

void Tween::Kill(bool complete) {
    TweenSlot* s = Controlled(_id);
    if (!s) return;
    TweenPool::Busy busy(Pool());
    if (complete) {
        CompleteSlot(*s);
        // Completing may already have killed the tween through auto-kill or a callback, so the
        // slot is looked up again by id before the explicit kill.
        s = Pool().Find(_id);
        if (!s) return;
    }
    Pool().Kill(*s);
}

// ---- queries ----

namespace {
// A linked tween reads as gone as soon as its object is destroyed, even while its slot is still in
// the pool. The link of a nested tween is not checked here.
const TweenSlot* Peek(TweenId id) {
    const TweenSlot* s = Pool().Find(id);
    if (s && (s->flags & (TF_NESTED | TF_LINKED)) == TF_LINKED && !Object::Find(s->link)) return nullptr;
    return s;
}
}  // namespace

bool Tween::IsActive() const { return Peek(_id) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenSlot* s = Peek(_id);
    // A nested tween answers false even with TF_PLAYING set, since its sequence drives it.
    return s && (s->flags & TF_PLAYING) && !(s->flags & TF_NESTED);
}

bool Tween::IsBackwards() const {
    const TweenSlot* s = Peek(_id);
    return s && (s->flags & TF_BACKWARDS);
}

bool Tween::IsComplete() const {
    const TweenSlot* s = Peek(_id);
    return s && (s->flags & TF_COMPLETE);
}

bool Tween::IsNested() const {
    const TweenSlot* s = Peek(_id);
    return s && (s->flags & TF_NESTED);
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenSlot* s = Peek(_id);
    if (!s) return 0;
    if (includeLoops) return float(Pool().FullPosition(*s));
    return s->position;
}

float Tween::Duration(bool includeLoops) const {
    const TweenSlot* s = Peek(_id);
    if (!s) return 0;
    // The stored duration is still a speed at this point and would be wrong as seconds.
    if ((s->flags & TF_SPEED_BASED) && !(s->flags & TF_STARTED_UP)) return 0;
    if (!includeLoops) return s->duration;
    // An endless tween without length answers 0 rather than infinity, in line with CompleteSlot,
    // which does let such a tween complete.
    if (s->loops < 0) return s->duration > 0 ? std::numeric_limits<float>::infinity() : 0;
    return s->duration * float(s->loops);
}

int Tween::CompletedLoops() const {
    const TweenSlot* s = Peek(_id);
    return s ? s->completedLoops : 0;
}

int Tween::Loops() const {
    const TweenSlot* s = Peek(_id);
    return s ? s->loops : 0;
}

float Tween::Delay() const {
    const TweenSlot* s = Peek(_id);
    return s ? s->delay : 0;
}

float Tween::timeScale() const {
    const TweenSlot* s = Peek(_id);
    // An empty handle also answers 0, so check IsActive() to tell it from a tween whose scale is
    // 0.
    return s ? s->timeScale : 0;
}

const void* Tween::target() const {
    const TweenSlot* s = Peek(_id);
    return s ? s->target : nullptr;
}

}  // namespace Engine
