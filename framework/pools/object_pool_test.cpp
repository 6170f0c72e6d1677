/*
 * Checks the object pool through what a caller can observe: its counts, the order in which objects
 * come back, and the text that NumberPool's get and release actions append to a log. In a
 * NumberPool the ints are the creation order, so an expected value tells which object was handed
 * out. The tests about ownership and threads pool unique_ptr<Trail> instead, where the live count
 * or a counter per serial shows what was freed or shared. The live count is static and outlasts a
 * test, so the tests that read it set it to zero first.
 */
#include "framework/pools/object_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/pools/collection_pool.h"
#include "framework/pools/default_pool.h"

namespace Zintra::Framework {
namespace {

// An object that counts how many of its kind are alive.
struct Trail {
    static inline int s_alive = 0;
    int serial;
    explicit Trail(int serial) : serial(serial) { ++s_alive; }
    ~Trail() { --s_alive; }
};

// A pool of ints numbered 1, 2, 3... that logs its actions.
struct NumberPool {
    int next = 0;
    std::vector<std::string> log;
    // Declared after next and log because its actions use both through this: members are destroyed
    // in reverse order, so the two outlive the pool.
    ObjectPool<int> pool;
    // The actions capture this, so a NumberPool has to stay at the address where it was built. The
    // first Get creates 1 and logs "get1".
    explicit NumberPool(unsigned maxSize = ObjectPool<int>::DEFAULT_MAX_SIZE)
        : pool([this] { return ++next; }, [this](int& v) { log.push_back("get" + std::to_string(v)); },
               [this](int& v) { log.push_back("release" + std::to_string(v)); }, false, true,
               ObjectPool<int>::UNSET_CAPACITY_VALUE, maxSize) {}
};

TEST(ObjectPool, ConstructorChecksRunInAFixedOrder) {
    const auto create = [] { return 0; };
    struct Case {
        const char* what;
        bool hasCreate;
        bool concurrent;
        int capacity;
        unsigned maxSize;
        const char* message;   // nullptr: no error
        const char* paramName;
    };
    // Rows that break two rules at once pin the order of the checks: a zero limit is reported
    // before a concurrent pool with a capacity, and both are reported before a missing create
    // action. The row with capacity 8 and limit 1 shows that the capacity may exceed the limit.
    const Case cases[] = {
        {"valid defaults", true, false, -1, 10000, nullptr, nullptr},
        {"valid capacity", true, false, 8, 1, nullptr, nullptr},
        {"valid concurrent", true, true, -1, 10, nullptr, nullptr},
        {"zero limit", true, false, -1, 0, "Limit must be greater than 0", "maxSize"},
        {"concurrent with capacity", true, true, 4, 10, "Concurrent pool variant can't have custom default capacity.",
         "defaultCapacity"},
        {"zero limit wins over capacity", true, true, 4, 0, "Limit must be greater than 0", "maxSize"},
        {"negative capacity", true, false, -3, 10, "Non-negative number required.", "capacity"},
        {"no create action", false, false, -1, 10, "Value cannot be null.", "actionCreate"},
        {"zero limit wins over create", false, false, -1, 0, "Limit must be greater than 0", "maxSize"},
        {"capacity wins over create", false, true, 2, 10, "Concurrent pool variant can't have custom default capacity.",
         "defaultCapacity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds and drops the pool inside the call, so that the passing and the failing rows run
        // the same construction. A row without a create action passes an empty CreateAction.
        auto build = [&] {
            ObjectPool<int> pool(c.hasCreate ? ObjectPool<int>::CreateAction(create) : nullptr, {}, {}, c.concurrent,
                                 true, c.capacity, c.maxSize);
        };
        if (!c.message) {
            EXPECT_NO_THROW(build());
            continue;
        }
        try {
            build();
            // Reached when construction succeeds although the row names an error. An exception of
            // another type is not caught below and fails the test by itself.
            ADD_FAILURE() << "expected an error";
        } catch (const PoolArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.paramName(), c.paramName);
        }
    }
}

TEST(ObjectPool, GetReusesTheLastReleasedObjectAndCreatesOnlyWhenNoneIsIdle) {
    NumberPool p;
    const int a = p.pool.Get();
    const int b = p.pool.Get();
    p.pool.Release(a);
    p.pool.Release(b);
    // 2 was released last, so it lies on top of 1. These two calls empty the idle store, which
    // makes the third Get create 3.
    EXPECT_EQ(p.pool.Get(), b);
    EXPECT_EQ(p.pool.Get(), a);
    EXPECT_EQ(p.pool.Get(), 3);
    EXPECT_EQ(p.pool.countAll(), 3);
    EXPECT_EQ(p.pool.countActive(), 3);
    EXPECT_EQ(p.log, (std::vector<std::string>{"get1", "get2", "release1", "release2", "get2", "get1", "get3"}));
}

TEST(ObjectPool, IdleLimitDropsReleasesBeyondItButKeepsCountAll) {
    NumberPool p(2);
    // The declarators are evaluated from left to right, so a, b and c are 1, 2 and 3.
    const int a = p.pool.Get(), b = p.pool.Get(), c = p.pool.Get();
    p.pool.Release(a);
    p.pool.Release(b);
    p.pool.Release(c);
    EXPECT_EQ(p.pool.countInactive(), 2);
    EXPECT_EQ(p.pool.countAll(), 3);
    // The dropped object still counts as made, so it shows up as active: 3 in all minus 2 idle
    // leaves 1, although the caller holds nothing.
    EXPECT_EQ(p.pool.countActive(), 1);
    EXPECT_EQ(p.log.back(), "release3");   // the release action ran on the dropped one too
}

TEST(ObjectPool, PreWarmCreatesAndReleasesEachObject) {
    NumberPool p;
    p.pool.PreWarm(5);
    EXPECT_EQ(p.pool.countAll(), 5);
    EXPECT_EQ(p.pool.countInactive(), 5);
    EXPECT_EQ(p.pool.countActive(), 0);
    // No "get" entries: warming runs the release action on objects that were never handed out, so
    // a release action must cope with a freshly created object.
    EXPECT_EQ(p.log, (std::vector<std::string>{"release1", "release2", "release3", "release4", "release5"}));
}

TEST(ObjectPool, TryGetWithoutAMatchAnswersFalseAndKeepsEveryIdleObject) {
    NumberPool p;
    p.pool.PreWarm(3);   // idle, top first: 3 2 1
    // Removes the three release entries of PreWarm, so that an empty log after the search proves
    // that neither action ran on the objects looked at.
    p.log.clear();
    // ListPool<int>::pool() is shared beyond this test, so the count after the search is compared
    // with this one and not with zero.
    const int listsOut = ListPool<int>::pool().countActive();

    int result = -1;
    EXPECT_FALSE(p.pool.TryGet([](const int& v) { return v > 100; }, result));
    // A failed search leaves the caller's variable as it was.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(p.pool.countInactive(), 3);
    EXPECT_EQ(p.pool.countAll(), 3);
    EXPECT_TRUE(p.log.empty());
    EXPECT_EQ(ListPool<int>::pool().countActive(), listsOut);   // the scratch list went back

    // Passed-over objects return in the order they were looked at: now 1 is on top.
    EXPECT_EQ(p.pool.Get(), 1);
}

TEST(ObjectPool, TryGetHandsOutTheFirstMatchFromTheTop) {
    NumberPool p;
    p.pool.PreWarm(4);   // idle, top first: 4 3 2 1
    p.log.clear();

    int result = 0;
    // 4 is looked at first and passed over, then 3 matches and ends the search. The log afterwards
    // holds "get3" alone, so the passed-over 4 went back without a release action.
    ASSERT_TRUE(p.pool.TryGet([](const int& v) { return v % 2 == 1; }, result));
    EXPECT_EQ(result, 3);
    EXPECT_EQ(p.log, (std::vector<std::string>{"get3"}));
    EXPECT_EQ(p.pool.countInactive(), 3);
    EXPECT_EQ(p.pool.countAll(), 4);
}

TEST(ObjectPool, ThrowingPredicateLosesNoIdleObject) {
    NumberPool p;
    p.pool.PreWarm(3);
    int result = 0;
    // 3 is passed over before the predicate throws on 2. The idle store can be searched only by
    // popping, so both have to be pushed back before the exception leaves TryGet, or the count
    // would fall below 3.
    EXPECT_THROW(p.pool.TryGet(
                     [](const int& v) -> bool {
                         if (v == 2) throw std::runtime_error("bad predicate");
                         return false;
                     },
                     result),
                 std::runtime_error);
    EXPECT_EQ(p.pool.countInactive(), 3);
}

TEST(ObjectPool, ClearForgetsIdleObjectsAndResetsCountAll) {
    Trail::s_alive = 0;
    int serial = 0;
    ObjectPool<std::unique_ptr<Trail>> pool([&] { return std::make_unique<Trail>(++serial); });
    auto out = pool.Get();
    // Serial 1 is out at this point, so warming adds serials 2 to 4 and four objects are alive.
    pool.PreWarm(3);
    EXPECT_EQ(Trail::s_alive, 4);

    pool.Clear();
    // The object still held in out is no longer counted either.
    EXPECT_EQ(pool.countAll(), 0);
    EXPECT_EQ(pool.countInactive(), 0);
    EXPECT_EQ(Trail::s_alive, 1);   // idle owned objects were freed; the handed-out one lives on
    EXPECT_EQ(out->serial, 1);
}

TEST(ObjectPool, OwningPoolMovesObjectsOutAndBackAndFreesDroppedOnes) {
    Trail::s_alive = 0;
    int serial = 0;
    ObjectPool<std::unique_ptr<Trail>> pool([&] { return std::make_unique<Trail>(++serial); }, {}, {}, false, true,
                                            ObjectPool<std::unique_ptr<Trail>>::UNSET_CAPACITY_VALUE, 1);
    auto a = pool.Get();
    auto b = pool.Get();
    // The address is taken before the move leaves a empty; it identifies the object later.
    Trail* first = a.get();
    pool.Release(std::move(a));
    pool.Release(std::move(b));   // over the limit of one idle object: freed
    EXPECT_EQ(Trail::s_alive, 1);
    // The temporary owner frees the Trail at the end of this statement, so the addresses are
    // compared while it still lives.
    EXPECT_EQ(pool.Get().get(), first);
}

TEST(ObjectPool, PooledObjectGivesTheObjectBackOnceWhenItGoesOutOfScope) {
    NumberPool p;
    {
        int value = 0;
        auto handle = p.pool.Get(value);
        EXPECT_EQ(value, 1);
        EXPECT_EQ(handle.view(), 1);
        EXPECT_EQ(p.pool.countActive(), 1);

        // Both handles end with this block. If the moved-from one still held the object, the log
        // would show a second "release1".
        auto moved = std::move(handle);   // the moved-from handle gives nothing back
        EXPECT_FALSE(handle.holds());
        EXPECT_TRUE(moved.holds());
    }
    EXPECT_EQ(p.pool.countInactive(), 1);
    EXPECT_EQ(p.log, (std::vector<std::string>{"get1", "release1"}));

    int v = 0;
    auto handle = p.pool.Get(v);
    handle.Dispose();
    // The second call must do nothing. The log then has four entries: "get1" and "release1" from
    // the block above and the same pair from here.
    handle.Dispose();
    EXPECT_EQ(p.pool.countInactive(), 1);
    EXPECT_EQ(p.log.size(), 4u);
}

TEST(ObjectPool, PooledObjectsAreEqualWhenPoolAndObjectAreEqual) {
    NumberPool p, other;
    using Handle = ObjectPool<int>::PooledObject;
    // Handles built directly; each gives its number to its pool when the test ends.
    Handle a(7, &p.pool), b(7, &p.pool), c(8, &p.pool), d(7, &other.pool);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    // Both hold 7, but from different pools, so equal objects alone do not make handles equal.
    EXPECT_FALSE(a == d);
}

TEST(ObjectPool, ConcurrentPoolHandsEachObjectToOneThreadAtATime) {
    // Atomic because the create action can run on several threads.
    std::atomic<int> serial{0};
    ObjectPool<std::unique_ptr<Trail>> pool([&] { return std::make_unique<Trail>(++serial); }, {}, {}, true);
    constexpr int THREADS = 4, ROUNDS = 2000;
    // One counter per serial. Serials start at 1 and at most eight objects are expected, so 64
    // slots are ample; the checks on s keep the index in range if the pool makes more.
    std::atomic<int> inUse[64] = {};
    std::atomic<bool> clash{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < ROUNDS; ++i) {
                auto trail = pool.Get();
                const int s = trail->serial;
                // fetch_add answers the value before the addition, so anything but 0 means that
                // another thread is holding the same object right now.
                if (s < 64 && inUse[s].fetch_add(1) != 0) clash = true;
                // Must come before the release: once the object is back, another thread may take
                // it and would see a count left over from this one.
                if (s < 64) inUse[s].fetch_sub(1);
                // Every seventh round, starting with round 0, takes a second object while trail is
                // still held, which mixes TryGet with the other calls.
                if (i % 7 == 0) {
                    std::unique_ptr<Trail> found;
                    // The predicate accepts anything, so this fails only when it finds no idle
                    // object; found then stays empty and there is nothing to release.
                    if (pool.TryGet([](const std::unique_ptr<Trail>&) { return true; }, found)) pool.Release(std::move(found));
                }
                pool.Release(std::move(trail));
            }
        });
    }
    // The counts below are meaningful only after every thread has finished and given its objects
    // back.
    for (auto& t : threads) t.join();
    EXPECT_FALSE(clash);
    // A thread holds at most trail and found at the same time, so 4 threads never need more than 8
    // objects.
    EXPECT_LE(pool.countAll(), 2 * THREADS);
    EXPECT_EQ(pool.countInactive(), pool.countAll());
}

TEST(DefaultPool, MakesDefaultConstructedObjectsAndReusesThem) {
    struct Scratch {
        int uses = 0;
    };
    DefaultPool<Scratch> pool;
    auto s = pool.Get();
    EXPECT_EQ(s->uses, 0);
    s->uses = 3;
    // Kept to recognise the object after s has been moved into the pool.
    Scratch* raw = s.get();
    pool.Release(std::move(s));
    auto again = pool.Get();
    EXPECT_EQ(again.get(), raw);   // no release action: the state is kept
    EXPECT_EQ(again->uses, 3);
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.maxSize(), 10000u);
}

}  // namespace
}  // namespace Zintra::Framework
