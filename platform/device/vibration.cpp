/*
 * Records timed vibration requests and, once a haptic device is open, plays them as SDL rumble.
 * The methods share one state behind one mutex, which they also hold during their SDL calls, so
 * the device cannot be closed while another thread starts a rumble on it. Until OpenDevice
 * succeeds, Vibrate updates just the count and the last duration.
 */
#include "platform/device/vibration.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "platform/core/log.h"

namespace Platform {
namespace {

struct State {
    std::mutex mutex;
    bool enabled = true;
    float strength = 0.75f;
    int count = 0;
    int lastMs = 0;
    SDL_Haptic* haptic = nullptr;
    // Set when OpenDevice started SDL's haptic subsystem itself. If it was already running, it is
    // left running for whoever started it.
    bool subsystemOurs = false;
    std::string name;
};

// Built on first use, which C++ makes thread-safe. The mutex is not recursive, so a method holding
// it must not call another that locks it.
State& S() {
    static State s_state;
    return s_state;
}

}  // namespace

void Vibration::Vibrate(int milliseconds) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.enabled || milliseconds < 1) return;
    // Counted before playing, so a request whose rumble fails still counts.
    ++s.count;
    s.lastMs = milliseconds;
    if (s.haptic && SDL_HapticRumblePlay(s.haptic, s.strength, static_cast<Uint32>(milliseconds)) != 0)
        Log::Debug(std::string("vibration: rumble failed: ") + SDL_GetError());
}

void Vibration::Cancel() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.haptic) SDL_HapticRumbleStop(s.haptic);
}

bool Vibration::enabled() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.enabled;
}

void Vibration::setEnabled(bool on) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.enabled = on;
    // Vibrate refuses only new requests; a rumble already playing would otherwise run to its end.
    if (!on && s.haptic) SDL_HapticRumbleStop(s.haptic);
}

float Vibration::strength() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.strength;
}

void Vibration::setStrength(float value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.strength = std::clamp(value, 0.0f, 1.0f);
}

bool Vibration::OpenDevice() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.haptic) return true;
    if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Info(std::string("vibration: no haptic support (") + SDL_GetError() + "); requests are recorded only");
            return false;
        }
        s.subsystemOurs = true;
    }
    const int n = SDL_NumHaptics();
    for (int i = 0; i < n; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // SDL needs the rumble initialised before SDL_HapticRumblePlay. A device that fails either
        // test is closed and the next one tried.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            s.haptic = h;
            const char* name = SDL_HapticName(i);
            s.name = name ? name : "haptic device";
            Log::Info("vibration: using " + s.name);
            return true;
        }
        SDL_HapticClose(h);
    }
    Log::Info("vibration: no haptic device with rumble; requests are recorded only");
    if (s.subsystemOurs) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        s.subsystemOurs = false;
    }
    return false;
}

void Vibration::CloseDevice() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.haptic) {
        // The device is stopped and closed before the subsystem it belongs to is shut down.
        SDL_HapticRumbleStop(s.haptic);
        SDL_HapticClose(s.haptic);
        s.haptic = nullptr;
        s.name.clear();
    }
    if (s.subsystemOurs) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        s.subsystemOurs = false;
    }
}

bool Vibration::hasDevice() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.haptic != nullptr;
}

std::string Vibration::deviceName() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.name;
}

int Vibration::count() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.count;
}

int Vibration::lastDurationMs() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.lastMs;
}

void Vibration::ResetRecord() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.count = 0;
    s.lastMs = 0;
}

}  // namespace Platform
