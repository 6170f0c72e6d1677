/*
 * Builds a sequence's timeline: items sorted by start time, a total duration, and the lastInsert
 * mark that Join reads, all kept in the pool. An adding call first asks Buildable whether the
 * sequence may still change; a tween then passes through Adoptable, which hands it over to the
 * sequence. Append and Join only choose a time and leave the rest to Insert. Nothing here moves
 * the playhead.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <string>

#include "engine/tween/tween_pool.h"
#include "platform/core/log.h"

namespace Engine {

using namespace detail;

namespace {

TweenPool& Pool() { return TweenPool::Get(); }

// The sequence behind `id` if it can still be built, else nullptr (with a log line).
TweenSlot* Buildable(TweenId id, const char* operation) {
    TweenSlot* s = Pool().FindForControl(id);
    // A dead id or another kind of tween ends here without a log line.
    if (!s || s->kind != TweenValueKind::Sequence) return nullptr;
    if (s->flags & (TF_STARTED_UP | TF_NESTED)) {
        Platform::Log::Warning(std::string("Sequence: ") + operation +
                               " refused: the sequence has already started or is inside another sequence");
        return nullptr;
    }
    return s;
}

// `tween` made ready to live inside `seq`, or nullptr (with a log line).
TweenSlot* Adoptable(TweenSlot& seq, TweenId tween, const char* operation) {
    TweenSlot* t = Pool().Find(tween);
    const bool started = t && ((t->flags & (TF_PLAYED_ONCE | TF_COMPLETE)) || t->completedLoops != 0 || t->position != 0);
    // Checked before anything is changed, so a refused tween keeps its own flags, loops and delay.
    if (!t || t == &seq || (t->flags & TF_NESTED) || started) {
        Platform::Log::Warning(std::string("Sequence: ") + operation +
                               " refused: the tween is dead, already inside a sequence, or already started");
        return nullptr;
    }
    // Its length must be known now to place what follows.
    if ((t->flags & TF_SPEED_BASED) && !(t->flags & TF_STARTED_UP)) Pool().Startup(*t);
    // An endless child would leave no end to place the next item after, so it gets one pass.
    if (t->loops < 0) t->loops = 1;
    // The callers add the delay to the item's start, so it is marked as done here and must not be
    // waited for again.
    t->flags |= TF_NESTED | TF_DELAY_DONE;
    t->flags &= ~TF_PLAYING;
    return t;
}

float Length(const TweenSlot& t) { return t.duration * float(TweenPool::EffectiveLoops(t)); }

void InsertSorted(TweenCold& c, SequenceItem item) {
    // upper_bound lands behind items with an equal start, so items at one time keep the order they
    // were added in.
    auto at = std::upper_bound(c.items.begin(), c.items.end(), item.start,
                               [](float v, const SequenceItem& it) { return v < it.start; });
    c.items.insert(at, std::move(item));
}

void Shift(TweenSlot& seq, float by) {
    for (SequenceItem& item : Pool().Cold(seq).items) {
        item.start += by;
        item.end += by;
    }
    seq.duration += by;
}

}  // namespace

Sequence Sequence::Create() {
    TweenSlot& s = Pool().Allocate(TweenValueKind::Sequence);
    Pool().Cold(s);
    return Sequence(Pool().IdOf(s));
}

Sequence& Sequence::Insert(float time, Tween tween) {
    TweenSlot* seq = Buildable(_id, "Insert");
    if (!seq) return *this;
    TweenSlot* t = Adoptable(*seq, tween.id(), "Insert");
    if (!t) return *this;
    // A negative time counts as 0. With time 3, a delay of 0.25 and a length of 0.5, the item
    // spans 3.25 to 3.75.
    const float place = (time > 0 ? time : 0) + t->delay;
    t->delay = t->delayElapsed = 0;
    const float length = Length(*t);
    TweenCold& c = Pool().Cold(*seq);
    InsertSorted(c, {Pool().IdOf(*t), place, place + length, nullptr});
    c.lastInsert = place;
    seq->duration = std::max(seq->duration, place + length);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenSlot* seq = Buildable(_id, "Append")) Insert(seq->duration, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenSlot* seq = Buildable(_id, "Join")) Insert(Pool().Cold(*seq).lastInsert, tween);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    TweenSlot* seq = Buildable(_id, "Prepend");
    if (!seq) return *this;
    TweenSlot* t = Adoptable(*seq, tween.id(), "Prepend");
    if (!t) return *this;
    // With a delay of 0.25 and a length of 1, everything moves by 1.25 and the child spans 0.25 to
    // 1.25. The shifted items start no earlier than that, so inserting at the front keeps the list
    // sorted.
    const float length = t->delay + Length(*t);
    const float place = t->delay;
    t->delay = t->delayElapsed = 0;
    Shift(*seq, length);
    TweenCold& c = Pool().Cold(*seq);
    c.items.insert(c.items.begin(), {Pool().IdOf(*t), place, length, nullptr});
    c.lastInsert = 0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSlot* seq = Buildable(_id, "AppendInterval")) {
        // Marked before the duration grows, so a following Join starts with the interval and not
        // after it.
        Pool().Cold(*seq).lastInsert = seq->duration;
        seq->duration += seconds > 0 ? seconds : 0;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenSlot* seq = Buildable(_id, "PrependInterval")) {
        Shift(*seq, seconds > 0 ? seconds : 0);
        Pool().Cold(*seq).lastInsert = 0;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback callback) {
    TweenSlot* seq = Buildable(_id, "InsertCallback");
    if (!seq) return *this;
    const float at = time > 0 ? time : 0;
    auto fn = callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    // A callback is an item of no length with an empty tween id. lastInsert stays as it was, so a
    // later Join still lines up with the tween or interval before the callback.
    InsertSorted(Pool().Cold(*seq), {TweenId{}, at, at, std::move(fn)});
    seq->duration = std::max(seq->duration, at);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (TweenSlot* seq = Buildable(_id, "AppendCallback")) InsertCallback(seq->duration, std::move(callback));
    return *this;
}

// Nothing is shifted: the callback goes behind items that already start at 0.
Sequence& Sequence::PrependCallback(Callback callback) { return InsertCallback(0, std::move(callback)); }

}  // namespace Engine
