#pragma once
// A small offline synthesiser for the game's sounds: oscillators, envelopes, filters, a few
// instruments and effects, rendering into float buffers at 44.1 kHz (-1..1 full scale).
// Deterministic: noise comes from seeded generators, so every build writes the same files.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Sfx {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;

inline size_t Frames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(seconds * RATE + 0.5); }
// Raised-cosine rise from 0 at t = 0 to 1 at t = seconds (0 before, 1 after).
double Rise(double t, double seconds);
double MidiToHz(double midi);
// "C4" = 60, "A4" = 69, "F#5", "Bb3"; -1 for text that is not a note name.
int NoteNumber(std::string_view name);

// A white-noise source (xorshift), -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next();
private:
    uint32_t _state;
};

// Topology-preserving state-variable filter (stable under fast cutoff changes).
class Svf {
public:
    struct Out { float low, band, high; };
    Out Process(float in, double cutoffHz, double q);
private:
    double _ic1 = 0, _ic2 = 0;
};

// One-pole smoothing low-pass.
class OnePole {
public:
    float Low(float in, double cutoffHz);
private:
    double _z = 0;
};

// Band-limited (polyBLEP) saw and pulse, and plain sine and triangle, advancing a phase 0..1.
class Osc {
public:
    float Sine(double hz);
    float Triangle(double hz);
    float Saw(double hz);
    float Pulse(double hz, double width);
    double phase() const { return _phase; }
private:
    void Advance(double hz);
    double _phase = 0;
};

// Attack, decay, sustain, release (seconds / level); Level(t) for a note held `held` seconds.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    double Level(double t, double held) const;
};

// A mono voice to be placed into a mix.
using Voice = std::vector<float>;

// ---- instruments (each answers its whole sound, tail included) ----
Voice Marimba(double hz, double seconds, double brightness = 1.0);
Voice Glock(double hz, double ring = 0.9);
Voice SoftLead(double hz, double seconds);
Voice PulsePluck(double hz, double seconds, double width = 0.3);
Voice Bass(double hz, double seconds);
Voice ArpPluck(double hz, double seconds);
Voice Pad(const std::vector<double>& hz, double seconds);
Voice Kick(double level = 1.0);
Voice Snare(uint32_t seed);
Voice Hat(uint32_t seed, bool open);
Voice Shaker(uint32_t seed);

// A stereo mix of a fixed length; voices that run past the end are cut.
class Mix {
public:
    explicit Mix(double seconds) : left(Frames(seconds), 0.0f), right(Frames(seconds), 0.0f) {}
    explicit Mix(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t frames() const { return left.size(); }
    // Adds `voice` at `seconds`, scaled by `gain`, panned -1 (left) .. 1 (right), equal power.
    void Add(double seconds, const Voice& voice, float gain, float pan = 0);
    void AddAtFrame(size_t frame, const Voice& voice, float gain, float pan = 0);
    // Everything else in `other` added sample by sample (lengths may differ).
    void AddMix(const Mix& other, float gain);

    // ---- effects on the whole mix ----
    void Echo(double delaySeconds, float feedback, float wet);   // ping-pong
    void Reverb(float wet, float roomSize = 0.78f, float damping = 0.4f);
    void LowPass(double cutoffHz);
    void HighPass(double cutoffHz);   // removes rumble and DC

    float Peak() const;
    void Scale(float factor);
    // Scales so the highest sample magnitude is `dbfs` (e.g. -3).
    void NormalizeTo(double dbfs);
    // Raised-cosine fades at both ends.
    void FadeEdges(double inSeconds, double outSeconds);
    // Keeps frames [from, from + count).
    void Crop(size_t from, size_t count);
    // Rotates a periodic loop so it starts at the quietest sample of its first `window` seconds
    // (a zero crossing), keeping the loop seamless.
    void RotateToQuietStart(double windowSeconds);

    std::vector<float> left, right;
};

}  // namespace Sfx
