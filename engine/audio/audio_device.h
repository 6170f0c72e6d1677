#pragma once
// The sound output: an SDL audio device, opened once per process, and the mixer channels that
// feed it (AudioMixer, run by the device's callback on SDL's audio thread).
//
// Open() picks the driver: the one named in the options, else SDL's "dummy" driver when the
// running application is headless (a headless run never needs a sound card), else SDL's
// default (the environment variable SDL_AUDIODRIVER is honoured by SDL). When that fails the
// device is opened on the dummy driver instead, with one warning line, so clips still load and
// play with their real lengths, silently. Only when even that fails does the device stay
// closed (one error line); sources then play "silently" on the engine's real time.
// Everything that plays sound calls EnsureOpen() first, so the application need not.
//
// Channels: each playing AudioSource holds one mixer channel, leased from here. The mixer
// notes a channel whose sound ended by itself on its audio thread; while any channel is
// leased a poll task stays posted on Platform::MainThreadQueue::Main(), and when the frame
// loop drains the queue it delivers those ends to the lease holders on the main thread. A
// report for a lease that was already given back (the source stopped, or the channel was
// leased again meanwhile) is dropped; a halted channel reports nothing.
//
// Main thread only, except for the mixer's own audio thread inside this module.
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

class AudioClip;

// What times a playing source: its mixer channel (wall-clock time; the end is reported by the
// mixer) or the engine's real time (Time::unscaledTime; the source ends itself, so headless
// runs on a virtual clock repeat exactly). Auto: the engine's clock when the running
// application is headless, else the mixer.
enum class AudioTiming { Auto, Mixer, EngineClock };

struct AudioDeviceOptions {
    std::string driver;           // SDL driver name; empty: see Open()
    AudioTiming timing = AudioTiming::Auto;
    int frequency = 44100;        // output sample rate (Hz)
    int outputChannels = 2;       // 1 mono, 2 stereo
    int bufferFrames = 1024;      // frames per mixing buffer
    int mixChannels = 32;         // initial mixer channels (more are added on demand)
};

// A mixer channel held by one player; generation tells leases of the same channel apart.
struct AudioChannelLease {
    int channel = -1;
    uint32_t generation = 0;
    explicit operator bool() const { return channel >= 0; }
};

class AudioDevice {
public:
    static constexpr int MAX_MIX_CHANNELS = 256;

    // Opens the device; a second call does nothing and answers the state. Answers isOpen().
    static bool Open(const AudioDeviceOptions& options = {});
    static bool EnsureOpen() { return isOpen() || attempted() ? isOpen() : Open(); }
    // Halts every channel and closes the device (registered with atexit on the first open;
    // tests and the application's shut-down may call it earlier). A later Open starts afresh.
    static void Shutdown();

    static bool isOpen();
    static bool attempted();          // Open ran (successfully or not) since the last Shutdown
    static std::string driverName();  // the SDL driver in use; empty while closed
    static bool isDummy();            // open on the silent "dummy" driver
    static bool engineClockTiming();  // sources are timed by the engine's real time
    static int frequency();           // 0 while closed
    static int outputChannels();      // 0 while closed
    static int mixChannelCount();     // allocated mixer channels
    static int leasedChannelCount();

    // Engine internals (AudioSource). Leases a free channel and keeps `onFinished`, which runs
    // on the main thread when the mixer reports that channel's sound ended by itself. An empty
    // lease when the device is closed or all MAX_MIX_CHANNELS channels are leased (logged).
    static AudioChannelLease Lease(std::function<void()> onFinished);
    // Halts the channel and gives the lease back; `onFinished` will not run. Stale leases
    // are ignored.
    static void Release(const AudioChannelLease& lease);
    static bool IsCurrent(const AudioChannelLease& lease);
    // Starts `clip` on the lease's channel from its beginning; false (logged) when the mixer
    // refuses or the clip has no samples.
    static bool Play(const AudioChannelLease& lease, const AudioClip& clip, bool loop);
    // Channel level, `gain` 0..1 (the mixer has 129 steps).
    static void SetGain(const AudioChannelLease& lease, float gain);
    static void SetPaused(const AudioChannelLease& lease, bool paused);
    // Called as `clip` is destroyed: channels still playing its samples stop and report
    // their end to their holders.
    static void EndClip(const AudioClip& clip);
};

}  // namespace Engine
