/*
 * Sums the playing channels into a 32-bit buffer, pass by pass, then scales and clamps the sums to
 * 16 bits. Start points a channel at borrowed samples and Mix moves its cursor along. A sound that
 * runs out goes through End, which leaves a flag and tag for TakeEnded and raises a counter; Halt
 * does neither. Until Configure sizes the buffer, Mix writes silence.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <limits>

namespace Engine {

void AudioMixer::Configure(int outputChannels, int framesPerPass) {
    HaltAll();
    _outputChannels = std::max(1, outputChannels);
    _sum.assign(static_cast<size_t>(std::max(1, framesPerPass)) * static_cast<size_t>(_outputChannels), 0);
}

void AudioMixer::Start(int channel, std::span<const int16_t> samples, bool loop, uint32_t tag) {
    if (!Valid(channel)) return;
    Channel& c = _channels[channel];
    const size_t frameSamples = static_cast<size_t>(_outputChannels);
    c.data = samples.data();
    // With two output channels, 7 samples are cut to 6; a leftover half frame would swap left and
    // right after each loop wrap.
    c.size = samples.size() / frameSamples * frameSamples;   // whole frames only
    c.at = 0;
    c.tag = tag;
    c.loop = loop;
    c.paused = false;
    c.ended = false;
    // An empty clip must not count as playing: looped, it would keep Mix in its inner loop without
    // writing a sample.
    c.playing = c.size > 0;
}

// Leaves the ended flag alone, so an end from before the halt can still be taken.
void AudioMixer::Halt(int channel) {
    if (!Valid(channel)) return;
    Channel& c = _channels[channel];
    c.playing = false;
    c.paused = false;
    c.data = nullptr;
    c.size = c.at = 0;
}

void AudioMixer::HaltAll() {
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        Halt(i);
        _channels[i].ended = false;
    }
}

void AudioMixer::End(Channel& c) {
    c.playing = false;
    c.paused = false;
    c.data = nullptr;
    c.size = c.at = 0;
    c.ended = true;
    c.endedTag = c.tag;
    // Raised after flag and tag are set; the release pairs with the acquire in endCount().
    _endCount.fetch_add(1, std::memory_order_release);
}

int AudioMixer::EndSamples(const int16_t* samples) {
    if (!samples) return 0;
    int ended = 0;
    for (Channel& c : _channels) {
        // Matches on the start address of the clip, wherever the cursor is.
        if (c.playing && c.data == samples) {
            End(c);
            ++ended;
        }
    }
    return ended;
}

void AudioMixer::SetVolume(int channel, int volume) {
    if (Valid(channel)) _channels[channel].volume = std::clamp(volume, 0, MAX_VOLUME);
}

int AudioMixer::volume(int channel) const { return Valid(channel) ? _channels[channel].volume : 0; }

void AudioMixer::SetPaused(int channel, bool paused) {
    if (Valid(channel) && _channels[channel].playing) _channels[channel].paused = paused;
}

bool AudioMixer::busy(int channel) const { return Valid(channel) && _channels[channel].playing; }
bool AudioMixer::paused(int channel) const { return busy(channel) && _channels[channel].paused; }

int64_t AudioMixer::position(int channel) const {
    if (!busy(channel)) return 0;
    return static_cast<int64_t>(_channels[channel].at / static_cast<size_t>(_outputChannels));
}

bool AudioMixer::TakeEnded(int channel, uint32_t& tag) {
    if (!Valid(channel) || !_channels[channel].ended) return false;
    _channels[channel].ended = false;
    tag = _channels[channel].endedTag;
    return true;
}

void AudioMixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    const size_t total = static_cast<size_t>(frames) * static_cast<size_t>(_outputChannels);
    if (_sum.empty()) {   // not configured yet: silence
        std::fill(out, out + total, int16_t{0});
        return;
    }
    const size_t pass = _sum.size();
    // With a buffer of 4 samples and 11 wanted, the passes take 4, 4 and 3.
    for (size_t done = 0; done < total; done += pass) {
        const size_t n = std::min(pass, total - done);
        std::fill(_sum.begin(), _sum.begin() + static_cast<std::ptrdiff_t>(n), 0);
        for (Channel& c : _channels) {
            if (!c.playing || c.paused) continue;
            const int32_t volume = c.volume;
            size_t written = 0;
            // Goes round again when a loop wraps inside the pass: a 3-sample clip in a pass of 4
            // takes 3, then 1.
            while (written < n) {
                const size_t take = std::min(n - written, c.size - c.at);
                const int16_t* from = c.data + c.at;
                int32_t* to = _sum.data() + written;
                for (size_t i = 0; i < take; ++i) to[i] += static_cast<int32_t>(from[i]) * volume;
                written += take;
                c.at += take;
                if (c.at < c.size) continue;
                if (c.loop) {
                    c.at = 0;
                } else {
                    // End has cleared the samples, so leave; the rest of the pass keeps what other
                    // channels added.
                    End(c);
                    break;
                }
            }
        }
        // Full level is MAX_VOLUME (2^7); 256 channels at full level fit in 32 bits.
        constexpr int32_t LO = std::numeric_limits<int16_t>::min(), HI = std::numeric_limits<int16_t>::max();
        int16_t* to = out + done;
        for (size_t i = 0; i < n; ++i) to[i] = static_cast<int16_t>(std::clamp(_sum[i] / MAX_VOLUME, LO, HI));
    }
}

}  // namespace Engine
