#pragma once
// The immutable subscriber list behind StaticBus and EventBusDispatcher.
//
// A channel holds one reference to its current list; a post takes a second reference for as long
// as it walks the list. Subscribing or unsubscribing never edits a list: it builds a new one and
// swaps the channel's reference, so a post in progress keeps walking the list it started with.
// The reference count is a plain integer, not an atomic: every channel is main-thread only, and
// a post must not pay for synchronisation it does not need.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Zintra::Framework::Detail {

template <class Handler>
class HandlerList {
public:
    const Handler* begin() const { return _items.data(); }
    const Handler* end() const { return _items.data() + _items.size(); }
    size_t size() const { return _items.size(); }

    void Retain() const { ++_refs; }
    void Release() const {
        if (--_refs == 0) delete this;
    }

    // Keeps one reference to a list for the life of a scope (a post), exceptions included.
    class Hold {
    public:
        explicit Hold(const HandlerList* list) : _list(list) { _list->Retain(); }
        ~Hold() { _list->Release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    private:
        const HandlerList* _list;
    };

    // Replaces `*slot` (null = no subscribers) by a new list that ends with `handler`.
    static void Append(const HandlerList*& slot, const Handler& handler) {
        Owned next = Make();
        if (slot) {
            next->_items.reserve(slot->_items.size() + 1);
            next->_items.insert(next->_items.end(), slot->_items.begin(), slot->_items.end());
        }
        next->_items.push_back(handler);
        Swap(slot, next.release());
    }

    // Replaces `*slot` by a list without the last entry equal to `handler`; nothing when there
    // is none. An emptied channel goes back to null.
    static void RemoveLast(const HandlerList*& slot, const Handler& handler) {
        if (!slot) return;
        const auto& items = slot->_items;
        size_t index = items.size();
        while (index > 0 && !(items[index - 1] == handler)) --index;
        if (index == 0) return;
        if (items.size() == 1) {
            Swap(slot, nullptr);
            return;
        }
        Owned next = Make();
        next->_items.reserve(items.size() - 1);
        next->_items.insert(next->_items.end(), items.begin(), items.begin() + (index - 1));
        next->_items.insert(next->_items.end(), items.begin() + index, items.end());
        Swap(slot, next.release());
    }

private:
    HandlerList() = default;
    ~HandlerList() = default;

    // A list under construction, freed if building it throws.
    struct Deleter {
        void operator()(HandlerList* list) const { delete list; }
    };
    using Owned = std::unique_ptr<HandlerList, Deleter>;
    static Owned Make() { return Owned(new HandlerList); }

    static void Swap(const HandlerList*& slot, const HandlerList* next) {
        if (next) next->Retain();
        const HandlerList* old = std::exchange(slot, next);
        if (old) old->Release();
    }

    mutable size_t _refs = 0;
    std::vector<Handler> _items;
};

}  // namespace Zintra::Framework::Detail
