#pragma once
// Tweens: a value moved from a start to an end over a duration, with an ease, loops, a delay
// and callbacks, advanced once a frame by the TweenManager.
//
//   Tween::To(&alpha, 1.0f, 0.3f).SetEase(Ease::OutSine);
//   Tween::To([&] { return label.value(); }, [&](int v) { label.setValue(v); }, 500, 1.2f)
//       .SetLink(label).OnComplete([&] { ShowNext(); });
//
// Handles. `Tween` (and `Sequence`) is a small generational handle, not the tween itself: the
// manager owns every tween in a pool. A handle reads empty (IsActive() false, every control a
// no-op, every query a default) once its tween was killed, which by default happens when it
// completes (SetAutoKill(false) keeps it for reuse). Copy handles freely.
//
// Life. A tween is created playing (it moves from the next manager update of its update type)
// and killed when it completes (auto-kill), by Kill(), by TweenManager::KillTweensOf(target), or
// when the Object given to SetLink() has been destroyed: a linked tween is killed before its
// next update or control call and never touches its target after the object is gone. A raw
// pointer target (To(float*, ...)) must outlive the tween: link it to its owner.
//
// Values. The start value is read from the getter when the tween first plays (after its
// delay), unless set with ChangeStartValue() or From(). SetRelative(true) makes the end value an
// offset from the start. SetSnapping(true) rounds every written component to a whole number
// (halves to even); int tweens always round so. Speed-based tweens (SetSpeedBased) read their
// duration as units per second and turn it into a time from the distance between start and end
// (the length of the value's change as a vector; the path length for paths) when they start.
//
// Time. An update advances a tween by the frame's game delta (scaled by Time::timeScale) or,
// with SetUpdate(..., true), by the real delta; both multiplied by the tween's own time scale
// (SetTimeScale, the "speed"). The delay runs once, before the first play, on the same clock.
// Loops: SetLoops(n) plays n times (0 or 1: once; -1: endless); Restart jumps back to the start
// each loop, Yoyo plays every other loop backwards, Incremental starts each loop where the last
// ended. Elapsed and Duration count loops unless asked not to.
//
// Callbacks, each at most one per kind (setting one replaces it), in this order within one
// update:
//   OnStart         the first time the tween plays, after its delay
//   OnPlay          with OnStart, and whenever Play()/Restart() resumes a paused tween later
//   OnUpdate        after every change of the tween's position (updates and jumps)
//   OnRewind        when the position arrives at the very start from elsewhere (playing
//                   backwards, Rewind, Restart, Goto(0))
//   OnStepComplete  once per loop finished by playing, in either direction
//   OnComplete      when the position arrives at the very end (playing, Complete, Goto)
//   OnKill          when the tween dies, whatever the reason; the handle already reads empty
// Callbacks may kill, restart or redirect their own tween and create other tweens: the manager
// stops working on a tween as soon as a callback killed or moved it, and tweens created during
// an update first move in the next update. Exceptions from callbacks reach the caller of the
// update; the tween stays consistent.
//
// Sequences (sequence.h) own the tweens added to them: a nested tween follows its sequence's
// clock; its own controls, time scale, update type and auto-kill are ignored, its delay becomes
// an offset in the sequence, and endless loops count as one loop.
//
// Main thread only.
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/bezier_path.h"
#include "engine/tween/ease.h"

namespace Engine {

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// When a tween advances: Normal after the components' Update, Late after LateUpdate, Fixed at
// every fixed step, Manual only through TweenManager::ManualUpdate.
enum class UpdateType : uint8_t { Normal, Late, Fixed, Manual };

// How a rotation tween reads its end value (Euler angles in degrees):
//   Fast           the end is an orientation: each axis turns the short way (at most 180
//                  degrees) and lands exactly on the given angle
//   FastBeyond360  the end is an angle: turns the whole difference (720 is two turns)
//   WorldAxisAdd,
//   LocalAxisAdd   the end is an amount added to the start angle; in this 2D engine both turn
//                  about the same axes
enum class RotateMode : uint8_t { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;   // 0 never names a tween
    bool operator==(const TweenId&) const = default;
};

namespace detail {

enum class TweenValueKind : uint8_t { None, FloatPointer, Float, Int, Vec2, Vec3, Color, Path, Sequence };

// Getter and setter of a value tween over the value's float components.
struct TweenAccessors {
    std::function<void(float*)> get;
    std::function<void(const float*)> set;
};

template <class T> struct TweenValueTraits;
template <> struct TweenValueTraits<float> {
    static constexpr TweenValueKind KIND = TweenValueKind::Float;
    static constexpr int COMPONENTS = 1;
    static void Pack(float v, float* o) { o[0] = v; }
    static float Unpack(const float* i) { return i[0]; }
};
template <> struct TweenValueTraits<int> {
    static constexpr TweenValueKind KIND = TweenValueKind::Int;
    static constexpr int COMPONENTS = 1;
    static void Pack(int v, float* o) { o[0] = float(v); }
    static int Unpack(const float* i) { return int(std::nearbyint(i[0])); }
};
template <> struct TweenValueTraits<Vec2> {
    static constexpr TweenValueKind KIND = TweenValueKind::Vec2;
    static constexpr int COMPONENTS = 2;
    static void Pack(Vec2 v, float* o) { o[0] = v.x; o[1] = v.y; }
    static Vec2 Unpack(const float* i) { return {i[0], i[1]}; }
};
template <> struct TweenValueTraits<Vec3> {
    static constexpr TweenValueKind KIND = TweenValueKind::Vec3;
    static constexpr int COMPONENTS = 3;
    static void Pack(Vec3 v, float* o) { o[0] = v.x; o[1] = v.y; o[2] = v.z; }
    static Vec3 Unpack(const float* i) { return {i[0], i[1], i[2]}; }
};
template <> struct TweenValueTraits<Color> {
    static constexpr TweenValueKind KIND = TweenValueKind::Color;
    static constexpr int COMPONENTS = 4;
    static void Pack(Color v, float* o) { o[0] = v.r; o[1] = v.g; o[2] = v.b; o[3] = v.a; }
    static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

template <class T>
constexpr bool IS_TWEEN_VALUE = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                                std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

template <class Get>
using TweenValueOf = std::decay_t<std::invoke_result_t<Get&>>;

template <class T, class Get, class Set>
TweenAccessors MakeAccessors(Get&& getter, Set&& setter) {
    using Traits = TweenValueTraits<T>;
    TweenAccessors a;
    a.get = [g = std::forward<Get>(getter)](float* out) mutable { Traits::Pack(static_cast<T>(g()), out); };
    a.set = [s = std::forward<Set>(setter)](const float* in) mutable { s(Traits::Unpack(in)); };
    return a;
}

TweenId CreateValueTween(TweenValueKind kind, TweenAccessors accessors, const float* end, float duration);
TweenId CreateRotationTween(TweenAccessors accessors, const float* endEuler, float duration, RotateMode mode);
TweenId CreatePathTween(TweenAccessors accessors, std::vector<BezierSegment> path, float duration, int resolution);
void ChangeTweenValue(TweenId id, bool start, const float* value, int components);
void TweenFrom(TweenId id, const float* value, int components, bool relative);

}  // namespace detail

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(TweenId id) : _id(id) {}

    // ---- creation ----

    // Tweens the float at `target` (fast path: no call per update). `target` must outlive the
    // tween; link the tween to the target's owner.
    static Tween To(float* target, float endValue, float duration);
    // Tweens a value through a getter and a setter. The value type comes from the getter's
    // return type: float, int (counting: written rounded), Vec2, Vec3 or Color.
    template <class Get, class Set>
    static Tween To(Get&& getter, Set&& setter, detail::TweenValueOf<Get> endValue, float duration) {
        using T = detail::TweenValueOf<Get>;
        static_assert(detail::IS_TWEEN_VALUE<T>, "Tween::To: the getter must return float, int, Vec2, Vec3 or Color");
        using Traits = detail::TweenValueTraits<T>;
        float end[4] = {0, 0, 0, 0};
        Traits::Pack(endValue, end);
        return Tween(detail::CreateValueTween(
            Traits::KIND, detail::MakeAccessors<T>(std::forward<Get>(getter), std::forward<Set>(setter)), end, duration));
    }
    // Tweens only the alpha of a colour reached through a getter and a setter; the colour's
    // other channels are read anew at every write, so they may change meanwhile.
    template <class Get, class Set>
    static Tween ToAlpha(Get getter, Set setter, float endAlpha, float duration) {
        return To([getter]() mutable { return static_cast<Color>(getter()).a; },
                  [getter, setter](float a) mutable {
                      Color c = getter();
                      c.a = a;
                      setter(c);
                  },
                  endAlpha, duration);
    }
    // Tweens Euler angles (degrees) by `mode`.
    template <class Get, class Set>
    static Tween ToRotation(Get&& getter, Set&& setter, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast) {
        float end[4] = {endEuler.x, endEuler.y, endEuler.z, 0};
        return Tween(detail::CreateRotationTween(
            detail::MakeAccessors<Vec3>(std::forward<Get>(getter), std::forward<Set>(setter)), end, duration, mode));
    }
    // Moves a point along cubic Bézier segments at constant speed, starting from the getter's
    // value when the tween starts (with SetRelative(true) the segments are offsets from it).
    // `resolution` = arc-length samples per segment.
    template <class Get, class Set>
    static Tween ToPath(Get&& getter, Set&& setter, std::vector<BezierSegment> path, float duration,
                        int resolution = BezierPath::DEFAULT_RESOLUTION) {
        return Tween(detail::CreatePathTween(detail::MakeAccessors<Vec3>(std::forward<Get>(getter), std::forward<Set>(setter)),
                                             std::move(path), duration, resolution));
    }
    // Calls `callback` once after `delay` seconds (game time, or real time when
    // `independentUpdate`). The handle can cancel it with Kill().
    static Tween DelayedCall(float delay, Callback callback, bool independentUpdate = false);

    // ---- settings (each answers *this) ----

    Tween& SetEase(Ease ease);
    // overshootOrAmplitude / period: see ease.h (0 = the usual values).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    Tween& SetEase(const AnimationCurve& curve);
    // loops: 0 or 1 plays once, -1 endlessly.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // Seconds before the first play; only before the tween has started.
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(UpdateType type, bool independentUpdate = false);
    // Real time (true) or game time (false), keeping the update type.
    Tween& SetUpdate(bool independentUpdate);
    // Multiplies every advance; 2 plays twice as fast. Negative values count as 0.
    Tween& SetTimeScale(float scale);
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetRelative(bool relative = true);
    Tween& SetSnapping(bool snapping = true);
    Tween& SetAutoKill(bool autoKill = true);
    // A tag for TweenManager::KillTweensOf; never dereferenced.
    Tween& SetTarget(const void* target);
    // Kills the tween (without completing it) once `object` has been destroyed.
    Tween& SetLink(const Object& object) { return SetLink(object.id()); }
    Tween& SetLink(ObjectId object);
    // Plays from `fromValue` (this tween's end value when omitted) to the current value, which
    // becomes the end; the target is set to the start at once. Relative: from = current + value.
    Tween& From(bool relative = false);
    template <class V>
    Tween& From(V fromValue, bool relative = false) {
        static_assert(detail::IS_TWEEN_VALUE<V>, "tween values are float, int, Vec2, Vec3 or Color");
        float v[4] = {0, 0, 0, 0};
        detail::TweenValueTraits<V>::Pack(fromValue, v);
        detail::TweenFrom(_id, v, detail::TweenValueTraits<V>::COMPONENTS, relative);
        return *this;
    }
    // Fixes the start value (it is then not read from the getter) / changes the end value.
    // After the tween started they take effect from its next update, keeping the other end.
    template <class V>
    Tween& ChangeStartValue(V value) {
        static_assert(detail::IS_TWEEN_VALUE<V>, "tween values are float, int, Vec2, Vec3 or Color");
        float v[4] = {0, 0, 0, 0};
        detail::TweenValueTraits<V>::Pack(value, v);
        detail::ChangeTweenValue(_id, true, v, detail::TweenValueTraits<V>::COMPONENTS);
        return *this;
    }
    template <class V>
    Tween& ChangeEndValue(V value) {
        static_assert(detail::IS_TWEEN_VALUE<V>, "tween values are float, int, Vec2, Vec3 or Color");
        float v[4] = {0, 0, 0, 0};
        detail::TweenValueTraits<V>::Pack(value, v);
        detail::ChangeTweenValue(_id, false, v, detail::TweenValueTraits<V>::COMPONENTS);
        return *this;
    }

    Tween& OnStart(Callback callback);
    Tween& OnPlay(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnRewind(Callback callback);
    Tween& OnKill(Callback callback);

    // ---- control (no-ops on an empty handle and on tweens inside a sequence) ----

    // Resumes in the current direction, if there is anywhere to go.
    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    // Back to the start (firing OnRewind if it moved) and playing forwards; with
    // `includeDelay` the delay runs again.
    void Restart(bool includeDelay = true);
    // Back to the start and paused (a tween that never played reads its start value now).
    void Rewind(bool includeDelay = true);
    // Straight to the end: OnComplete, then the auto-kill. Endless loops never complete.
    void Complete();
    // Jumps to `time` seconds (loops included, clamped to the tween), then plays or pauses.
    void Goto(float time, bool andPlay = false);
    // Kills the tween at once; with `complete` it first jumps to its end (OnComplete).
    void Kill(bool complete = false);

    // ---- queries ----

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsBackwards() const;
    bool IsComplete() const;
    // Inside a sequence.
    bool IsNested() const;
    // Position in seconds: of the whole tween (includeLoops) or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Length in seconds (infinity for endless loops when includeLoops). A speed-based tween
    // answers 0 until it has started.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    float timeScale() const;
    const void* target() const;

    TweenId id() const { return _id; }
    bool operator==(const Tween& o) const { return _id == o._id; }

protected:
    TweenId _id;
};

}  // namespace Engine
