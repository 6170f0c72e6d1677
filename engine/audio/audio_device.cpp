#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"

namespace Engine {
namespace {

struct Owner {
    bool leased = false;
    uint32_t generation = 0;
    std::function<void()> onFinished;
};

// Read by the mixer's audio thread in the finished callback, so atomics; everything else here
// belongs to the main thread.
std::array<std::atomic<uint32_t>, AudioDevice::MAX_MIX_CHANNELS> s_generations{};
std::array<Owner, AudioDevice::MAX_MIX_CHANNELS> s_owners;

bool s_open = false;
bool s_attempted = false;
bool s_atexitRegistered = false;
bool s_warnedFull = false;
bool s_engineClock = false;
int s_mixChannels = 0;
int s_frequency = 0;
int s_outputChannels = 0;
std::string s_driver;

void Deliver(int channel, uint32_t generation) {
    Owner& owner = s_owners[static_cast<size_t>(channel)];
    if (!owner.leased || owner.generation != generation) return;
    std::function<void()> callback = std::move(owner.onFinished);
    owner.onFinished = {};
    owner.leased = false;
    if (callback) callback();
}

// Runs on the audio thread (natural end) or inside Mix_HaltChannel on the main thread.
void OnChannelFinished(int channel) {
    if (channel < 0 || channel >= AudioDevice::MAX_MIX_CHANNELS) return;
    const uint32_t generation = s_generations[static_cast<size_t>(channel)].load(std::memory_order_acquire);
    Platform::MainThreadQueue::Main().Post([channel, generation] { Deliver(channel, generation); });
}

bool TryOpen(const std::string& driver, const AudioDeviceOptions& options, std::string& error) {
    if (driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    else SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.outputChannels, options.bufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

bool AudioDevice::Open(const AudioDeviceOptions& options) {
    if (s_attempted) return s_open;
    s_attempted = true;
    // The queue must outlive the audio thread: construct it before registering Shutdown with
    // atexit, so it is destroyed after Shutdown has joined that thread.
    Platform::MainThreadQueue::Main();
    AudioClips::count();   // the clip cache, which Shutdown clears, likewise

    const Application* app = Application::Current();
    const bool headless = app && app->headless();
    std::string driver = options.driver;
    if (driver.empty() && headless) driver = "dummy";
    s_engineClock = options.timing == AudioTiming::EngineClock || (options.timing == AudioTiming::Auto && headless);

    std::string error;
    bool ok = TryOpen(driver, options, error);
    if (!ok && driver != "dummy") {
        Platform::Log::Warning("audio: cannot open the sound device (" + error + "); sounds play silently");
        ok = TryOpen("dummy", options, error);
    }
    if (!ok) {
        Platform::Log::Error("audio: no sound output at all (" + error + "); sounds play silently");
        return false;
    }

    // OGG support is optional: WAV always works.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Platform::Log::Debug(std::string("audio: no OGG decoder (") + Mix_GetError() + ")");

    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    s_frequency = frequency;
    s_outputChannels = channels;
    const char* name = SDL_GetCurrentAudioDriver();
    s_driver = name ? name : "";
    s_mixChannels = Mix_AllocateChannels(std::clamp(options.mixChannels, 1, MAX_MIX_CHANNELS));
    s_warnedFull = false;
    Mix_ChannelFinished(&OnChannelFinished);
    s_open = true;
    if (!s_atexitRegistered) {
        s_atexitRegistered = true;
        std::atexit([] { AudioDevice::Shutdown(); });
    }
    Platform::Log::Debug("audio: " + s_driver + " driver, " + std::to_string(s_frequency) + " Hz, " +
                         std::to_string(s_outputChannels) + " channels");
    return true;
}

void AudioDevice::Shutdown() {
    if (s_open) {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        AudioClips::Clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    for (Owner& o : s_owners) {
        o.leased = false;
        o.onFinished = {};
    }
    s_open = false;
    s_attempted = false;
    s_mixChannels = 0;
    s_frequency = 0;
    s_outputChannels = 0;
    s_driver.clear();
}

bool AudioDevice::isOpen() { return s_open; }
bool AudioDevice::attempted() { return s_attempted; }
std::string AudioDevice::driverName() { return s_driver; }
bool AudioDevice::isDummy() { return s_open && s_driver == "dummy"; }
bool AudioDevice::engineClockTiming() { return s_engineClock; }
int AudioDevice::frequency() { return s_frequency; }
int AudioDevice::outputChannels() { return s_outputChannels; }
int AudioDevice::mixChannelCount() { return s_mixChannels; }

int AudioDevice::leasedChannelCount() {
    return static_cast<int>(std::count_if(s_owners.begin(), s_owners.end(), [](const Owner& o) { return o.leased; }));
}

AudioChannelLease AudioDevice::Lease(std::function<void()> onFinished) {
    if (!s_open) return {};
    int channel = -1;
    for (int c = 0; c < s_mixChannels; ++c) {
        if (!s_owners[static_cast<size_t>(c)].leased && !Mix_Playing(c)) {
            channel = c;
            break;
        }
    }
    if (channel < 0 && s_mixChannels < MAX_MIX_CHANNELS) {
        channel = s_mixChannels;
        s_mixChannels = Mix_AllocateChannels(std::min(MAX_MIX_CHANNELS, s_mixChannels * 2));
        if (channel >= s_mixChannels) channel = -1;
    }
    if (channel < 0) {
        if (!s_warnedFull) {
            s_warnedFull = true;
            Platform::Log::Warning("audio: all " + std::to_string(s_mixChannels) +
                                   " mixer channels are busy; further sounds are dropped until one is free");
        }
        return {};
    }
    Owner& owner = s_owners[static_cast<size_t>(channel)];
    owner.leased = true;
    owner.generation += 1;
    owner.onFinished = std::move(onFinished);
    s_generations[static_cast<size_t>(channel)].store(owner.generation, std::memory_order_release);
    return {channel, owner.generation};
}

bool AudioDevice::IsCurrent(const AudioChannelLease& lease) {
    if (!s_open || lease.channel < 0 || lease.channel >= MAX_MIX_CHANNELS) return false;
    const Owner& owner = s_owners[static_cast<size_t>(lease.channel)];
    return owner.leased && owner.generation == lease.generation;
}

void AudioDevice::Release(const AudioChannelLease& lease) {
    if (!IsCurrent(lease)) return;
    Owner& owner = s_owners[static_cast<size_t>(lease.channel)];
    owner.leased = false;
    owner.onFinished = {};
    // Halting reports the channel as finished; that report finds no lease and is dropped.
    Mix_HaltChannel(lease.channel);
}

bool AudioDevice::Play(const AudioChannelLease& lease, const AudioClip& clip, bool loop) {
    if (!IsCurrent(lease) || !clip.playable()) return false;
    if (Mix_PlayChannel(lease.channel, clip.chunk(), loop ? -1 : 0) < 0) {
        Platform::Log::Warning("audio: cannot play " + clip.name() + " (" + Mix_GetError() + ")");
        return false;
    }
    return true;
}

void AudioDevice::SetGain(const AudioChannelLease& lease, float gain) {
    if (!IsCurrent(lease)) return;
    const int level = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_Volume(lease.channel, level);
}

void AudioDevice::SetPaused(const AudioChannelLease& lease, bool paused) {
    if (!IsCurrent(lease)) return;
    if (paused) Mix_Pause(lease.channel);
    else Mix_Resume(lease.channel);
}

}  // namespace Engine
