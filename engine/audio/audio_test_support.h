#pragma once
// Test helpers of the audio tests: WAV bytes made in memory and a running engine on SDL's
// dummy audio driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace Engine::Testing {

// A 16-bit PCM WAV file of a soft sine tone (or 8-bit when bits is 8).
inline std::vector<uint8_t> MakeWav(double seconds, int rate = 44100, int channels = 1, int bits = 16,
                                    double hz = 440.0) {
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
    const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * bytesPerSample;
    // Written by index into a buffer of the final size (GCC 12 misreads growing pushes).
    std::vector<uint8_t> out(44 + dataBytes, 0);
    size_t at = 0;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i)); };
    auto u16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]); };
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(static_cast<uint32_t>(channels)); u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels) * bytesPerSample); u16(static_cast<uint32_t>(channels) * bytesPerSample);
    u16(static_cast<uint32_t>(bits));
    tag("data"); u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = 0.3 * std::sin(2 * M_PI * hz * i / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) out[at++] = static_cast<uint8_t>(128 + std::lround(v * 127));
            else u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
        }
    }
    return out;
}

// A loaded scene, a headless application and the device on the dummy driver, timed by the
// mixer (so the mixer's own end reports are what the tests see).
class AudioEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AudioDeviceOptions options;
        options.driver = "dummy";
        options.timing = AudioTiming::Mixer;
        if (AudioDevice::isOpen() && AudioDevice::engineClockTiming()) AudioDevice::Shutdown();
        ASSERT_TRUE(AudioDevice::Open(options));
    }
    void SetUp() override {
        Time::Reset();
        SceneManager::UnloadAll();
        SceneManager::ClearRegistry();
        SceneManager::Register("Main", 0, [](Scene&) {});
        SceneManager::LoadScene("Main");
        AudioListener::Reset();
        app = std::make_unique<Application>(std::make_unique<NullBackend>());
    }
    void TearDown() override {
        app.reset();
        SceneManager::UnloadAll();
    }
    Scene& scene() { return *SceneManager::ActiveScene(); }

    // Runs frames of `frameSeconds` (pausing a little each, so the mixer's thread moves on in
    // wall-clock time) until `done` answers true or `limitSeconds` of wall-clock time passed.
    bool PumpUntil(const std::function<bool()>& done, double limitSeconds = 3.0, double frameSeconds = 1.0 / 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            app->Frame(frameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return true;
    }
    void Frames(int n, double frameSeconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) app->Frame(frameSeconds);
    }

    std::unique_ptr<Application> app;
};

}  // namespace Engine::Testing
