/*
 * Stores tweens in blocks of reusable slots and runs their life from allocation to death. Update
 * moves running float tweens inline and hands the others to Advance, which applies a new position
 * inside the loop or calls GotoFull. GotoFull starts a tween up on first use, settles loop and
 * position, then writes the value or lets a sequence drive its nested tweens through the same
 * function. Callbacks may kill or move a tween midway, so generation and moveSerial are compared
 * after them. Killed slots become reusable only when the last Busy guard ends.
 */
#include "engine/tween/tween_pool.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace Engine::detail {

// A field added or widened ahead of values[0] breaks the build here; rarely read fields belong
// after the values.
static_assert(offsetof(TweenSlot, values) + sizeof(TweenComponent) == 64,
              "the fields of the inline update path (values[0] the last) fill the first cache line");

namespace {

// Shortest signed turn from one angle to another, in -180..180 degrees.
float WrapDegrees(float delta) {
    // fmod keeps the sign of its input, so d lies between -360 and 360 and one correction is
    // enough: 350 becomes -10, -190 becomes 170.
    float d = std::fmod(delta, 360.0f);
    if (d > 180) d -= 360;
    else if (d < -180) d += 360;
    return d;
}

bool AtStart(const TweenSlot& s) {
    // Position 0 alone is not enough, since every later loop begins there too.
    return !(s.flags & TF_COMPLETE) && s.completedLoops == 0 && s.position <= 0;
}

}  // namespace

// Empties the data but keeps the object and the vectors' capacity for the slot's next tween.
// Releasing the callbacks can run destructors of captured state, so this must run where further
// kills are allowed for, as in FlushFrees.
void TweenCold::Clear() {
    onStart.reset();
    onPlay.reset();
    onUpdate.reset();
    onStepComplete.reset();
    onComplete.reset();
    onRewind.reset();
    onKill.reset();
    accessors.get = nullptr;
    accessors.set = nullptr;
    curve.reset();
    pathSegments.clear();
    pathResolution = BezierPath::DEFAULT_RESOLUTION;
    path.reset();
    items.clear();
    lastInsert = 0;
}

TweenPool& TweenPool::Get() {
    // Never destroyed: tweens may still be killed from destructors of other statics at exit.
    static TweenPool& s_pool = *new TweenPool();
    return s_pool;
}

int TweenPool::Components(TweenValueKind kind) {
    switch (kind) {
    case TweenValueKind::FloatPointer:
    case TweenValueKind::Float:
    case TweenValueKind::Int: return 1;
    case TweenValueKind::Vec2: return 2;
    case TweenValueKind::Vec3:
    case TweenValueKind::Path: return 3;
    case TweenValueKind::Color: return 4;
    case TweenValueKind::None:
    case TweenValueKind::Sequence: return 0;
    }
    return 0;
}

TweenSlot& TweenPool::Allocate(TweenValueKind kind) {
    uint32_t i;
    if (!_free.empty()) {
        i = _free.back();
        _free.pop_back();
    } else {
        i = _count;
        // Blocks hold 1024 slots, so index 1024 gives 1024 >> 10 = 1 and needs a second block.
        // Only the vector of block pointers may reallocate; the slots stay where they are.
        if ((i >> BLOCK_BITS) >= _blocks.size()) {
            auto block = std::make_unique<TweenSlot[]>(BLOCK_SIZE);
            const uint32_t base = uint32_t(_blocks.size()) << BLOCK_BITS;
            // Set once and kept through every reuse; Kill and IdOf rely on it to name the slot.
            for (uint32_t k = 0; k < BLOCK_SIZE; ++k) block[k].index = base + k;
            _blocks.push_back(std::move(block));
        }
        ++_count;
    }
    TweenSlot& s = At(i);
    // TF_DELAY_DONE is set from the start because a new tween has a delay of 0.
    s.flags = TF_ALIVE | TF_PLAYING | TF_DELAY_DONE | (defaultAutoKill ? uint32_t(TF_AUTO_KILL) : 0u) |
              (kind == TweenValueKind::FloatPointer ? uint32_t(TF_FLOAT_POINTER) : 0u);
    // The slot count taken by Update does not cover this case: a reused slot can lie ahead of the
    // running loop and would be advanced in the same update.
    if (_updateDepth > 0) {
        s.flags |= TF_NEW;
        _newDuringUpdate.push_back(i);
    }
    // The generation is not reset, as Kill has already advanced it and old handles must stay
    // stale.
    s.kind = kind;
    s.updateType = UpdateType::Normal;
    s.loopType = LoopType::Restart;
    // A sequence starts out linear so that the default ease does not bend its timeline on top of
    // the easing of its nested tweens.
    s.ease = kind == TweenValueKind::Sequence ? Ease::Linear : defaultEase;
    s.easeFn = EaseFunctionOf(s.ease);
    s.easeA = s.easeP = 0;
    s.rotateMode = RotateMode::Fast;
    s.moveSerial = 0;
    s.timeScale = 1;
    s.position = 0;
    s.duration = 0;
    s.completedLoops = 0;
    s.loops = 1;
    s.delay = s.delayElapsed = 0;
    s.pointer = nullptr;
    for (TweenComponent& c : s.values) c = {};
    s.link = {};
    s.target = nullptr;
    return s;
}

TweenSlot* TweenPool::Find(TweenId id) {
    // Generations start at 1 and Kill skips 0 on wrap-around, so 0 can mark an empty id.
    if (id.generation == 0 || id.slot >= _count) return nullptr;
    TweenSlot& s = At(id.slot);
    return (s.generation == id.generation && (s.flags & TF_ALIVE)) ? &s : nullptr;
}

TweenSlot* TweenPool::FindForControl(TweenId id) {
    TweenSlot* s = Find(id);
    // Nested tweens are left out: their lifetime belongs to the sequence, and Apply stops writing
    // them once the linked object is gone.
    if (s && (s->flags & (TF_NESTED | TF_LINKED)) == TF_LINKED && !Object::Find(s->link)) {
        Kill(*s);
        return nullptr;
    }
    return s;
}

TweenCold& TweenPool::Cold(TweenSlot& s) {
    if (!s.cold) s.cold = std::make_unique<TweenCold>();
    return *s.cold;
}

int TweenPool::LiveCount() const {
    int n = 0;
    for (uint32_t i = 0; i < _count; ++i)
        if (At(i).flags & TF_ALIVE) ++n;
    return n;
}

double TweenPool::FullPosition(const TweenSlot& s) const {
    // A complete tween holds completedLoops at the total and position at the duration, so the sum
    // below would count one loop too many: 3 loops of 2 seconds would give 8 instead of 6. An
    // endless tween counts as one loop here.
    if (s.flags & TF_COMPLETE) return double(EffectiveLoops(s) > 0 ? EffectiveLoops(s) : 1) * s.duration;
    return double(s.completedLoops) * s.duration + s.position;
}

// ---- update ----

void TweenPool::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    // NaN fails the comparison too and becomes 0.
    const float dt = deltaTime > 0 ? deltaTime : 0;
    const float udt = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;
    // The guard keeps slots killed during the walk from being reused before it ends; the scope
    // makes tweens created meanwhile wait for the next update.
    Busy busy(*this);
    UpdateScope scope(*this);

    // A running float tween at a known place inside a loop, with nothing to check or call
    // but its ease: handled inline. Everything else takes the general path.
    constexpr uint32_t FAST_MASK = TF_ALIVE | TF_NESTED | TF_PLAYING | TF_DELAY_DONE | TF_STARTED_UP |
                                   TF_PLAYED_ONCE | TF_COMPLETE | TF_LINKED | TF_HAS_CALLBACKS | TF_SNAPPING |
                                   TF_NEW | TF_FLOAT_POINTER | TF_CURVE_EASE | TF_LINK_DEAD;
    constexpr uint32_t FAST = TF_ALIVE | TF_PLAYING | TF_DELAY_DONE | TF_STARTED_UP | TF_PLAYED_ONCE | TF_FLOAT_POINTER;

    // Only the slots that existed when the update began; newer ones wait for the next.
    const uint32_t n = _count;
    for (uint32_t b = 0; (b << BLOCK_BITS) < n; ++b) {
        TweenSlot* block = _blocks[b].get();
        // The last block may be partly used: with 1500 slots, block 1 covers 1500 - 1024 = 476.
        const uint32_t end = std::min(BLOCK_SIZE, n - (b << BLOCK_BITS));
        for (uint32_t k = 0; k < end; ++k) {
            TweenSlot& s = block[k];
            const uint32_t f = s.flags;
            if (s.updateType != type) continue;
            // One comparison checks that the needed flags are set and the excluded ones are clear.
            if ((f & FAST_MASK) == FAST) {
                const float d = ((f & TF_INDEPENDENT) ? udt : dt) * s.timeScale;
                const float pos = (f & TF_BACKWARDS) ? s.position - d : s.position + d;
                // The bounds are strict because reaching 0 or the duration is a loop boundary,
                // which needs the general path. A zero duration cannot pass, so the division below
                // never meets it.
                if (d > 0 && pos > 0 && pos < s.duration) {
                    s.position = pos;
                    ++s.moveSerial;
                    float t = pos / s.duration;
                    // Odd Yoyo loops run back: a quarter into loop 1, t turns from 0.25 into 0.75.
                    if (s.loopType == LoopType::Yoyo && (s.completedLoops & 1)) t = 1 - t;
                    float e = s.easeFn(t, s.easeA, s.easeP);
                    // Each finished loop adds one whole change: in loop 2 with an eased 0.5 and a
                    // change of 10, the value is start + 25.
                    if (s.loopType == LoopType::Incremental) e += float(s.completedLoops);
                    *s.pointer = s.values[0].start + s.values[0].change * e;
                    continue;
                }
            }
            // Nested tweens move only through their sequence; advancing them here as well would
            // move them twice.
            if ((f & (TF_ALIVE | TF_NESTED | TF_NEW)) != TF_ALIVE) continue;
            // Tested before TF_PLAYING, so a paused tween dies with its linked object too.
            if ((f & TF_LINKED) && !Object::Find(s.link)) {
                Kill(s);
                continue;
            }
            if (!(f & TF_PLAYING)) continue;
            const float d = ((f & TF_INDEPENDENT) ? udt : dt) * s.timeScale;
            // A time scale of 0 or less leaves the tween where it is; direction comes from
            // TF_BACKWARDS alone.
            if (d > 0) Advance(s, d);
        }
    }
}

void TweenPool::EndUpdate() {
    // An Update called from a callback must not release new tweens into the outer update that is
    // still walking the slots.
    if (--_updateDepth > 0) return;
    for (uint32_t i : _newDuringUpdate) At(i).flags &= ~TF_NEW;
    _newDuringUpdate.clear();
}

void TweenPool::Advance(TweenSlot& s, float delta) {
    // Time beyond the delay is played at once: with a delay of 1, 0.9 elapsed and a delta of 0.3,
    // the tween moves by 0.2.
    if (!(s.flags & TF_DELAY_DONE)) {
        s.delayElapsed += delta;
        if (s.delayElapsed < s.delay) return;
        delta = s.delayElapsed - s.delay;
        s.delayElapsed = s.delay;
        s.flags |= TF_DELAY_DONE;
    }
    const bool backwards = s.flags & TF_BACKWARDS;
    // The common case: a running tween that stays inside its current loop.
    constexpr uint32_t FAST_MASK = TF_STARTED_UP | TF_PLAYED_ONCE | TF_COMPLETE;
    // Serves setters, links, curves and callbacks without the cost of GotoFull. A step that
    // touches a loop boundary falls through, as do first plays and sequences.
    if ((s.flags & FAST_MASK) == (TF_STARTED_UP | TF_PLAYED_ONCE) && s.kind != TweenValueKind::Sequence) {
        const float pos = backwards ? s.position - delta : s.position + delta;
        if (pos > 0 && pos < s.duration) {
            s.position = pos;
            ++s.moveSerial;
            Apply(s);
            if ((s.flags & TF_HAS_CALLBACKS) && s.cold->onUpdate) Fire(s, s.cold->onUpdate);
            return;
        }
    }
    // The sum over all loops is kept in double: near 100000 seconds neighbouring floats lie about
    // 0.008 apart, half a frame at 60 Hz.
    GotoFull(s, FullPosition(s) + (backwards ? -double(delta) : double(delta)), !backwards, TweenMove::Play);
}

// ---- moving the playhead ----

bool TweenPool::GotoFull(TweenSlot& s, double target, bool forward, TweenMove move) {
    // Keeps a killed slot from being reused, so its generation can still be compared after
    // callbacks.
    Busy busy(*this);
    const uint32_t gen = s.generation;
    // Must come before the duration is read, because a speed-based tween holds its speed there
    // until startup.
    if (!(s.flags & TF_STARTED_UP)) Startup(s);
    if (move == TweenMove::Play && !(s.flags & TF_PLAYED_ONCE)) {
        // Set before the callbacks run, so a callback that moves the tween does not fire them
        // again.
        s.flags |= TF_PLAYED_ONCE;
        if (s.flags & TF_HAS_CALLBACKS) {
            const uint32_t serial = s.moveSerial;
            if (!Fire(s, s.cold->onStart) || !Fire(s, s.cold->onPlay)) return false;
            if (s.moveSerial != serial) return true;   // a callback moved it already
        }
    }

    const int loops = EffectiveLoops(s);
    const int finiteLoops = loops > 0 ? loops : 1;
    const int prevLoops = s.completedLoops;
    const float prevPos = s.position;
    const bool wasComplete = s.flags & TF_COMPLETE;
    const bool wasAtStart = AtStart(s);
    // Lets a first move to position 0 count as a change; without it the start value would not be
    // written.
    const bool firstApply = !(s.flags & TF_APPLIED);

    int newLoops;
    float newPos;
    bool complete;
    const float d = s.duration;
    if (!(d > 0)) {
        // Zero length: the end when moving forwards, the start when moving back.
        complete = forward;
        newLoops = complete ? finiteLoops : 0;
        newPos = 0;
    } else if (loops > 0 && target >= double(loops) * d) {
        complete = true;
        // The end is stored as the full duration of the last loop, not as position 0 of a further
        // one.
        newLoops = loops;
        newPos = d;
    } else {
        complete = false;
        if (!(target > 0)) target = 0;
        // With a duration of 2, a target of 5 gives 2 whole loops and position 1. The cap keeps
        // the count of an endless tween within int range.
        const double whole = std::min(std::floor(target / d), 1e9);
        newLoops = int(whole);
        newPos = float(target - whole * d);
        // A remainder just under the duration can round up to it as a float; it then becomes the
        // start of the next loop.
        if (newPos >= d) {
            ++newLoops;
            newPos = 0;
        }
        if (newPos < 0) newPos = 0;
        // That carry can reach the loop total, which means completion.
        if (loops > 0 && newLoops >= loops) {
            complete = true;
            newLoops = loops;
            newPos = d;
        }
    }

    const bool changed = firstApply || complete != wasComplete || newLoops != prevLoops || newPos != prevPos;
    s.completedLoops = newLoops;
    s.position = newPos;
    if (complete) s.flags |= TF_COMPLETE;
    else s.flags &= ~TF_COMPLETE;
    const bool atStart = AtStart(s);
    // Playing stops at the end that lies in the tween's direction. This happens before the
    // callbacks, so one that resumes the tween is not overruled.
    if (s.flags & TF_PLAYING) {
        const bool back = s.flags & TF_BACKWARDS;
        if ((!back && complete) || (back && atStart)) s.flags &= ~TF_PLAYING;
    }
    if (!changed) return true;
    s.flags |= TF_APPLIED;
    // Any further move bumps the serial again. If it differs after a callback, the newer move has
    // taken over and the rest of this one is dropped.
    const uint32_t serial = ++s.moveSerial;

    if (s.kind == TweenValueKind::Sequence) {
        RunSequence(s, prevLoops, prevPos, wasComplete, forward, move);
        if (s.generation != gen) return false;
        if (s.moveSerial != serial) return true;
    } else {
        Apply(s);
    }

    if (s.flags & TF_HAS_CALLBACKS) {
        // The reference survives a kill from a callback, since the data is cleared only when the
        // frees are flushed.
        TweenCold& c = *s.cold;
        const bool rewound = atStart && !wasAtStart;
        const bool completed = complete && !wasComplete;
        if (c.onUpdate) {
            if (!Fire(s, c.onUpdate)) return false;
            if (s.moveSerial != serial) return true;
        }
        if (rewound && c.onRewind) {
            if (!Fire(s, c.onRewind)) return false;
            if (s.moveSerial != serial) return true;
        }
        if (move == TweenMove::Play && c.onStepComplete) {
            // A complete tween counts as being in its last loop, and completion adds a step of its
            // own: from loop 0 to the end of 3 loops gives |2 - 0| + 1 = 3 calls.
            const int lp = wasComplete ? finiteLoops - 1 : prevLoops;
            const int ln = complete ? finiteLoops - 1 : newLoops;
            const int steps = std::abs(ln - lp) + (completed ? 1 : 0) + (rewound ? 1 : 0);
            for (int k = 0; k < steps; ++k) {
                if (!Fire(s, c.onStepComplete)) return false;
                if (s.moveSerial != serial) return true;
            }
        }
        if (completed && c.onComplete) {
            if (!Fire(s, c.onComplete)) return false;
            if (s.moveSerial != serial) return true;
        }
    }
    // Comes after OnComplete, so a callback that restarts the tween has already returned above and
    // keeps it alive. Nested tweens stay, because their sequence may rewind or loop over them
    // again.
    if (complete && !wasComplete && (s.flags & (TF_AUTO_KILL | TF_NESTED)) == TF_AUTO_KILL) {
        Kill(s);
        return false;
    }
    return true;
}

// Splits a move over a loop boundary into one-way passes. For a Restart sequence of length 2,
// going from 1.5 in loop 0 to 0.5 in loop 1 means a pass from 1.5 to 2, a jump from 2 to 0 and a
// pass from 0 to 0.5. A pass that reports false ends the whole move.
bool TweenPool::RunSequence(TweenSlot& seq, int prevLoops, float prevPosition, bool wasComplete, bool forward,
                            TweenMove move) {
    const float D = seq.duration;
    const int finiteLoops = seq.loops > 0 ? seq.loops : 1;
    const bool complete = seq.flags & TF_COMPLETE;
    // A complete sequence is treated as standing at the end of its last loop, since completedLoops
    // is then one past that loop's index.
    const int lp = wasComplete ? finiteLoops - 1 : prevLoops;
    const float pp = wasComplete ? D : prevPosition;
    const int ln = complete ? finiteLoops - 1 : seq.completedLoops;
    const float pn = complete ? D : seq.position;
    const bool yoyo = seq.loopType == LoopType::Yoyo;

    // Position in loop `loop` -> the timeline's own clock (Yoyo legs run it backwards; the
    // sequence's ease shapes it).
    auto local = [&](int loop, float p) {
        // With D = 4, position 1 of loop 1 maps to 3.
        float x = (yoyo && (loop & 1)) ? D - p : p;
        if (D > 0 && seq.ease != Ease::Linear) {
            const float t = x / D;
            float e = t;
            if (!(seq.flags & TF_CURVE_EASE)) e = seq.easeFn(t, seq.easeA, seq.easeP);
            else if (seq.cold && seq.cold->curve) e = seq.cold->curve->Evaluate(seq.cold->curve->lastTime() > 0 ? t * seq.cold->curve->lastTime() : t);
            // An ease may overshoot 0..1, but the clock must stay on the timeline.
            x = std::clamp(D * e, 0.0f, D);
        }
        return x;
    };

    if (lp == ln) return Pass(seq, local(lp, pp), local(ln, pn), forward, move);
    if (ln > lp) {
        // For adjacent Yoyo legs both values match, as leg 1 starts where leg 0 ended, so no jump
        // is made.
        const float loopEnd = local(lp, D), nextStart = local(ln, 0);
        if (!Pass(seq, local(lp, pp), loopEnd, true, move)) return false;
        // Restart loops jump back to the start, putting every nested tween back in order.
        if (loopEnd != nextStart && !Pass(seq, loopEnd, nextStart, nextStart > loopEnd, TweenMove::Jump)) return false;
        return Pass(seq, nextStart, local(ln, pn), true, move);
    }
    // The mirror image for moving back: down to the start of the old loop, across to the end of
    // the earlier one, then down to the target.
    const float loopStart = local(lp, 0), previousEnd = local(ln, D);
    if (!Pass(seq, local(lp, pp), loopStart, false, move)) return false;
    if (loopStart != previousEnd && !Pass(seq, loopStart, previousEnd, previousEnd > loopStart, TweenMove::Jump)) return false;
    return Pass(seq, previousEnd, local(ln, pn), false, move);
}

bool TweenPool::Pass(TweenSlot& seq, float a, float b, bool forwardHint, TweenMove move) {
    if (!seq.cold) return true;
    const uint32_t gen = seq.generation, serial = seq.moveSerial;
    // Without movement the values cannot tell the direction, so the caller's hint decides;
    // zero-length children depend on it.
    const bool forward = b > a || (b == a && forwardHint);
    const float D = seq.duration;
    const bool fire = move != TweenMove::Jump;
    const size_t n = seq.cold->items.size();
    for (size_t step = 0; step < n; ++step) {
        // Going back, items are visited last to first, so where two of them write the same value
        // the earlier one writes last.
        const size_t i = forward ? step : n - 1 - step;
        const SequenceItem& item = seq.cold->items[i];
        const float start = item.start, end = item.end;
        const TweenId child = item.tween;
        if (child.generation == 0) {
            if (!fire) continue;
            // The starting edge is left out, so consecutive passes do not fire an item twice: one
            // at 1 fires in the pass from 0 to 1 but not in that from 1 to 2. An item at the very
            // edge of the timeline fires as the clock leaves it, having no earlier pass to cross
            // it.
            const bool crossed = forward ? ((a < start && start <= b) || (start == a && a == 0))
                                         : ((b <= start && start < a) || (start == a && a == D));
            if (!crossed) continue;
            // The copy keeps the function alive even if the items change while it runs.
            const TweenCallback callback = item.callback;
            if (callback) (*callback)();
        } else {
            // Both edges count, so a child that ends exactly at a is visited again; GotoFull does
            // nothing when its position has not changed.
            const bool touched = forward ? (start <= b && end >= a) : (end >= b && start <= a);
            if (!touched) continue;
            TweenSlot* t = Find(child);
            if (!t) continue;
            // Exact ends: a nested tween the playhead has passed is complete, whatever the
            // rounding of start + length.
            const double localTime = b >= end ? std::numeric_limits<double>::infinity()
                                   : b <= start ? 0.0
                                                : double(b) - double(start);
            // The child works out its own loops and callbacks. Passing the move on keeps OnStart
            // and OnStepComplete of nested tweens silent in jumps and on Complete as well.
            GotoFull(*t, localTime, forward, move);
        }
        if (seq.generation != gen || seq.moveSerial != serial) return false;
    }
    return true;
}

// ---- values ----

void TweenPool::Startup(TweenSlot& s) {
    s.flags |= TF_STARTED_UP;
    if (!IsValueKind(s.kind)) return;
    const int n = Components(s.kind);
    if (!(s.flags & TF_START_SET)) {
        // The getter may use the linked object, so it is not called once that is gone.
        if ((s.flags & TF_LINKED) && !Object::Find(s.link)) {
            s.flags |= TF_LINK_DEAD;
        } else {
            float current[4] = {0, 0, 0, 0};
            ReadCurrent(s, current);
            for (int i = 0; i < 4; ++i) s.values[i].start = current[i];
        }
    }
    float end[4];
    // Until here change holds the end value as given; it is copied because the branches below
    // overwrite it.
    for (int i = 0; i < 4; ++i) end[i] = s.values[i].change;
    const bool relative = s.flags & TF_RELATIVE;

    if (s.kind == TweenValueKind::Path) {
        TweenCold& c = Cold(s);
        const Vec3 origin(s.values[0].start, s.values[1].start, s.values[2].start);
        // A copy, so the stored segments stay as given when relative points are shifted by the
        // origin.
        std::vector<BezierSegment> segments = c.pathSegments;
        if (relative)
            for (BezierSegment& seg : segments) {
                seg.control1 += origin;
                seg.control2 += origin;
                seg.end += origin;
            }
        c.path = std::make_unique<BezierPath>(origin, std::move(segments), c.pathResolution);
        // The change spans the whole path; Apply shifts the path by it for each Incremental loop.
        const Vec3 delta = c.path->end() - origin;
        s.values[0].change = delta.x;
        s.values[1].change = delta.y;
        s.values[2].change = delta.z;
    } else if (s.flags & TF_ROTATION) {
        for (int i = 0; i < 3; ++i) {
            switch (s.rotateMode) {
            case RotateMode::Fast: {
                // Turn the short way and land exactly on the given angle: the start moves by
                // whole turns instead (the same orientation).
                const float absoluteEnd = relative ? s.values[i].start + end[i] : end[i];
                // From 350 to 10 the difference of -340 wraps to 20, so the start becomes -10 and
                // the tween ends exactly on 10.
                const float delta = WrapDegrees(absoluteEnd - s.values[i].start);
                s.values[i].start = absoluteEnd - delta;
                s.values[i].change = delta;
                break;
            }
            case RotateMode::FastBeyond360:
                // Whole turns are kept: from 0 to 720 turns twice.
                s.values[i].change = relative ? end[i] : end[i] - s.values[i].start;
                break;
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd:
                // The given angles are amounts to add, whether or not TF_RELATIVE is set.
                s.values[i].change = end[i];
                break;
            }
        }
    } else {
        for (int i = 0; i < n; ++i) s.values[i].change = relative ? end[i] : end[i] - s.values[i].start;
    }

    // Needs the final changes from above: a change of (3, 4) has length 5, which at speed 2 takes
    // 2.5 seconds. From here on duration holds seconds.
    if (s.flags & TF_SPEED_BASED) {
        float distance = 0;
        if (s.kind == TweenValueKind::Path) {
            distance = s.cold->path->length();
        } else {
            float sq = 0;
            for (int i = 0; i < n; ++i) sq += s.values[i].change * s.values[i].change;
            distance = std::sqrt(sq);
        }
        const float speed = s.duration;
        if (speed > 0) {
            s.duration = distance / speed;
        } else {
            s.duration = 0;
            Platform::Log::Warning("Tween: a speed-based tween needs a speed above 0; it finishes at once");
        }
    }
}

// Without a pointer or getter, out keeps what the caller put there; Startup passes zeros.
void TweenPool::ReadCurrent(TweenSlot& s, float* out) {
    if (s.kind == TweenValueKind::FloatPointer) out[0] = *s.pointer;
    else if (s.cold && s.cold->accessors.get) s.cold->accessors.get(out);
}

// Turns the position into a fraction of the loop, eases it and writes start plus change times the
// result through the pointer or setter.
void TweenPool::Apply(TweenSlot& s) {
    if (!IsValueKind(s.kind) || (s.flags & TF_LINK_DEAD)) return;
    if ((s.flags & TF_LINKED) && !Object::Find(s.link)) {
        // Remembered in a flag, so later writes stop without another lookup.
        s.flags |= TF_LINK_DEAD;
        return;
    }
    const bool complete = s.flags & TF_COMPLETE;
    // Completion counts as the end of the last loop: a Yoyo tween with 2 loops has index 1, t
    // turns from 1 into 0, and the value ends back at its start.
    const int loopIndex = complete ? (s.loops > 0 ? s.loops : 1) - 1 : s.completedLoops;
    float t = complete ? 1.0f : (s.duration > 0 ? s.position / s.duration : 0.0f);
    if (s.loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1 - t;
    float e;
    if (!(s.flags & TF_CURVE_EASE)) {
        e = s.easeFn(t, s.easeA, s.easeP);
    } else {
        const AnimationCurve* curve = s.cold ? s.cold->curve.get() : nullptr;
        // The fraction is stretched over the curve's time span: with a last time of 2, half the
        // loop is evaluated at 1.
        e = curve ? curve->Evaluate(curve->lastTime() > 0 ? t * curve->lastTime() : t) : t;
    }
    const float k = s.loopType == LoopType::Incremental ? e + float(loopIndex) : e;
    const bool snap = s.flags & TF_SNAPPING;

    if (s.kind == TweenValueKind::FloatPointer) {
        const float v = s.values[0].start + s.values[0].change * k;
        *s.pointer = snap ? std::nearbyint(v) : v;
        return;
    }
    if (!s.cold || !s.cold->accessors.set) return;
    float v[4] = {0, 0, 0, 0};
    if (s.kind == TweenValueKind::Path) {
        // The path takes the plain eased value e, not k, because finished Incremental loops are
        // added afterwards as a shift of the point.
        Vec3 p = s.cold->path ? s.cold->path->PointAt(e) : Vec3(s.values[0].start, s.values[1].start, s.values[2].start);
        if (s.loopType == LoopType::Incremental) p += Vec3(s.values[0].change, s.values[1].change, s.values[2].change) * float(loopIndex);
        v[0] = p.x;
        v[1] = p.y;
        v[2] = p.z;
    } else {
        const int n = Components(s.kind);
        for (int i = 0; i < n; ++i) v[i] = s.values[i].start + s.values[i].change * k;
    }
    if (snap)
        for (float& x : v) x = std::nearbyint(x);
    s.cold->accessors.set(v);
}

// ---- death ----

bool TweenPool::Fire(TweenSlot& s, const TweenCallback& callback) {
    const uint32_t gen = s.generation;
    if (callback) {
        // Keep the function alive even if the callback replaces itself.
        const TweenCallback keep = callback;
        (*keep)();
    }
    // A null callback counts as survived. The comparison needs the caller to hold a Busy guard, or
    // the slot could already have been reused.
    return s.generation == gen && (s.flags & TF_ALIVE);
}

void TweenPool::Kill(TweenSlot& s) {
    if (!(s.flags & TF_ALIVE)) return;
    Busy busy(*this);
    // Handles go stale before any callback runs, and a second Kill from a callback stops at the
    // TF_ALIVE test above.
    if (++s.generation == 0) s.generation = 1;
    s.flags &= ~(TF_ALIVE | TF_PLAYING);
    // Only queued here: the items and onKill below are still read from the cold data.
    _pendingFree.push_back(s.index);
    if (s.kind == TweenValueKind::Sequence && s.cold) {
        for (size_t i = 0; i < s.cold->items.size(); ++i) {
            const TweenId child = s.cold->items[i].tween;
            if (child.generation == 0) continue;
            // Nested tweens die before the sequence's own onKill runs; Find passes over those
            // already dead.
            if (TweenSlot* c = Find(child)) Kill(*c);
        }
    }
    if ((s.flags & TF_HAS_CALLBACKS) && s.cold && s.cold->onKill) {
        const TweenCallback keep = s.cold->onKill;
        (*keep)();
    }
}

void TweenPool::FlushFrees() {
    ++_busy;   // clearing runs destructors of captured state, which may kill more tweens
    while (!_pendingFree.empty()) {
        const uint32_t i = _pendingFree.back();
        // Removed before Clear, which may append further entries to this list.
        _pendingFree.pop_back();
        TweenSlot& s = At(i);
        s.flags = 0;
        if (s.cold) s.cold->Clear();
        // Offered for reuse only after Clear, so a tween created by one of those destructors
        // cannot take a half-cleared slot.
        _free.push_back(i);
    }
    --_busy;
}

}  // namespace Engine::detail
