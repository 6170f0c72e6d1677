#pragma once
// The idle store of an ObjectPool: a last-in-first-out stack of T values, owned by the store.
//
//   PoolStackProxy            a plain vector; single-threaded
//   ConcurrentPoolStackProxy  the same behind a mutex, so that several threads may push and pop.
//                             (A lock-free stack needs ABA protection and safe memory reclamation
//                             to be correct in C++; a pool is not hot enough to need one.)
//
// Contains compares with ==; for a T without == it throws std::logic_error (no pool reads it).
#include <concepts>
#include <cstddef>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Zintra::Framework {

template <class T>
class IPoolStackProxy {
public:
    virtual ~IPoolStackProxy() = default;
    virtual size_t count() const = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T& item) const = 0;
    virtual void Push(T item) = 0;
    // The most recently pushed item, removed from the store; nullopt when empty.
    virtual std::optional<T> TryPop() = 0;
};

namespace Detail {
template <class T>
bool StackContains(const std::vector<T>& items, const T& item) {
    if constexpr (std::equality_comparable<T>) {
        for (const T& x : items)
            if (x == item) return true;
        return false;
    } else {
        (void)items;
        (void)item;
        throw std::logic_error("pool items of this type cannot be compared");
    }
}
}  // namespace Detail

template <class T>
class PoolStackProxy final : public IPoolStackProxy<T> {
public:
    PoolStackProxy() = default;
    explicit PoolStackProxy(size_t initialCapacity) { _stack.reserve(initialCapacity); }

    size_t count() const override { return _stack.size(); }
    void Clear() override { _stack.clear(); }
    bool Contains(const T& item) const override { return Detail::StackContains(_stack, item); }
    void Push(T item) override { _stack.push_back(std::move(item)); }
    std::optional<T> TryPop() override {
        if (_stack.empty()) return std::nullopt;
        std::optional<T> item(std::move(_stack.back()));
        _stack.pop_back();
        return item;
    }

private:
    std::vector<T> _stack;
};

template <class T>
class ConcurrentPoolStackProxy final : public IPoolStackProxy<T> {
public:
    size_t count() const override {
        std::lock_guard lock(_mutex);
        return _stack.size();
    }
    void Clear() override {
        std::vector<T> dropped;   // destroyed outside the lock
        std::lock_guard lock(_mutex);
        dropped.swap(_stack);
    }
    bool Contains(const T& item) const override {
        std::lock_guard lock(_mutex);
        return Detail::StackContains(_stack, item);
    }
    void Push(T item) override {
        std::lock_guard lock(_mutex);
        _stack.push_back(std::move(item));
    }
    std::optional<T> TryPop() override {
        std::lock_guard lock(_mutex);
        if (_stack.empty()) return std::nullopt;
        std::optional<T> item(std::move(_stack.back()));
        _stack.pop_back();
        return item;
    }

private:
    mutable std::mutex _mutex;
    std::vector<T> _stack;
};

}  // namespace Zintra::Framework
