#pragma once
// A pool of heap objects made by T's default constructor: no get or release actions,
// single-threaded, no initial capacity, at most 10000 idle objects. The pool owns idle objects;
// the caller owns a handed-out one until it releases it.
#include <memory>

#include "framework/pools/object_pool.h"

namespace Zintra::Framework {

template <class T>
class DefaultPool : public ObjectPool<std::unique_ptr<T>> {
    using Base = ObjectPool<std::unique_ptr<T>>;

public:
    DefaultPool()
        : Base([] { return std::make_unique<T>(); }, {}, {}, false, true, Base::UNSET_CAPACITY_VALUE,
               Base::DEFAULT_MAX_SIZE) {}
};

}  // namespace Zintra::Framework
