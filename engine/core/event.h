#pragma once
// The one callback-list type: `Add`, `Remove`, `Invoke`.
//
// - Subscribers are called in subscription order; a delegate added twice is called twice.
// - `Remove` drops the most recent entry equal to the given delegate (owner + handler); removing
//   one that is not there does nothing.
// - `Invoke` calls a snapshot: handlers added or removed during a dispatch take effect from the
//   next dispatch. An exception thrown by a handler stops the dispatch and reaches the caller.
// - `Add` and `Remove` are safe against each other from any thread (the list is immutable and
//   swapped by compare-and-swap); `Invoke` may run on any thread but handlers run on the caller's.
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Handler = Delegate<Args...>;
    using List = std::vector<Handler>;

    Event() = default;
    // Subscriptions belong to one object: a copy (a cloned component) starts with none, and
    // assigning keeps the subscriptions of the assigned-to event.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    void Add(const Handler& handler) {
        auto current = _list.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            next->push_back(handler);
            if (_list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    void Remove(const Handler& handler) {
        auto current = _list.load();
        for (;;) {
            if (!current) return;
            auto it = std::find(current->rbegin(), current->rend(), handler);
            if (it == current->rend()) return;
            auto next = std::make_shared<List>(*current);
            next->erase(next->begin() + (std::distance(it, current->rend()) - 1));
            if (_list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    void Invoke(Args... args) const {
        auto snapshot = _list.load();
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }

    // Convenience for lambdas that are never removed individually.
    template <class F>
    void AddListener(const void* owner, const void* key, F&& f) { Add(Handler::FromLambda(owner, key, std::forward<F>(f))); }

    void Clear() { _list.store(nullptr); }
    size_t Count() const {
        auto s = _list.load();
        return s ? s->size() : 0;
    }
    bool Contains(const Handler& handler) const {
        auto s = _list.load();
        return s && std::find(s->begin(), s->end(), handler) != s->end();
    }

private:
    std::atomic<std::shared_ptr<const List>> _list;
};

}  // namespace Engine
