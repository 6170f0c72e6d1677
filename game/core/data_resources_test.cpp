/*
 * Exercises earning and spending through the static calls of DataResources, on the state that the
 * SaveDataTest fixture provides. The tests check both the resulting balance and, where a Watcher
 * is subscribed, which values the listeners were told. Log captures surround the calls that are
 * refused with a warning.
 */
#include "game/core/data_resources.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/delegate.h"
#include "game/core/core_test_support.h"
#include "platform/core/log.h"

namespace Game {
namespace {

using Spending = Testing::SaveDataTest;

// Records each notified value in order, so a test can check how often a balance notified as well
// as its result. Handler binds to this object, so it has to be removed before the Watcher goes out
// of scope.
struct Watcher {
    std::vector<int> seen;
    void OnChanged(int value) { seen.push_back(value); }
    Engine::Delegate<int> Handler() { return Engine::Delegate<int>::From<&Watcher::OnChanged>(*this); }
};

TEST_F(Spending, SpendTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        const char* name;
        int balance, price;
        bool paid;
        int after;
    };
    const Case cases[] = {
        {"less than the balance", 300, 200, true, 100},
        {"exactly the balance", 200, 200, true, 0},
        {"one more than the balance", 200, 201, false, 200},
        {"an empty balance", 0, 1, false, 0},
        {"a free price", 0, 0, true, 0},
        {"a negative price is refused", 50, -10, false, 50},
        {"a balance below zero is worth nothing", -1000000, 1, false, -1000000},
        {"a free price keeps a balance below zero as saved", -5, 0, true, -5},
    };
    Platform::LogCapture log;   // the refused negative price is logged
    for (ResourceType type : {ResourceType::Coin, ResourceType::Gem}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (type == ResourceType::Coin ? "coin: " : "gem: ") << c.name);
            // The starting balance is set before the watcher subscribes, so that this write does
            // not end up in seen.
            DataResources::Get(type)->setValue(c.balance);
            Watcher watcher;
            DataResources::Get(type)->eventValueChanged.Add(watcher.Handler());
            // CanAfford has to come before Spend, which may lower the balance: with 300 and a
            // price of 200, only 100 is left afterwards.
            EXPECT_EQ(DataResources::CanAfford(type, c.price), c.paid);
            EXPECT_EQ(DataResources::Spend(type, c.price), c.paid);
            EXPECT_EQ(DataResources::Get(type)->value(), c.after);
            // Bars redraw on a real change only: a refused spend notifies nobody.
            EXPECT_EQ(watcher.seen, c.after != c.balance ? std::vector<int>{c.after} : std::vector<int>{});
            // The balance outlives this iteration's watcher, so a handler left in place would
            // point at a destroyed object in the next one.
            DataResources::Get(type)->eventValueChanged.Remove(watcher.Handler());
        }
    }
}

TEST_F(Spending, EarningOnABalanceBelowZeroStartsFromZeroAndCountersBelowZeroAreWorthZero) {
    DataResources::coin() = -1000000;
    EXPECT_EQ(DataResources::Usable(DataResources::coin()), 0);
    // Adding to the raw value would give -999900; counting from zero gives 100.
    DataResources::Earn(ResourceType::Coin, 100);
    EXPECT_EQ(DataResources::coin().value(), 100);
    DataResources::costumeChoiceShuffle() = -3;
    EXPECT_EQ(DataResources::Usable(DataResources::costumeChoiceShuffle()), 0);
    EXPECT_EQ(DataResources::costumeChoiceShuffle().value(), -3);   // kept as saved
}

TEST_F(Spending, CoinAndGemAreSeparateBalances) {
    DataResources::Earn(ResourceType::Coin, 500);
    DataResources::Earn(ResourceType::Gem, 5);
    // The 500 coins must not help here: 5 gems do not cover a price of 6.
    EXPECT_FALSE(DataResources::Spend(ResourceType::Gem, 6));
    EXPECT_TRUE(DataResources::Spend(ResourceType::Coin, 6));
    EXPECT_EQ(DataResources::coin().value(), 494);
    EXPECT_EQ(DataResources::gem().value(), 5);
    EXPECT_EQ(DataResources::Get(ResourceType::Coin), &DataResources::coin());
    EXPECT_EQ(DataResources::Get(ResourceType::Gem), &DataResources::gem());
    EXPECT_EQ(DataResources::Get(static_cast<ResourceType>(2)), nullptr);
}

TEST_F(Spending, EarningAddsAndNotifiesOnceAndRefusesNegativeAmounts) {
    Watcher watcher;
    DataResources::coin().eventValueChanged.Add(watcher.Handler());
    DataResources::Earn(ResourceType::Coin, 150);
    // Earning 0 stores 150 over 150, which must not notify again; seen therefore holds a single
    // entry at the end.
    DataResources::Earn(ResourceType::Coin, 0);
    {
        Platform::LogCapture log;
        DataResources::Earn(ResourceType::Coin, -40);
        EXPECT_TRUE(log.Contains("negative")) << log.text();
    }
    EXPECT_EQ(DataResources::coin().value(), 150);
    EXPECT_EQ(watcher.seen, std::vector<int>{150});
    DataResources::coin().eventValueChanged.Remove(watcher.Handler());
}

TEST_F(Spending, NoCurrencyIsRefused) {
    Platform::LogCapture log;
    const auto unknown = static_cast<ResourceType>(7);
    EXPECT_FALSE(DataResources::Spend(unknown, 1));
    // A price of 0 is affordable on either real balance, so false here can only come from the
    // failed lookup.
    EXPECT_FALSE(DataResources::CanAfford(unknown, 0));
    DataResources::Earn(unknown, 1);
    EXPECT_TRUE(log.Contains("no currency")) << log.text();
}

TEST_F(Spending, ABalanceNearTheEndOfTheRangeStopsThereInsteadOfWrapping) {
    DataResources::coin() = INT_MAX - 5;
    // The true sum is 95 above INT_MAX, so the balance has to stop at the limit.
    DataResources::Earn(ResourceType::Coin, 100);
    EXPECT_EQ(DataResources::coin().value(), INT_MAX);
    // Spending the whole range at once also covers the largest possible price, and leaves exactly
    // 0.
    EXPECT_TRUE(DataResources::Spend(ResourceType::Coin, INT_MAX));
    EXPECT_EQ(DataResources::coin().value(), 0);
}

}  // namespace
}  // namespace Game
