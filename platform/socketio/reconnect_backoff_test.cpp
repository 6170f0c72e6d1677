#include "platform/socketio/reconnect_backoff.h"

#include <gtest/gtest.h>

namespace Platform::SocketIo {
namespace {

TEST(ReconnectBackoff, DoublesFromTheFirstDelayUpToTheCapWithinTheJitter) {
    ReconnectBackoff steady(1.0, 5.0, 0.0);
    const double expected[] = {1, 2, 4, 5, 5, 5};
    for (double e : expected) EXPECT_DOUBLE_EQ(steady.Next(0.9), e);
    EXPECT_EQ(steady.attempts(), 6);
    steady.Reset();
    EXPECT_DOUBLE_EQ(steady.Next(0.3), 1.0);

    ReconnectBackoff jittered(1.0, 5.0, 0.5);
    EXPECT_DOUBLE_EQ(jittered.Next(0.0), 0.5);    // lowest draw: half the base
    EXPECT_DOUBLE_EQ(jittered.Next(0.999999), 2.0 * (1 + 0.5 * (2 * 0.999999 - 1)));
    EXPECT_DOUBLE_EQ(jittered.Next(0.5), 4.0);    // middle draw: the base itself
    EXPECT_DOUBLE_EQ(jittered.Next(1.0), 5.0);    // never above the cap
    for (int i = 0; i < 100; ++i) EXPECT_LE(jittered.Next(0.99), 5.0);   // a long outage does not overflow
}

}  // namespace
}  // namespace Platform::SocketIo
