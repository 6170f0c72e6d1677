#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween.
//
//   Sequence seq = Sequence::Create();
//   seq.Append(TweenLocalPosition(panel, {0, 0, 0}, 0.4f));    // 0.0 .. 0.4
//   seq.Join(Tween::To(&alpha, 1.0f, 0.2f));                    // 0.0 .. 0.2
//   seq.AppendInterval(0.1f);                                   // 0.4 .. 0.5
//   seq.AppendCallback([&] { ShowButtons(); });                 // at 0.5
//   seq.SetLoops(2, LoopType::Yoyo);
//
// Building. Append places after everything added so far, Join at the start of the previously
// added tween (after an interval: at the interval's start), Insert at an absolute time, Prepend
// before everything (pushing the rest later). A tween's own delay is added to its place. A
// sequence can be built until it first plays or is moved; later additions are refused with a
// log line, as are tweens that are dead, already nested, or already started. Sequences nest.
// The sequence owns what it holds: killing it kills them; they are never killed alone.
//
// Playing. A sequence is a tween (every Tween setting, control, callback and query applies,
// except speed-based): its ease (default Linear) shapes its own clock, its loops repeat the
// whole timeline (Incremental counts as Restart). Nested tweens read their start values when
// the playhead first reaches them, so consecutive moves of one property chain. Moving the
// playhead updates nested tweens in timeline order (reverse order when moving back), so the
// later of two overlapping tweens of one property wins going forwards.
//
// Callbacks placed in the timeline fire when playing (or Complete()) moves the playhead across
// them, in either direction: going forwards one fires when the playhead goes from before its
// time to at-or-after it; going backwards from after it to at-or-before it; a pass that starts
// exactly at the sequence's start (forwards) or end (backwards) also fires the ones placed
// there. So each pass over the whole timeline (each loop, each Yoyo leg) fires every callback
// once. Goto, Rewind and Restart jump without firing them. Playing backwards to the start
// fires the sequence's OnRewind.
//
// Main thread only.
#include "engine/tween/tween.h"

namespace Engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}

    // A new, empty sequence, playing (it starts moving at the next update).
    static Sequence Create();

    Sequence& Append(Tween tween);
    Sequence& Prepend(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& PrependCallback(Callback callback);
    Sequence& InsertCallback(float time, Callback callback);
};

}  // namespace Engine
