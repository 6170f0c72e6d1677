#pragma once
// Shared, process-wide pools of empty collections for temporary use inside algorithms.
//
//   auto names = ListPool<std::string>::Get();          // std::unique_ptr<std::vector<std::string>>
//   ...
//   ListPool<std::string>::Release(std::move(names));   // cleared and kept for the next Get
//
//   std::unordered_map<int, float>* totals;
//   auto handle = DictionaryPool<int, float>::Get(totals);   // given back at the end of the scope
//
// Collections are made by default construction and cleared when given back (so every Get hands
// out an empty one); at most 10000 idle collections are kept per type. The caller owns a
// collection between Get and Release. ListPool pools std::vector; DictionaryPool pools
// std::unordered_map (hash-based, like the maps the algorithms use it for). Each pool is made
// on first use and lives to the end of the process. Main thread only.
#include <concepts>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/pools/object_pool.h"

namespace Zintra::Framework {

template <class C, class I>
class CollectionPool {
    static_assert(std::same_as<typename C::value_type, I>, "I is the item type of the collection C");

public:
    using Pool = ObjectPool<std::unique_ptr<C>>;

    CollectionPool() = delete;

    static std::unique_ptr<C> Get() { return pool().Get(); }
    static typename Pool::PooledObject Get(C*& out) { return pool().Get(out); }
    // Clears `collection` and keeps it idle; a null pointer is ignored.
    static void Release(std::unique_ptr<C> collection) {
        if (collection) pool().Release(std::move(collection));
    }

    // The shared pool (s_Pool), for its counts.
    static Pool& pool() {
        // Never destroyed: handles held by other static objects may give back during exit.
        static Pool* s_pool = new Pool([] { return std::make_unique<C>(); }, {},
                                       [](std::unique_ptr<C>& c) { c->clear(); }, false, false,
                                       Pool::UNSET_CAPACITY_VALUE, Pool::DEFAULT_MAX_SIZE);
        return *s_pool;
    }
};

template <class T>
using ListPool = CollectionPool<std::vector<T>, T>;

template <class K, class V>
using DictionaryPool = CollectionPool<std::unordered_map<K, V>, std::pair<const K, V>>;

}  // namespace Zintra::Framework
