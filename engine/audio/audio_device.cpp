#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/application.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"

namespace Engine {
namespace {

static_assert(AudioDevice::MAX_MIX_CHANNELS <= AudioMixer::MAX_CHANNELS);

struct Owner {
    bool leased = false;
    uint32_t generation = 0;
    std::function<void()> onFinished;
};

// The mixer is shared with the audio thread: touched only under MixerLock while the device is
// open. Everything else here belongs to the main thread.
AudioMixer s_mixer;
SDL_AudioDeviceID s_device = 0;
std::array<Owner, AudioDevice::MAX_MIX_CHANNELS> s_owners;

bool s_open = false;
bool s_attempted = false;
bool s_atexitRegistered = false;
bool s_warnedFull = false;
bool s_engineClock = false;
bool s_pollPosted = false;
uint32_t s_seenEnds = 0;
int s_mixChannels = 0;
int s_frequency = 0;
int s_outputChannels = 0;
std::string s_driver;

// SDL's lock of the device, which SDL also holds around every callback.
class MixerLock {
public:
    MixerLock() : _device(s_device) {
        if (_device) SDL_LockAudioDevice(_device);
    }
    ~MixerLock() {
        if (_device) SDL_UnlockAudioDevice(_device);
    }
    MixerLock(const MixerLock&) = delete;
    MixerLock& operator=(const MixerLock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

// SDL's audio thread, with the device's lock held: no allocation, no logging.
void SDLCALL MixCallback(void*, Uint8* stream, int length) {
    const int frameBytes = static_cast<int>(sizeof(int16_t)) * s_mixer.outputChannels();
    const int frames = length / frameBytes;
    s_mixer.Mix(reinterpret_cast<int16_t*>(stream), frames);
    const int mixed = frames * frameBytes;
    if (mixed < length) std::memset(stream + mixed, 0, static_cast<size_t>(length - mixed));
}

void Deliver(int channel, uint32_t generation) {
    Owner& owner = s_owners[static_cast<size_t>(channel)];
    if (!owner.leased || owner.generation != generation) return;
    std::function<void()> callback = std::move(owner.onFinished);
    owner.onFinished = {};
    owner.leased = false;
    if (callback) callback();
}

void Poll();

// Keeps one poll task on the main-thread queue (tasks posted while it drains run next drain,
// so the poll runs once a frame).
void PostPoll() {
    if (s_pollPosted) return;
    s_pollPosted = true;
    Platform::MainThreadQueue::Main().Post(&Poll);
}

// Delivers the ends the mixer noted since the last poll; stays posted while channels are leased.
void Poll() {
    s_pollPosted = false;
    if (!s_open) return;
    if (const uint32_t ends = s_mixer.endCount(); ends != s_seenEnds) {
        s_seenEnds = ends;
        std::array<std::pair<int, uint32_t>, AudioDevice::MAX_MIX_CHANNELS> ended;
        int count = 0;
        {
            MixerLock lock;
            uint32_t tag = 0;
            for (int c = 0; c < s_mixChannels; ++c)
                if (s_mixer.TakeEnded(c, tag)) ended[static_cast<size_t>(count++)] = {c, tag};
        }
        // Outside the lock: a holder may play again from its callback.
        for (int i = 0; i < count; ++i) {
            const auto& [channel, generation] = ended[static_cast<size_t>(i)];
            Deliver(channel, generation);
        }
    }
    if (AudioDevice::leasedChannelCount() > 0) PostPoll();
}

bool TryOpen(const std::string& driver, const AudioDeviceOptions& options, std::string& error) {
    if (driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    else SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = options.frequency;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(std::clamp(options.outputChannels, 1, 8));
    want.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 64, 8192));
    want.callback = &MixCallback;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the hardware's format itself, so the mixer and the
    // clips keep exactly this layout. The device starts paused: the callback does not run yet.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s_mixer.Configure(have.channels, have.samples);
    s_device = device;
    s_frequency = have.freq;
    s_outputChannels = have.channels;
    SDL_PauseAudioDevice(device, 0);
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

    const char* name = SDL_GetCurrentAudioDriver();
    s_driver = name ? name : "";
    s_mixChannels = std::clamp(options.mixChannels, 1, MAX_MIX_CHANNELS);
    s_seenEnds = s_mixer.endCount();
    s_warnedFull = false;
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
        s_open = false;
        SDL_CloseAudioDevice(s_device);   // joins the audio thread
        s_device = 0;
        s_mixer.HaltAll();
        AudioClips::Clear();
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
        // A channel without a lease is silent: Release halts it, and a natural end gives the
        // lease back only once delivered.
        if (!s_owners[static_cast<size_t>(c)].leased) {
            channel = c;
            break;
        }
    }
    if (channel < 0 && s_mixChannels < MAX_MIX_CHANNELS) {
        channel = s_mixChannels;
        s_mixChannels = std::min(MAX_MIX_CHANNELS, s_mixChannels * 2);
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
    MixerLock lock;
    s_mixer.Halt(lease.channel);
}

bool AudioDevice::Play(const AudioChannelLease& lease, const AudioClip& clip, bool loop) {
    if (!IsCurrent(lease) || !clip.playable()) return false;
    if (clip.frequency() != s_frequency || clip.channels() != s_outputChannels) {
        Platform::Log::Warning("audio: cannot play " + clip.name() + " (decoded for another sound device)");
        return false;
    }
    {
        MixerLock lock;
        s_mixer.Start(lease.channel, clip.samples(), loop, lease.generation);
    }
    PostPoll();
    return true;
}

void AudioDevice::SetGain(const AudioChannelLease& lease, float gain) {
    if (!IsCurrent(lease)) return;
    const int level = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * AudioMixer::MAX_VOLUME));
    MixerLock lock;
    s_mixer.SetVolume(lease.channel, level);
}

void AudioDevice::SetPaused(const AudioChannelLease& lease, bool paused) {
    if (!IsCurrent(lease)) return;
    MixerLock lock;
    s_mixer.SetPaused(lease.channel, paused);
}

void AudioDevice::EndClip(const AudioClip& clip) {
    if (!s_open || clip.samples().empty()) return;
    int ended = 0;
    {
        MixerLock lock;
        ended = s_mixer.EndSamples(clip.samples().data());
    }
    if (ended > 0) PostPoll();
}

}  // namespace Engine
