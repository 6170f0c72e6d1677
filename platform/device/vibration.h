#pragma once
// The device's vibration motor.
//
//  [x] timed vibrations with an on/off switch (the player's setting)
//  [x] SDL haptic rumble when a device has one (OpenDevice; phones through SDL's ports)
//  [x] every accepted request recorded (count, last duration), so tests and the automation
//      driver can check vibrations on machines without a motor
//  [ ] patterns and amplitude curves (not needed by the game)
//
// While the switch is off, requests do nothing and are not recorded. Without an opened
// haptic device an accepted request is recorded only. Any thread; calls are serialised.
#include <string>

namespace Platform {

class Vibration {
public:
    static constexpr int SHORT_MS = 40;     // the short pulse of Vibrate()
    static constexpr int MEDIUM_MS = 100;   // the medium pulse of VibrateMedium()

    // Vibrates for `milliseconds` (values below 1 are ignored) when the switch is on; a new
    // request replaces a running one.
    static void Vibrate(int milliseconds);
    static void Vibrate() { Vibrate(SHORT_MS); }
    static void VibrateMedium() { Vibrate(MEDIUM_MS); }
    // Stops a running vibration.
    static void Cancel();

    // The on/off switch (default on).
    static bool enabled();
    static void setEnabled(bool on);
    // Rumble strength 0..1 for the haptic device (default 0.75).
    static float strength();
    static void setStrength(float value);

    // Looks for a haptic device with rumble support (initialises SDL's haptic subsystem) and
    // uses the first one found. Answers whether one is in use. Headless runs do not call it.
    static bool OpenDevice();
    // Releases the device (and SDL's haptic subsystem, when OpenDevice initialised it).
    static void CloseDevice();
    static bool hasDevice();
    static std::string deviceName();   // empty without a device

    // Accepted requests since the start or the last ResetRecord.
    static int count();
    static int lastDurationMs();        // 0 before the first one
    static void ResetRecord();
};

}  // namespace Platform
