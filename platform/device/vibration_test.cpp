/*
 * Checks the record that Vibration keeps of its requests, and its switch, strength limits and
 * device handling, without needing a motor. Vibration's state is static and outlives each test, so
 * the fixture restores the switch and clears the record before and after. Strength and the open
 * device are not restored there; a test that changes them must undo it itself.
 */
#include "platform/device/vibration.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Platform {
namespace {

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vibration::setEnabled(true);
        Vibration::ResetRecord();
    }
    void TearDown() override {
        Vibration::setEnabled(true);
        Vibration::ResetRecord();
    }
};

TEST_F(VibrationTest, WithoutADeviceRequestsAreRecordedWithTheirDuration) {
    ASSERT_FALSE(Vibration::hasDevice());
    EXPECT_EQ(Vibration::count(), 0);
    EXPECT_EQ(Vibration::lastDurationMs(), 0);

    Vibration::Vibrate(250);
    Vibration::Vibrate();
    Vibration::VibrateMedium();

    EXPECT_EQ(Vibration::count(), 3);
    // The last of the three requests sets the duration; the earlier 250 leaves no trace but in the
    // count.
    EXPECT_EQ(Vibration::lastDurationMs(), Vibration::MEDIUM_MS);
    EXPECT_LT(Vibration::SHORT_MS, Vibration::MEDIUM_MS);
}

TEST_F(VibrationTest, TheOffSwitchDropsRequestsAndTurningItBackOnAcceptsThemAgain) {
    Vibration::Vibrate(30);
    Vibration::setEnabled(false);
    Vibration::Vibrate(500);
    Vibration::VibrateMedium();
    EXPECT_FALSE(Vibration::enabled());
    EXPECT_EQ(Vibration::count(), 1);
    // Still 30: a refused request changes neither the count nor the duration.
    EXPECT_EQ(Vibration::lastDurationMs(), 30);

    Vibration::setEnabled(true);
    Vibration::Vibrate(70);
    EXPECT_EQ(Vibration::count(), 2);
    EXPECT_EQ(Vibration::lastDurationMs(), 70);
}

TEST_F(VibrationTest, DurationsBelowOneMillisecondAreIgnored) {
    for (int ms : {0, -5}) Vibration::Vibrate(ms);
    EXPECT_EQ(Vibration::count(), 0);
}

TEST_F(VibrationTest, StrengthIsClampedToTheUnitRange) {
    struct Case { float set, expect; };
    for (Case c : {Case{-1.0f, 0.0f}, Case{0.4f, 0.4f}, Case{3.0f, 1.0f}}) {
        Vibration::setStrength(c.set);
        EXPECT_FLOAT_EQ(Vibration::strength(), c.expect) << c.set;
    }
    // Puts the default back for the tests that follow.
    Vibration::setStrength(0.75f);
}

TEST_F(VibrationTest, RequestsFromSeveralThreadsAreAllCounted) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) Vibration::Vibrate(10);
        });
    for (auto& t : threads) t.join();
    // 4 threads with 250 requests each; an unguarded increment could lose some and end below 1000.
    EXPECT_EQ(Vibration::count(), 1000);
}

TEST_F(VibrationTest, OpeningTheDeviceWithoutHardwareKeepsRecording) {
    // Build machines have no rumble motor; either way requests stay recorded.
    const bool opened = Vibration::OpenDevice();
    // Compares the two answers instead of expecting false, so the test also holds where a motor
    // exists.
    EXPECT_EQ(opened, Vibration::hasDevice());
    Vibration::Vibrate(20);
    EXPECT_EQ(Vibration::count(), 1);
    Vibration::CloseDevice();
    EXPECT_FALSE(Vibration::hasDevice());
    EXPECT_EQ(Vibration::deviceName(), "");
}

}  // namespace
}  // namespace Platform
