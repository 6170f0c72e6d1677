/*
 * Checks who is called by a dispatch as subscriptions are reset, moved, added or left behind by
 * their list. Each test records calls in locals that its callbacks capture by reference.
 */
#include "platform/locale/listener_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Platform {
namespace {

TEST(ListenerList, CallsInOrderUntilTheSubscriptionIsReset) {
    ListenerList<int> list;
    std::vector<std::string> calls;
    Subscription a = list.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription b = list.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    list.Invoke(1);
    a.Reset();
    list.Invoke(2);
    { Subscription moved = std::move(b); }   // destroying the moved-to object unsubscribes
    list.Invoke(3);
    // `a` hears only the first dispatch, `b` the first two, and the third reaches nobody.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(list.Count(), 0u);
}

TEST(ListenerList, ACallbackRemovedDuringADispatchIsNotCalledByIt) {
    ListenerList<> list;
    int secondCalls = 0, addedCalls = 0;
    Subscription second, added;
    Subscription first = list.Add([&] {
        second.Reset();
        // `first` runs in both dispatches. Without this guard the second run would replace
        // `added`, unsubscribing the old callback before its turn, and addedCalls would stay 0.
        if (!added) added = list.Add([&] { ++addedCalls; });
    });
    second = list.Add([&] { ++secondCalls; });
    list.Invoke();   // `second` is gone before its turn; `added` waits for the next dispatch
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(addedCalls, 0);
    list.Invoke();
    EXPECT_EQ(addedCalls, 1);
}

TEST(ListenerList, ASubscriptionMayOutliveItsList) {
    Subscription sub;
    {
        ListenerList<> list;
        sub = list.Add([] {});
    }
    // The subscription holds only weak pointers to the list's state, so Reset finds them expired
    // and does nothing but empty itself.
    sub.Reset();   // no crash: the list is gone
    EXPECT_FALSE(sub);
}

}  // namespace
}  // namespace Platform
