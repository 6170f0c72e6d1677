#pragma once
// The sample mixer behind AudioDevice: MAX_CHANNELS channels, each playing one clip's samples
// (16-bit signed, interleaved, already in the output's rate and channel count) at its own
// level, summed into the output buffer with saturation.
//
// Not locked by itself: AudioDevice calls everything but Mix() with SDL's audio lock held,
// and SDL holds that lock around the callback that calls Mix(). Mix() neither allocates nor
// logs (it runs on the audio thread); Configure() allocates and must run before the audio
// thread starts. The samples a channel plays are borrowed: the caller keeps them alive until
// the channel is halted (or has ended).
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class AudioMixer {
public:
    static constexpr int MAX_CHANNELS = 256;
    static constexpr int MAX_VOLUME = 128;   // a channel's full level

    // Output layout and the largest Mix() call mixed in one pass (longer calls are split).
    // Halts every channel.
    void Configure(int outputChannels, int framesPerPass);
    int outputChannels() const { return _outputChannels; }

    // Starts `samples` (a whole number of output frames; nothing happens when empty) on the
    // channel from the beginning, replacing what it played and clearing an unread end. `tag`
    // comes back with the end of this sound (see TakeEnded). The channel keeps its level and
    // is not paused.
    void Start(int channel, std::span<const int16_t> samples, bool loop, uint32_t tag);
    // Stops the channel without an end report.
    void Halt(int channel);
    // Stops every channel playing these samples, as if they had ended (an end report each);
    // answers how many there were.
    int EndSamples(const int16_t* samples);
    void HaltAll();
    void SetVolume(int channel, int volume);   // clamped to 0..MAX_VOLUME
    int volume(int channel) const;
    void SetPaused(int channel, bool paused);
    // Holds a sound (playing or paused).
    bool busy(int channel) const;
    bool paused(int channel) const;
    int64_t position(int channel) const;   // frames into the current sound

    // Answers whether a sound on the channel ended by itself (a non-looping sound played to
    // its end, or EndSamples) since the last call, with the tag it was started with; the
    // report is consumed.
    bool TakeEnded(int channel, uint32_t& tag);
    // Counts ends (wraps around; read without the lock, so a poll can skip locking when it
    // has not changed).
    uint32_t endCount() const { return _endCount.load(std::memory_order_acquire); }

    // Fills `frames` output frames: the sum of every playing channel at its level, saturated
    // to 16 bits; silence when nothing plays. Audio thread.
    void Mix(int16_t* out, int frames);

private:
    struct Channel {
        const int16_t* data = nullptr;
        size_t size = 0;       // samples (frames x output channels)
        size_t at = 0;         // next sample
        int volume = MAX_VOLUME;
        uint32_t tag = 0;
        uint32_t endedTag = 0;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        bool ended = false;
    };

    static bool Valid(int channel) { return channel >= 0 && channel < MAX_CHANNELS; }
    void End(Channel& c);

    Channel _channels[MAX_CHANNELS];
    std::vector<int32_t> _sum;   // one pass of summed samples
    int _outputChannels = 2;
    std::atomic<uint32_t> _endCount{0};
};

}  // namespace Engine
