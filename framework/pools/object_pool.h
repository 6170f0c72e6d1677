#pragma once
// A pool of reusable T values with create, get and release actions and an idle limit.
//
// Ownership: T is the pooled value itself, usually a pointer-like type.
//   ObjectPool<std::unique_ptr<Trail>>  the pool owns idle objects; Get moves one out to the
//                                       caller, Release moves it back; an idle object the pool
//                                       drops (over the limit, Clear) is freed.
//   ObjectPool<Trail*> / a handle       the pool stores the pointers only; whoever made the
//                                       objects keeps them alive and frees dropped ones.
//   ObjectPool<SomeValue>               values are moved in and out.
// CountAll counts objects the pool created and has not forgotten by Clear; it is not lowered
// when an idle object is dropped, and a double release is not detected.
//
// Get(out) hands an object out together with a PooledObject that gives it back when it goes out
// of scope; `out` is a view of the object: a copy of T, or the raw pointer for a unique_ptr T:
//
//   std::vector<int>* scratch;
//   auto handle = ListPool<int>::Get(scratch);   // back in the pool at the end of the scope
//
// Errors: the constructor throws PoolArgumentError (a std::invalid_argument naming the
// argument). Threads: single-threaded unless built with `concurrent`, in which case Get,
// Release and TryGet may be called from several threads (the idle store is then locked, and
// CountAll is atomic); the actions run on the calling thread.
#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/pools/pool_stack_proxy.h"

namespace Zintra::Framework {

class PoolArgumentError : public std::invalid_argument {
public:
    PoolArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}
    const std::string& paramName() const { return _paramName; }
private:
    std::string _paramName;
};

// What Get(out) hands out beside the PooledObject: T itself, or the raw pointer of a unique_ptr.
template <class T>
struct PoolView {
    using type = T;
    static T Of(const T& value) { return value; }
};
template <class X, class D>
struct PoolView<std::unique_ptr<X, D>> {
    using type = X*;
    static X* Of(const std::unique_ptr<X, D>& value) { return value.get(); }
};

template <class C, class I>
class CollectionPool;

template <class T>
class ObjectPool {
public:
    static constexpr int UNSET_CAPACITY_VALUE = -1;
    static constexpr unsigned DEFAULT_MAX_SIZE = 10000;

    using CreateAction = std::function<T()>;
    using ItemAction = std::function<void(T&)>;
    using View = typename PoolView<T>::type;

    // Owns one handed-out object and gives it back to its pool when destroyed (or on Dispose).
    // Movable; a moved-from handle gives nothing back. Must not outlive its pool.
    class PooledObject {
    public:
        PooledObject(T toReturn, ObjectPool* pool) : _toReturn(std::move(toReturn)), _pool(pool) {}
        PooledObject(PooledObject&& other) noexcept
            : _toReturn(std::exchange(other._toReturn, std::nullopt)), _pool(other._pool) {}
        PooledObject& operator=(PooledObject&& other) noexcept {
            if (this != &other) {
                Dispose();
                _toReturn = std::exchange(other._toReturn, std::nullopt);
                _pool = other._pool;
            }
            return *this;
        }
        PooledObject(const PooledObject&) = delete;
        PooledObject& operator=(const PooledObject&) = delete;
        ~PooledObject() { Dispose(); }

        // Gives the object back now; later calls do nothing.
        void Dispose() {
            if (!_toReturn) return;
            T item = std::move(*_toReturn);
            _toReturn.reset();
            _pool->Release(std::move(item));
        }

        bool holds() const { return _toReturn.has_value(); }
        View view() const { return PoolView<T>::Of(*_toReturn); }   // only while holds()
        ObjectPool* pool() const { return _pool; }

        friend bool operator==(const PooledObject& a, const PooledObject& b)
            requires std::equality_comparable<T>
        {
            return a._pool == b._pool && a._toReturn == b._toReturn;
        }

    private:
        std::optional<T> _toReturn;
        ObjectPool* _pool;
    };

    // Checks, in order: maxSize 0; a custom capacity for the concurrent variant; a negative
    // capacity other than UNSET_CAPACITY_VALUE; a missing actionCreate.
    explicit ObjectPool(CreateAction actionCreate, ItemAction actionOnGet = {}, ItemAction actionOnRelease = {},
                        bool concurrent = false, bool collectionCheck = true, int defaultCapacity = UNSET_CAPACITY_VALUE,
                        unsigned maxSize = DEFAULT_MAX_SIZE)
        : _concurrent(concurrent) {
        if (maxSize == 0) throw PoolArgumentError("Limit must be greater than 0", "maxSize");
        if (concurrent && defaultCapacity != UNSET_CAPACITY_VALUE)
            throw PoolArgumentError("Concurrent pool variant can't have custom default capacity.", "defaultCapacity");
        if (concurrent) {
            _poolStack = std::make_unique<ConcurrentPoolStackProxy<T>>();
        } else if (defaultCapacity == UNSET_CAPACITY_VALUE) {
            _poolStack = std::make_unique<PoolStackProxy<T>>();
        } else {
            if (defaultCapacity < 0) throw PoolArgumentError("Non-negative number required.", "capacity");
            _poolStack = std::make_unique<PoolStackProxy<T>>(static_cast<size_t>(defaultCapacity));
        }
        if (!actionCreate) throw PoolArgumentError("Value cannot be null.", "actionCreate");
        _actionCreate = std::move(actionCreate);
        _actionOnGet = std::move(actionOnGet);
        _actionOnRelease = std::move(actionOnRelease);
        _maxSize = maxSize;
        _collectionCheck = collectionCheck;
    }

    ObjectPool(const ObjectPool&) = delete;   // handles point at their pool
    ObjectPool& operator=(const ObjectPool&) = delete;
    virtual ~ObjectPool() = default;

    // An idle object, or a new one when none is idle; actionOnGet runs on it.
    T Get() {
        std::optional<T> item = _poolStack->TryPop();
        if (!item) {
            item.emplace(_actionCreate());
            ++_countAll;
        }
        if (_actionOnGet) _actionOnGet(*item);
        return std::move(*item);
    }

    // Like Get; `out` views the object, which the returned handle gives back when destroyed.
    PooledObject Get(View& out) {
        PooledObject handle(Get(), this);
        out = handle.view();
        return handle;
    }

    // The first idle object (most recent first) for which `pred` is true, handed out like Get;
    // the idle objects passed over go back in the order they were looked at. Never creates.
    template <class Pred>
    bool TryGet(Pred&& pred, T& result) {
        if (_concurrent) {
            std::vector<T> skipped;   // the shared list pool is single-threaded
            return TryGetInto(pred, result, skipped);
        }
        auto skipped = CollectionPool<std::vector<T>, T>::Get();
        const bool found = TryGetInto(pred, result, *skipped);
        CollectionPool<std::vector<T>, T>::Release(std::move(skipped));
        return found;
    }

    // Runs actionOnRelease, then keeps the object idle if fewer than maxSize are, else drops it.
    void Release(T element) {
        if (_actionOnRelease) _actionOnRelease(element);
        if (_poolStack->count() < _maxSize) _poolStack->Push(std::move(element));
    }

    // Creates `count` objects and releases each (actionOnRelease runs on them).
    void PreWarm(int count) {
        for (int i = 0; i < count; ++i) {
            T item = _actionCreate();
            ++_countAll;
            Release(std::move(item));
        }
    }

    // Forgets every idle object and sets CountAll to 0 (see Ownership above).
    void Clear() {
        _poolStack->Clear();
        _countAll = 0;
    }

    int countAll() const { return _countAll.load(std::memory_order_relaxed); }
    int countInactive() const { return static_cast<int>(_poolStack->count()); }
    int countActive() const { return countAll() - countInactive(); }
    unsigned maxSize() const { return _maxSize; }
    bool collectionCheck() const { return _collectionCheck; }   // kept; nothing checks it
    bool concurrent() const { return _concurrent; }

private:
    template <class Pred>
    bool TryGetInto(Pred& pred, T& result, std::vector<T>& skipped) {
        auto putBack = [&] {
            for (T& item : skipped) _poolStack->Push(std::move(item));
            skipped.clear();
        };
        std::optional<T> found;
        try {
            while (std::optional<T> item = _poolStack->TryPop()) {
                skipped.push_back(std::move(*item));
                if (pred(static_cast<const T&>(skipped.back()))) {
                    found.emplace(std::move(skipped.back()));
                    skipped.pop_back();
                    break;
                }
            }
        } catch (...) {   // a throwing predicate must not lose idle objects
            putBack();
            throw;
        }
        putBack();
        if (!found) return false;
        if (_actionOnGet) _actionOnGet(*found);
        result = std::move(*found);
        return true;
    }

    CreateAction _actionCreate;
    ItemAction _actionOnGet;
    ItemAction _actionOnRelease;
    unsigned _maxSize = DEFAULT_MAX_SIZE;
    std::unique_ptr<IPoolStackProxy<T>> _poolStack;
    bool _collectionCheck = true;
    bool _concurrent = false;
    std::atomic<int> _countAll{0};
};

}  // namespace Zintra::Framework

// TryGet borrows its scratch list from ListPool.
#include "framework/pools/collection_pool.h"
