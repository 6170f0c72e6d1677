#pragma once
// A small callback list for the platform floor, which sits below the engine's Event.
//
// Add answers a Subscription: the callback stays registered until that object is reset or
// destroyed (also when it outlives the list, which is then a no-op). Invoke calls the callbacks
// in subscription order over a snapshot: one added during a dispatch is first called by the next
// dispatch, one removed during a dispatch is not called by it any more. Callbacks run on the
// invoking thread, outside the list's lock, so they may add or remove subscriptions. Add, reset
// and Invoke may be called from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

// Owns one registration in a ListenerList. Move-only; an empty one owns nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove) : _remove(std::move(remove)) {}
    Subscription(Subscription&& other) noexcept : _remove(std::exchange(other._remove, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _remove = std::exchange(other._remove, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unregisters the callback (nothing when empty).
    void Reset() {
        if (auto remove = std::exchange(_remove, nullptr)) remove();
    }
    explicit operator bool() const { return static_cast<bool>(_remove); }

private:
    std::function<void()> _remove;
};

template <class... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;

    ListenerList() : _state(std::make_shared<State>()) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    [[nodiscard]] Subscription Add(Callback callback) {
        auto node = std::make_shared<Node>();
        node->callback = std::move(callback);
        {
            std::lock_guard lock(_state->mutex);
            _state->nodes.push_back(node);
        }
        std::weak_ptr<State> weakState = _state;
        std::weak_ptr<Node> weakNode = node;
        return Subscription([weakState, weakNode] {
            auto state = weakState.lock();
            auto target = weakNode.lock();
            if (!state || !target) return;
            std::lock_guard lock(state->mutex);
            target->alive = false;
            std::erase(state->nodes, target);
        });
    }

    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Node>> snapshot;
        {
            std::lock_guard lock(_state->mutex);
            snapshot = _state->nodes;
        }
        for (const auto& node : snapshot)
            if (node->alive.load()) node->callback(args...);
    }

    // Drops every registration; their Subscriptions become no-ops.
    void Clear() {
        std::lock_guard lock(_state->mutex);
        for (auto& node : _state->nodes) node->alive = false;
        _state->nodes.clear();
    }

    size_t Count() const {
        std::lock_guard lock(_state->mutex);
        return _state->nodes.size();
    }

private:
    struct Node {
        Callback callback;
        std::atomic<bool> alive{true};
    };
    struct State {
        std::mutex mutex;
        std::vector<std::shared_ptr<Node>> nodes;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Platform
