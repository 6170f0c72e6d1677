#pragma once
// Internal to engine/tween: the storage and the state machine behind Tween, Sequence and
// TweenManager. Not for use outside this folder.
//
// Slots live in fixed blocks that never move, so a reference to a slot stays valid while
// callbacks create tweens (the pool grows by whole blocks). A killed slot gets a new generation
// at once (handles read empty) but is reused only when no operation of the pool is running, so
// code that is working on a slot when a callback kills it still sees the slot, just dead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/bezier_path.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Engine::detail {

using TweenCallback = std::shared_ptr<const std::function<void()>>;

enum TweenFlag : uint32_t {
    TF_ALIVE = 1u << 0,
    TF_PLAYING = 1u << 1,
    TF_BACKWARDS = 1u << 2,
    TF_COMPLETE = 1u << 3,
    TF_DELAY_DONE = 1u << 4,
    TF_STARTED_UP = 1u << 5,     // start values read, duration known
    TF_PLAYED_ONCE = 1u << 6,    // OnStart fired
    TF_NESTED = 1u << 7,
    TF_AUTO_KILL = 1u << 8,
    TF_INDEPENDENT = 1u << 9,
    TF_RELATIVE = 1u << 10,
    TF_SNAPPING = 1u << 11,
    TF_SPEED_BASED = 1u << 12,
    TF_START_SET = 1u << 13,     // start value given, not read
    TF_HAS_CALLBACKS = 1u << 14,
    TF_ROTATION = 1u << 15,
    TF_LINK_DEAD = 1u << 16,     // linked object gone: never written again
    TF_APPLIED = 1u << 17,       // the value was written at least once
    TF_LINKED = 1u << 18,        // has a link to check
    TF_FLOAT_POINTER = 1u << 19, // kind FloatPointer
    TF_CURVE_EASE = 1u << 20,    // eased by the curve in cold
    TF_NEW = 1u << 21,           // created during the running update: it waits for the next
};

// How a move of the playhead came about; decides which callbacks it fires.
enum class TweenMove : uint8_t {
    Play,       // an update: every callback
    Complete,   // Complete(): sequence callbacks and OnComplete, no OnStart or OnStepComplete
    Jump,       // Goto, Rewind, Restart: only OnUpdate, OnRewind and OnComplete
};

struct SequenceItem {
    TweenId tween;              // generation 0: a callback item
    float start = 0;
    float end = 0;
    TweenCallback callback;
};

// Data a plain float tween does not need, allocated on first use and kept with the slot.
struct TweenCold {
    TweenCallback onStart, onPlay, onUpdate, onStepComplete, onComplete, onRewind, onKill;
    TweenAccessors accessors;
    std::shared_ptr<const AnimationCurve> curve;
    std::vector<BezierSegment> pathSegments;
    int pathResolution = BezierPath::DEFAULT_RESOLUTION;
    std::unique_ptr<BezierPath> path;
    std::vector<SequenceItem> items;   // sorted by start (stable)
    float lastInsert = 0;              // where Join places

    void Clear();
};

struct TweenComponent {
    float start = 0;
    float change = 0;   // the raw end value until startup
};

// The first cache line holds everything an update of a running float tween reads or writes;
// the rest is read on the slower paths only.
struct alignas(64) TweenSlot {
    uint32_t flags = 0;
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    TweenValueKind kind = TweenValueKind::None;
    Ease ease = Ease::OutQuad;
    uint32_t moveSerial = 0;    // bumped by every move of the playhead
    float timeScale = 1;
    float position = 0;         // within the current loop, 0..duration
    float duration = 0;         // one loop; the speed until startup for speed-based tweens
    int32_t completedLoops = 0;
    float easeA = 0, easeP = 0;
    EaseFunction easeFn = nullptr;   // never null once allocated; unused with TF_CURVE_EASE
    float* pointer = nullptr;
    TweenComponent values[4];
    // ---- second line ----
    int32_t loops = 1;          // -1 endless
    uint32_t generation = 1;
    uint32_t index = 0;
    float delay = 0;
    float delayElapsed = 0;
    RotateMode rotateMode = RotateMode::Fast;
    ObjectId link;
    const void* target = nullptr;
    std::unique_ptr<TweenCold> cold;
};

class TweenPool {
public:
    static TweenPool& Get();

    // A fresh, playing slot with the defaults.
    TweenSlot& Allocate(TweenValueKind kind);
    TweenId IdOf(const TweenSlot& s) const { return {s.index, s.generation}; }
    // The live slot of `id`, or nullptr.
    TweenSlot* Find(TweenId id);
    // As Find, but first kills a top-level tween whose linked object is gone.
    TweenSlot* FindForControl(TweenId id);
    TweenCold& Cold(TweenSlot& s);

    void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);

    // Moves the playhead to `target` seconds (loops included). `forward` is the direction of
    // the move (it decides zero-length tweens). Answers whether the tween is still alive.
    bool GotoFull(TweenSlot& s, double target, bool forward, TweenMove move);
    // Reads start values, resolves relative and rotation ends, speed-based durations, paths.
    void Startup(TweenSlot& s);
    // Writes the value for the current position.
    void Apply(TweenSlot& s);
    void Kill(TweenSlot& s);
    // Fires `callback` (may be null) for `s`; answers whether `s` survived it.
    bool Fire(TweenSlot& s, const TweenCallback& callback);

    double FullPosition(const TweenSlot& s) const;
    static int EffectiveLoops(const TweenSlot& s) { return s.loops == 0 ? 1 : s.loops; }
    static int Components(TweenValueKind kind);
    // The tween's current value through its getter (or pointer) into `out` (4 floats).
    void ReadCurrent(TweenSlot& s, float* out);
    static bool IsValueKind(TweenValueKind kind) {
        return kind != TweenValueKind::None && kind != TweenValueKind::Sequence;
    }

    template <class F>
    void ForEachTopLevel(F&& f) {
        for (uint32_t i = 0; i < _count; ++i) {
            TweenSlot& s = At(i);
            if ((s.flags & (TF_ALIVE | TF_NESTED)) == TF_ALIVE) f(s);
        }
    }
    int LiveCount() const;

    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    // Holds back slot reuse while an operation runs (callbacks may kill tweens).
    class Busy {
    public:
        explicit Busy(TweenPool& pool) : _pool(pool) { ++_pool._busy; }
        ~Busy() {
            if (--_pool._busy == 0) _pool.FlushFrees();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    private:
        TweenPool& _pool;
    };

private:
    static constexpr uint32_t BLOCK_BITS = 10;
    static constexpr uint32_t BLOCK_SIZE = 1u << BLOCK_BITS;

    TweenSlot& At(uint32_t i) { return _blocks[i >> BLOCK_BITS][i & (BLOCK_SIZE - 1)]; }
    const TweenSlot& At(uint32_t i) const { return _blocks[i >> BLOCK_BITS][i & (BLOCK_SIZE - 1)]; }
    void Advance(TweenSlot& s, float delta);
    bool RunSequence(TweenSlot& seq, int prevLoops, float prevPosition, bool wasComplete, bool forward, TweenMove move);
    // One monotonic move of a sequence's local clock from `a` to `b`; false when the sequence
    // died or was moved by a callback.
    bool Pass(TweenSlot& seq, float a, float b, bool forwardHint, TweenMove move);
    void FlushFrees();
    // Ends an update; the outermost lets the tweens created meanwhile join the next one.
    void EndUpdate();
    // Also when a callback throws.
    class UpdateScope {
    public:
        explicit UpdateScope(TweenPool& pool) : _pool(pool) { ++_pool._updateDepth; }
        ~UpdateScope() { _pool.EndUpdate(); }
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;
    private:
        TweenPool& _pool;
    };

    std::vector<std::unique_ptr<TweenSlot[]>> _blocks;
    uint32_t _count = 0;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _pendingFree;
    int _busy = 0;
    int _updateDepth = 0;
    std::vector<uint32_t> _newDuringUpdate;
};

}  // namespace Engine::detail
