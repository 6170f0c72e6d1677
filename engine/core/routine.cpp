/*
 * Runs coroutines as entries in a list, each owning a root frame and pointing at its innermost
 * suspended frame, the leaf. Start runs a routine to its first wait, whose awaiter writes the kind
 * and target into the entry; a Tick pass then resumes the leaf of entries that are due. Stopping
 * only marks an entry. Sweep frees it once _depth shows that no routine is being resumed, because
 * Tick and Resume hold list indices across a resume.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/time.h"
#include "platform/core/log.h"

namespace Engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The parent may destroy this child as soon as it runs on, so the leaf must name the
        // parent before control passes to it.
        if (p.entry) p.entry->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    Routine::Entry* entry = parent.promise().entry;
    // Nested routines share the root's entry, so a wait made at any depth updates the one record
    // that Tick checks.
    child.promise().continuation = parent;
    child.promise().entry = entry;
    if (entry) entry->leaf = child;
    return child;
}

void WaitFor::await_suspend(Routine::Handle h) {
    Routine::Entry* e = h.promise().entry;
    if (!e) return;   // not started through a scheduler: stays suspended
    e->leaf = h;
    e->wait = kind;
    switch (kind) {
        case RoutineWait::Frames: e->frame = Time::frameCount() + static_cast<int64_t>(amount); break;
        // The frame bound makes even Seconds(0) wait for a later frame; without it the deadline
        // could already be met in this one.
        case RoutineWait::GameSeconds: e->deadline = Time::timeAsDouble() + amount; e->frame = Time::frameCount() + 1; break;
        case RoutineWait::RealSeconds: e->deadline = Time::unscaledTimeAsDouble() + amount; e->frame = Time::frameCount() + 1; break;
        case RoutineWait::Until: e->until = std::move(until); break;
        default: break;
    }
}

RoutineScheduler& RoutineScheduler::Main() {
    static RoutineScheduler s_scheduler;
    return s_scheduler;
}

RoutineHandle RoutineScheduler::Start(ObjectId host, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    auto entry = std::make_unique<Routine::Entry>();
    entry->id = _nextId++;
    entry->host = host;
    entry->root = std::move(routine);
    // The entry sits behind a unique_ptr, so this pointer holds while _entries grows or is swept.
    entry->root._h.promise().entry = entry.get();
    entry->leaf = entry->root._h;
    const uint64_t id = entry->id;
    _entries.push_back(std::move(entry));
    Resume(_entries.size() - 1);
    const bool alive = IsRunning({id});
    if (_depth == 0) Sweep();
    return alive ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Entry* e = _entries[index].get();
    if (e->stopped || e->running) return;
    // Cleared before resuming, since the routine's next wait fills these in again; clearing
    // afterwards would erase it.
    e->wait = RoutineWait::None;
    e->until = nullptr;
    e->running = true;
    ++_depth;
    e->leaf.resume();
    --_depth;
    e = _entries[index].get();   // the vector may have grown meanwhile; the entry did not move
    e->running = false;
    if (e->root.done()) {
        // An exception in a nested routine is rethrown in its parent by await_resume, so the root
        // holds only what no parent caught.
        if (auto ex = e->root._h.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& err) {
                Platform::Log::Error(std::string("routine stopped by an exception: ") + err.what());
            } catch (...) {
                Platform::Log::Error("routine stopped by an unknown exception");
            }
        }
        e->stopped = true;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Ids start at 1, so an empty handle matches no entry. A routine that stops itself still runs
    // on to its next suspension.
    for (auto& e : _entries)
        if (e->id == handle.id) e->stopped = true;
    if (_depth == 0) Sweep();
}

void RoutineScheduler::StopHost(ObjectId host) {
    bool any = false;
    for (auto& e : _entries)
        if (e->host == host && !e->stopped) e->stopped = any = true;
    if (any && _depth == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : _entries)
        if (e->id == handle.id) return !e->stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Tick(bool (*due)(const Routine::Entry&)) {
    // Index loop: routines resumed here may start new ones, which are appended.
    for (size_t i = 0; i < _entries.size(); ++i) {
        Routine::Entry& e = *_entries[i];
        if (e.stopped || e.running) continue;
        // An empty host id skips this test, so such a routine is bound to no object.
        if (e.host && !Object::Find(e.host)) {
            e.stopped = true;
            continue;
        }
        if (due(e)) Resume(i);
    }
    if (_depth == 0) Sweep();
}

void RoutineScheduler::TickUpdate() {
    Tick([](const Routine::Entry& e) {
        switch (e.wait) {
            case RoutineWait::Frames: return Time::frameCount() >= e.frame;
            // The 1e-9 covers rounding in summed frame times: ten steps of 0.1 give
            // 0.9999999999999999, which would miss a deadline of 1.0 by a whole frame.
            case RoutineWait::GameSeconds: return Time::frameCount() >= e.frame && Time::timeAsDouble() + 1e-9 >= e.deadline;
            case RoutineWait::RealSeconds:
                return Time::frameCount() >= e.frame && Time::unscaledTimeAsDouble() + 1e-9 >= e.deadline;
            case RoutineWait::Until: return !e.until || e.until();
            default: return false;
        }
    });
}

void RoutineScheduler::TickFixed() {
    Tick([](const Routine::Entry& e) { return e.wait == RoutineWait::FixedStep; });
}

void RoutineScheduler::TickEndOfFrame() {
    Tick([](const Routine::Entry& e) { return e.wait == RoutineWait::EndOfFrame; });
}

void RoutineScheduler::Sweep() {
    // Destroying a frame runs destructors of its locals, which may stop other routines: take
    // the stopped entries out first, then let them go.
    std::vector<std::unique_ptr<Routine::Entry>> dead;
    // A running entry stays even when stopped, as its frame is still executing. The stable
    // partition keeps routines resuming in the order they were started.
    auto it = std::stable_partition(_entries.begin(), _entries.end(), [](auto& e) { return !e->stopped || e->running; });
    std::move(it, _entries.end(), std::back_inserter(dead));
    _entries.erase(it, _entries.end());
    // Raised so that a Stop called from those destructors only marks entries, which then go at a
    // later sweep.
    ++_depth;
    dead.clear();
    --_depth;
}

void RoutineScheduler::StopAll() {
    for (auto& e : _entries) e->stopped = true;
    if (_depth == 0) Sweep();
}

}  // namespace Engine
