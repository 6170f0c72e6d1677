/*
 * Checks that pooled vectors and maps are reused and come back empty, whether returned by Release
 * or by a scoped handle. The pools are shared across the process, so the tests compare addresses
 * or changes in counts, not absolute totals.
 */
#include "framework/pools/collection_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace Zintra::Framework {
namespace {

TEST(ListPool, AListGivenBackIsEmptyTheNextTimeItIsHandedOut) {
    auto list = ListPool<std::string>::Get();
    list->assign({"hat", "shoes"});
    std::vector<std::string>* raw = list.get();
    ListPool<std::string>::Release(std::move(list));

    auto again = ListPool<std::string>::Get();
    EXPECT_EQ(again.get(), raw);   // the same list, reused
    EXPECT_TRUE(again->empty());
    ListPool<std::string>::Release(std::move(again));
}

TEST(ListPool, HandleGivesTheListBackAtTheEndOfItsScope) {
    auto& pool = ListPool<int>::pool();
    // Taken as a baseline because another test using the same item type would share this pool and
    // its counts.
    const int outBefore = pool.countActive();
    std::vector<int>* numbers = nullptr;
    {
        auto handle = ListPool<int>::Get(numbers);
        ASSERT_NE(numbers, nullptr);
        numbers->push_back(4);
        EXPECT_EQ(pool.countActive(), outBefore + 1);
    }
    EXPECT_EQ(pool.countActive(), outBefore);
    auto again = ListPool<int>::Get();
    EXPECT_EQ(again.get(), numbers);
    EXPECT_TRUE(again->empty());
    ListPool<int>::Release(std::move(again));
}

TEST(DictionaryPool, MapsComeBackEmptyAndNullReleasesAreIgnored) {
    using Pool = DictionaryPool<int, float>;
    auto totals = Pool::Get();
    (*totals)[3] = 1.5f;
    Pool::Release(std::move(totals));
    const int idle = Pool::pool().countInactive();
    // Null has to be stopped before the pool's release action, which calls clear() through the
    // pointer; the unchanged idle count shows nothing was stored.
    Pool::Release(nullptr);
    EXPECT_EQ(Pool::pool().countInactive(), idle);

    std::unordered_map<int, float>* map = nullptr;
    auto handle = Pool::Get(map);
    EXPECT_TRUE(map->empty());
}

}  // namespace
}  // namespace Zintra::Framework
