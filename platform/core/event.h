#pragma once
// The one callback-list type of the code base: `Add`, `Remove`, `Invoke`, and `Connect`, which
// answers a scoped Connection.
//
//   button.onClick.Add(Delegate<>::From<&Shop::BtnBuy_OnClick>(*this));       // until Remove
//   _clicks = button.onClick.Connect(Delegate<>::From<&Shop::BtnBuy_OnClick>(*this));  // scoped
//
// Rules:
// - Handlers are called in subscription order; a delegate added twice is called twice.
// - `Remove` drops the most recent entry equal to the given delegate (same owner object and
//   handler, see Delegate); removing one that is not there does nothing.
// - `Invoke` walks the list as it was when the dispatch began: a handler added during a dispatch
//   is first called by the next one, and one removed with `Remove` during a dispatch is still
//   called by it (if it comes later).
// - Ending a Connection says its receiver is going: from then on it is not called, not even by a
//   dispatch already under way. So a receiver destroyed by an earlier handler of the same
//   dispatch is never called. A Connection ends when it is destroyed (with its owner) or reset;
//   it may outlive its list.
// - An exception thrown by a handler stops the dispatch and reaches the caller of `Invoke`.
// - Adding, removing and ending cost amortised constant time: the list is copied only when a
//   change meets a dispatch under way, removed entries are marked and compacted later, and a
//   removal by value looks its entry up in an index instead of walking the list.
//
// `Event` may be changed and invoked from any thread (handlers run on the invoking thread,
// outside the lock); `MainThreadEvent` is the same list without the lock, for channels that
// live on the main thread and must post at the cost of a plain loop (the static event bus).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/delegate.h"

namespace Platform {

namespace Detail {

// What a Connection ends.
class ConnectionTarget {
public:
    virtual void End(uint64_t serial) = 0;

protected:
    ~ConnectionTarget() = default;
};

struct NoLock {
    constexpr NoLock() = default;
    void lock() {}
    void unlock() {}
};

}  // namespace Detail

// Owns one subscription: it ends when the Connection is destroyed or reset (its receiver is
// treated as gone). Move-only; an empty one owns nothing. Hold it in the object whose handler
// it calls, so the subscription cannot outlive that object.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::ConnectionTarget> target, uint64_t serial)
        : _target(std::move(target)), _serial(serial) {}
    Connection(Connection&& other) noexcept : _target(std::move(other._target)), _serial(other._serial) {
        other._target.reset();
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            _target = std::move(other._target);
            _serial = other._serial;
            other._target.reset();
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    // Ends the subscription (nothing when empty or already ended).
    void Reset() {
        if (auto target = std::exchange(_target, {}).lock()) target->End(_serial);
    }
    // True while this object owns a subscription whose list still exists.
    explicit operator bool() const { return !_target.expired(); }

private:
    std::weak_ptr<Detail::ConnectionTarget> _target;
    uint64_t _serial = 0;
};

// Several connections ended together: the usual member of a component with many subscriptions.
//
//   _subscriptions += StaticBus<EventHomeStart>::Connect(...);
class Connections {
public:
    Connections() = default;
    Connections(Connections&&) = default;
    Connections& operator=(Connections&&) = default;
    // A copied component starts without subscriptions.
    Connections(const Connections&) {}
    Connections& operator=(const Connections&) { return *this; }
    ~Connections() { Reset(); }

    Connections& operator+=(Connection connection) {
        _items.push_back(std::move(connection));
        return *this;
    }
    // Ends every subscription, the newest first.
    void Reset() {
        while (!_items.empty()) _items.pop_back();
    }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

private:
    std::vector<Connection> _items;
};

template <class Lock, class... Args>
class BasicEvent {
public:
    using Handler = Delegate<Args...>;

    constexpr BasicEvent() = default;
    // Subscriptions belong to one object: a copy (a cloned component) starts with none, and
    // assigning keeps the subscriptions of the assigned-to event.
    BasicEvent(const BasicEvent&) {}
    BasicEvent& operator=(const BasicEvent&) { return *this; }
    ~BasicEvent() {
        if (_core) _core->Clear();
    }

    void Add(const Handler& handler) { GetCore().Add(handler); }

    // Adds `handler` and answers the Connection that ends it.
    [[nodiscard]] Connection Connect(const Handler& handler) {
        Core& core = GetCore();
        const uint64_t serial = core.Add(handler);
        return Connection(std::weak_ptr<Detail::ConnectionTarget>(_core), serial);
    }
    // A callable without an identity of its own: it is ended only by its Connection.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Handler>)
    [[nodiscard]] Connection Connect(F&& f) {
        return Connect(Handler::FromLambda(nullptr, &s_anonymous, std::forward<F>(f)));
    }

    void Remove(const Handler& handler) {
        if (_core) _core->Remove(handler.identity());
    }

    // For a list that outlives every dispatch (a process-wide channel that is never destroyed):
    // Invoke without holding the list for the dispatch.
    void InvokeLasting(Args... args) const {
        if (_core) _core->Invoke(args...);
    }

    void Invoke(Args... args) const {
        if (!_core) return;
        // A handler may destroy the object that holds this event; the list lives on until the
        // dispatch ends.
        const std::shared_ptr<Core> core = _core;
        core->Invoke(args...);
    }

    // Convenience for lambdas that are never removed individually.
    template <class F>
    void AddListener(const void* owner, const void* key, F&& f) {
        Add(Handler::FromLambda(owner, key, std::forward<F>(f)));
    }

    // Drops every subscription, like a Remove of each (a dispatch under way finishes its
    // version); their Connections end nothing any more.
    void Clear() {
        if (_core) _core->Clear();
    }
    size_t Count() const { return _core ? _core->Count() : 0; }
    bool Contains(const Handler& handler) const { return _core && _core->Contains(handler.identity()); }

private:
    struct Slot {
        // False once removed from this storage or once its receiver went. Written under the
        // lock, read by a dispatch without it. Next to the handler's call pointers.
        std::atomic<bool> live{true};
        uint64_t serial = 0;
        Handler handler;
        uint64_t prevSame = 0;   // with the index: the next older live entry of this identity

        Slot(uint64_t s, Handler h) : serial(s), handler(std::move(h)) {}
        Slot(const Slot& o)
            : live(o.live.load(std::memory_order_relaxed)), serial(o.serial), handler(o.handler), prevSame(o.prevSame) {}
        Slot& operator=(Slot&& o) noexcept {
            serial = o.serial;
            handler = std::move(o.handler);
            prevSame = o.prevSame;
            live.store(o.live.load(std::memory_order_relaxed), std::memory_order_relaxed);
            return *this;
        }
        Slot(Slot&& o) noexcept
            : live(o.live.load(std::memory_order_relaxed)),
              serial(o.serial),
              handler(std::move(o.handler)),
              prevSame(o.prevSame) {}
    };

    // One version of the list. The live version is edited in place while no dispatch walks it;
    // a dispatch pins the version it walks, and a change meeting a pin copies it first.
    struct Storage {
        std::vector<Slot> slots;        // in subscription order, so serials ascend
        std::vector<uint64_t> serials;  // slots[i].serial, packed for the search
        size_t pins = 0;
        size_t dead = 0;                // slots marked not live, not yet compacted

        // Serials ascend with few gaps, so the position is first guessed from the serial's
        // place between the first and the last, then the guess is widened both ways until
        // the serial is bracketed and searched: constant time while removals are spread out.
        Slot* Find(uint64_t serial) {
            const size_t n = serials.size();
            if (n == 0 || serial < serials.front() || serial > serials.back()) return nullptr;
            const uint64_t first = serials.front(), span = serials.back() - first;
            size_t guess = span == 0 ? 0 : size_t(double(serial - first) / double(span) * double(n - 1));
            guess = std::min(guess, n - 1);
            size_t lo = guess, hi = guess + 1;   // search [lo, hi)
            for (size_t step = 1; lo > 0 && serials[lo] > serial; step *= 2) lo = lo > step ? lo - step : 0;
            for (size_t step = 1; hi < n && serials[hi - 1] < serial; step *= 2) hi = std::min(n, hi + step);
            auto it = std::lower_bound(serials.begin() + long(lo), serials.begin() + long(hi), serial);
            return it != serials.begin() + long(hi) && *it == serial ? &slots[size_t(it - serials.begin())] : nullptr;
        }
        void Push(const Slot& slot) {
            slots.push_back(slot);
            serials.push_back(slot.serial);
        }
    };

    class Core final : public Detail::ConnectionTarget {
    public:
        ~Core() {
            for (Storage* s : _retired) delete s;
            delete _live;
        }

        uint64_t Add(const Handler& handler) {
            std::lock_guard lock(_lock);
            Storage& s = Writable();
            const uint64_t serial = ++_nextSerial;
            Slot& slot = s.slots.emplace_back(serial, handler);
            s.serials.push_back(serial);
            ++_count;
            if (_index) Index(slot);
            return serial;
        }

        void Remove(const DelegateIdentity& id) {
            std::lock_guard lock(_lock);
            if (_count == 0) return;
            uint64_t serial = 0;
            if (!_index && _count > INDEX_FROM) BuildIndex();
            if (_index) {
                auto it = _index->find(id);
                if (it == _index->end()) return;
                serial = it->second;
                // The dispatch under way keeps calling it: detach it from a copy, not the pin.
                Storage& s = Writable();
                Slot* slot = s.Find(serial);
                if (!slot) return;
                if (slot->prevSame) it->second = slot->prevSame;
                else _index->erase(it);
                Kill(s, *slot);
                return;
            } else {
                const auto& slots = _live->slots;
                for (size_t i = slots.size(); i-- > 0;) {
                    if (slots[i].live.load(std::memory_order_relaxed) && slots[i].handler.identity() == id) {
                        serial = slots[i].serial;
                        break;
                    }
                }
                if (serial == 0) return;
            }
            // The dispatch under way keeps calling it: detach it from a copy, not from the pin.
            Kill(Writable(), serial);
        }

        void End(uint64_t serial) override {
            std::lock_guard lock(_lock);
            // The receiver is going: every version a dispatch still walks forgets it too, even
            // one it was already removed from by value.
            for (Storage* s : _retired)
                if (Slot* old = s->Find(serial)) old->live.store(false, std::memory_order_relaxed);
            if (!_live) return;
            Slot* slot = _live->Find(serial);
            if (!slot || !slot->live.load(std::memory_order_relaxed)) return;
            if (_index) Unindex(*slot);
            Kill(*_live, *slot);
        }

        void Invoke(Args... args) {
            Storage* s;
            {
                std::lock_guard lock(_lock);
                s = _live;
                if (!s) return;
                ++s->pins;
            }
            Unpin unpin{*this, s};
            // The pinned version never changes shape, so its slots stay where they are.
            for (const Slot *slot = s->slots.data(), *end = slot + s->slots.size(); slot != end; ++slot)
                if (slot->live.load(std::memory_order_relaxed)) slot->handler(args...);
        }

        void Clear() {
            std::lock_guard lock(_lock);
            if (_live) {
                // A dispatch under way finishes the version it walks, as with Remove.
                if (_live->pins > 0) _retired.push_back(_live);
                else delete _live;
                _live = nullptr;
            }
            _count = 0;
            _index.reset();
        }

        size_t Count() {
            std::lock_guard lock(_lock);
            return _count;
        }

        bool Contains(const DelegateIdentity& id) {
            std::lock_guard lock(_lock);
            if (!_live) return false;
            for (const Slot& slot : _live->slots)
                if (slot.live.load(std::memory_order_relaxed) && slot.handler.identity() == id) return true;
            return false;
        }

    private:
        // Below this many entries a removal by value walks the list from its end.
        static constexpr size_t INDEX_FROM = 32;

        struct Unpin {
            Core& core;
            Storage* storage;
            ~Unpin() {
                std::lock_guard lock(core._lock);
                if (--storage->pins > 0) return;
                if (storage == core._live) {
                    if (storage->dead > 0) core.CompactIfWorthIt();
                    return;
                }
                std::erase(core._retired, storage);
                delete storage;
            }
        };

        // The live version, copied first when a dispatch walks it.
        Storage& Writable() {
            if (!_live) {
                _live = new Storage;
            } else if (_live->pins > 0) {
                auto* copy = new Storage;
                copy->slots.reserve(_live->slots.size() - _live->dead + 1);
                copy->serials.reserve(_live->slots.size() - _live->dead + 1);
                for (const Slot& slot : _live->slots)
                    if (slot.live.load(std::memory_order_relaxed)) copy->Push(slot);
                _retired.push_back(_live);
                _live = copy;
            }
            return *_live;
        }

        void Kill(Storage& s, uint64_t serial) {
            if (Slot* slot = s.Find(serial)) Kill(s, *slot);
        }
        void Kill(Storage& s, Slot& slot) {
            if (!slot.live.load(std::memory_order_relaxed)) return;
            slot.live.store(false, std::memory_order_relaxed);
            ++s.dead;
            --_count;
            if (s.pins == 0) CompactIfWorthIt();
        }

        void CompactIfWorthIt() {
            Storage& s = *_live;
            if (s.dead == 0 || s.dead * 2 < s.slots.size()) return;
            std::erase_if(s.slots, [](const Slot& slot) { return !slot.live.load(std::memory_order_relaxed); });
            s.serials.clear();
            for (const Slot& slot : s.slots) s.serials.push_back(slot.serial);
            s.dead = 0;
        }

        // Makes `slot` (the newest of its identity) the head of its identity's chain.
        void Index(Slot& slot) {
            auto [it, added] = _index->try_emplace(slot.handler.identity(), slot.serial);
            slot.prevSame = added ? 0 : std::exchange(it->second, slot.serial);
        }

        void BuildIndex() {
            _index = std::make_unique<IndexMap>();
            _index->reserve(_count * 2);
            for (Slot& slot : _live->slots)
                if (slot.live.load(std::memory_order_relaxed)) Index(slot);
        }

        // Takes a live entry of `_live` out of its identity's chain.
        void Unindex(const Slot& slot) {
            auto it = _index->find(slot.handler.identity());
            if (it == _index->end()) return;
            if (it->second == slot.serial) {
                if (slot.prevSame) it->second = slot.prevSame;
                else _index->erase(it);
                return;
            }
            // An older duplicate: unlink it from the newer entry that points at it.
            for (uint64_t at = it->second; at != 0;) {
                Slot* newer = _live->Find(at);
                if (!newer) return;
                if (newer->prevSame == slot.serial) {
                    newer->prevSame = slot.prevSame;
                    return;
                }
                at = newer->prevSame;
            }
        }

        // Identity -> serial of its newest live entry; the older ones chain through prevSame.
        using IndexMap = std::unordered_map<DelegateIdentity, uint64_t, DelegateIdentityHash>;

        Lock _lock;
        Storage* _live = nullptr;
        std::vector<Storage*> _retired;   // older versions still walked by a dispatch
        size_t _count = 0;
        uint64_t _nextSerial = 0;
        std::unique_ptr<IndexMap> _index;   // built once a removal by value meets a long list
    };

    Core& GetCore() {
        if (!_core) _core = std::make_shared<Core>();
        return *_core;
    }

    static inline const char s_anonymous = 0;
    std::shared_ptr<Core> _core;
};

template <class... Args>
using Event = BasicEvent<std::mutex, Args...>;

template <class... Args>
using MainThreadEvent = BasicEvent<Detail::NoLock, Args...>;

}  // namespace Platform
