/*
 * Computes sound sample by sample. The tonal and noise instruments step through time as frame
 * index over RATE, shape oscillator, sine-partial or noise output with filters and envelopes, and
 * hand back a mono Voice. Mix then pans voices into its left and right buffers, and its effects
 * rewrite those buffers in place, so the order of effect calls changes the result and levelling
 * belongs after anything that alters the peak. Oscillators, filters and noise sources carry state
 * from one call to the next, so each signal needs its own instance, called once per frame.
 */
#include "tools/sfxgen/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Sfx {
namespace {

// Correction that rounds a unit-phase waveform's jump over one step `dt` on either side of the
// wrap. It runs from -1 to 0 just after the wrap and from 0 to 1 just before it: with dt = 0.01, t
// = 0.005 gives -0.25 and t = 0.995 gives 0.25.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A bank of decaying sine partials: {ratio, amplitude, decay time constant}.
struct Partial { double ratio, amp, tau; };

// The decay times are in seconds and do not scale with pitch. The attack multiplies the finished
// sum, so all partials start together from zero.
Voice Partials(double hz, double seconds, const Partial* partials, size_t count, double attack) {
    Voice v(Frames(seconds), 0.0f);
    for (size_t p = 0; p < count; ++p) {
        const double f = hz * partials[p].ratio;
        // Drops the whole partial rather than attenuating it: Glock's 8.93 ratio vanishes above
        // roughly 1344 Hz, and a fundamental over 12 kHz leaves silence.
        if (f > 12000.0) continue;   // nothing shrill
        const double w = 2 * PI * f / RATE;
        for (size_t i = 0; i < v.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            v[i] += static_cast<float>(partials[p].amp * std::exp(-t / partials[p].tau) * std::sin(w * static_cast<double>(i)));
        }
    }
    for (size_t i = 0; i < v.size(); ++i) v[i] *= static_cast<float>(Rise(static_cast<double>(i) / RATE, attack));
    return v;
}

}  // namespace

double Rise(double t, double seconds) {
    // Tested first so that a zero-length rise gives 1 for any t and never reaches the division
    // below.
    if (seconds <= 0 || t >= seconds) return 1.0;
    if (t <= 0) return 0.0;
    return 0.5 - 0.5 * std::cos(PI * t / seconds);
}

// Twelve equal steps per octave around note 69 = 440 Hz, so 60 gives about 261.6 Hz; fractional
// notes work too.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Accepts a capital letter, at most one accidental and a non-negative octave. Accidentals may
// cross the octave: "Cb4" is 59 and "B#4" is 72.
int NoteNumber(std::string_view name) {
    if (name.size() < 2) return -1;
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = SEMITONES[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') { ++semitone; ++i; }
    else if (name[i] == 'b') { --semitone; ++i; }
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    // Octave 4 starts at 12 * 5 = 60; "Bb3" gives 48 + 11 - 1 = 58.
    return 12 * (octave + 1) + semitone;
}

// An all-zero state would stay zero through these shifts, which is why the constructor replaces
// seed 0 with 1.
float Noise::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(static_cast<double>(_state) / 2147483648.0 - 1.0);
}

// One step yields low, band and high outputs together. The two integrator states persist between
// calls, while the coefficients are recomputed each time, so cutoff and q may change per sample.
// At the cutoff, the band output has a gain of about q.
Svf::Out Svf::Process(float in, double cutoffHz, double q) {
    // Stays below half of RATE, where the tangent in the next step would blow up.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * RATE);
    const double g = std::tan(PI * fc / RATE);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - _ic2;
    const double v1 = a1 * _ic1 + a2 * v3;
    const double v2 = _ic2 + a2 * _ic1 + a3 * v3;
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k * v1 - v2)};
}

float OnePole::Low(float in, double cutoffHz) {
    // Fraction of the remaining distance covered per sample: 3200 Hz gives about 0.37.
    const double a = 1.0 - std::exp(-2 * PI * cutoffHz / RATE);
    _z += a * (in - _z);
    return static_cast<float>(_z);
}

void Osc::Advance(double hz) {
    _phase += hz / RATE;
    // Keeps only the fractional part, since the waveforms and PolyBlep expect a phase within one
    // cycle.
    _phase -= std::floor(_phase);
}

float Osc::Sine(double hz) {
    const float v = static_cast<float>(std::sin(2 * PI * _phase));
    Advance(hz);
    return v;
}

// Phase 0 gives -1, not 0, so a voice using this needs an envelope that starts from zero to avoid
// a click.
float Osc::Triangle(double hz) {
    const double v = _phase < 0.5 ? 4 * _phase - 1 : 3 - 4 * _phase;
    Advance(hz);
    return static_cast<float>(v);
}

float Osc::Saw(double hz) {
    const double dt = hz / RATE;
    // The saw falls from 1 to -1 at the wrap, so the correction is subtracted; Pulse adds it there
    // because its edge rises.
    const double v = 2 * _phase - 1 - PolyBlep(_phase, dt);
    Advance(hz);
    return static_cast<float>(v);
}

float Osc::Pulse(double hz, double width) {
    const double dt = hz / RATE;
    double v = _phase < width ? 1.0 : -1.0;
    v += PolyBlep(_phase, dt);
    // Moves the falling edge to phase 0 so the same correction fits: with width 0.3, phase 0.305
    // becomes 0.005.
    double shifted = _phase + 1.0 - width;
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    Advance(hz);
    return static_cast<float>(v);
}

// Zero attack, decay or release is fine, as the comparisons skip the matching division.
double Adsr::Level(double t, double held) const {
    auto sustained = [&](double at) {
        if (at < attack) return Rise(at, attack);
        if (at < attack + decay) return 1.0 - (1.0 - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < held) return sustained(t);
    const double r = t - held;
    if (r >= release) return 0.0;
    // Releases from the level reached at `held`, so a note let go during its attack does not jump.
    // With sustain 0.72, halfway through the release gives 0.36.
    return sustained(held) * (0.5 + 0.5 * std::cos(PI * r / release));
}

Voice Marimba(double hz, double seconds, double brightness) {
    const Partial p[] = {{1.0, 1.0, 0.42}, {3.93, 0.22 * brightness, 0.07}, {9.2, 0.05 * brightness, 0.022}};
    // The extra 0.9 s is 0.45 s of free ringing plus the 0.45 s fade below, which reaches zero as
    // the buffer ends.
    Voice v = Partials(hz, seconds + 0.9, p, 3, 0.0025);
    // A damped mallet: let the bar ring, but stop long notes gently after their length.
    const size_t stop = Frames(seconds + 0.45);
    for (size_t i = stop; i < v.size(); ++i) v[i] *= static_cast<float>(1.0 - Rise(static_cast<double>(i - stop) / RATE, 0.45));
    return v;
}

Voice Glock(double hz, double ring) {
    const Partial p[] = {{1.0, 1.0, ring}, {2.76, 0.32, ring * 0.28}, {5.40, 0.12, ring * 0.11}, {8.93, 0.05, ring * 0.05}};
    Voice v = Partials(hz, ring * 4.5, p, 4, 0.0015);
    // Fades over the last `ring` seconds; by then the fundamental has already decayed to about 3%.
    const size_t fade = Frames(ring * 3.5);
    for (size_t i = fade; i < v.size(); ++i) v[i] *= static_cast<float>(1.0 - Rise(static_cast<double>(i - fade) / RATE, ring));
    return v;
}

Voice SoftLead(double hz, double seconds) {
    const Adsr env{0.015, 0.12, 0.72, 0.14};
    Voice v(Frames(seconds + env.release), 0.0f);
    Osc tri, sine, lfo;
    OnePole lp;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Depth in semitones: none until 0.18 s, full at 0.43 s. The LFO runs from the start, so
        // its phase is already moving when the vibrato appears.
        const double vibrato = 0.12 * Rise(t - 0.18, 0.25) * lfo.Sine(5.4);
        const double f = hz * std::pow(2.0, vibrato / 12.0);
        const float raw = 0.8f * tri.Triangle(f) + 0.25f * sine.Sine(2 * f);
        v[i] = static_cast<float>(lp.Low(raw, 3200.0) * env.Level(t, seconds));
    }
    return v;
}

Voice PulsePluck(double hz, double seconds, double width) {
    const double tail = 0.08;
    Voice v(Frames(seconds + tail), 0.0f);
    Osc osc, sub;
    Svf filter;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The filter closes from 3900 Hz towards 700 Hz, passing about 1877 Hz at 0.09 s.
        const double cutoff = 700.0 + 3200.0 * std::exp(-t / 0.09);
        const float raw = 0.75f * osc.Pulse(hz, width) + 0.35f * sub.Sine(hz);
        const double amp = Rise(t, 0.003) * (0.35 + 0.65 * std::exp(-t / 0.16)) *
                           (t < seconds ? 1.0 : 0.5 + 0.5 * std::cos(PI * std::min(1.0, (t - seconds) / tail)));
        v[i] = static_cast<float>(filter.Process(raw, cutoff, 0.85).low * amp);
    }
    return v;
}

Voice Bass(double hz, double seconds) {
    const Adsr env{0.006, 0.25, 0.65, 0.06};
    Voice v(Frames(seconds + env.release), 0.0f);
    Osc fundamental, second, tri;
    OnePole lp;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The weights add up to 1.4, so a voice may exceed full scale; levels are settled in the
        // mix.
        const float raw = fundamental.Sine(hz) + 0.22f * second.Sine(2 * hz) + 0.18f * tri.Triangle(hz);
        v[i] = static_cast<float>(lp.Low(raw, 1400.0) * env.Level(t, seconds));
    }
    return v;
}

Voice ArpPluck(double hz, double seconds) {
    // `seconds` sets only the length, at least 0.4 s in total; the decay rate is the same for
    // every note.
    const double length = std::max(seconds, 0.05) + 0.35;
    Voice v(Frames(length), 0.0f);
    Osc tri, sine;
    OnePole lp;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const float raw = 0.7f * tri.Triangle(hz) + 0.3f * sine.Sine(hz * 2);
        const double amp = Rise(t, 0.004) * std::exp(-t / 0.22) * (1.0 - Rise(t - (length - 0.1), 0.1));
        v[i] = static_cast<float>(lp.Low(raw, 2600.0) * amp);
    }
    return v;
}

Voice Pad(const std::vector<double>& hz, double seconds) {
    const Adsr env{0.35, 0.3, 0.85, 0.45};
    Voice v(Frames(seconds + env.release), 0.0f);
    std::vector<Osc> oscs(hz.size() * 2);
    Svf filter;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        float raw = 0;
        for (size_t n = 0; n < hz.size(); ++n) {
            // Two saws per note, 0.7% apart, beat slowly against each other: about 1.5 times a
            // second at 220 Hz.
            raw += oscs[2 * n].Saw(hz[n] * 1.0035);
            raw += oscs[2 * n + 1].Saw(hz[n] * 0.9965);
        }
        // Averages the saws so larger chords do not get louder; the minimum of 1 turns an empty
        // chord into silence instead of a division by zero.
        raw /= static_cast<float>(std::max<size_t>(1, hz.size() * 2));
        v[i] = static_cast<float>(filter.Process(raw, 1100.0, 0.6).low * env.Level(t, seconds));
    }
    return v;
}

Voice Kick(double level) {
    Voice v(Frames(0.32), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f = 48.0 + 95.0 * std::exp(-t / 0.032);
        // Accumulates phase because the pitch drops from 143 Hz towards 48 Hz; multiplying the
        // current frequency by t would bend the sweep.
        phase += f / RATE;
        const double amp = Rise(t, 0.0015) * std::exp(-t / 0.11) * (1.0 - Rise(t - 0.26, 0.06));
        v[i] = static_cast<float>(level * amp * std::sin(2 * PI * phase));
    }
    return v;
}

Voice Snare(uint32_t seed) {
    Voice v(Frames(0.22), 0.0f);
    Noise noise(seed);
    Svf band;
    Osc body;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double tail = 1.0 - Rise(t - 0.17, 0.05);
        const float n = band.Process(noise.Next(), 2300.0, 0.7).band;
        const double amp = Rise(t, 0.001) * tail;
        // The 185 Hz body dies away faster than the noise, leaving a noisy tail.
        v[i] = static_cast<float>(amp * (0.9 * n * std::exp(-t / 0.06) + 0.35 * body.Sine(185.0) * std::exp(-t / 0.04)));
    }
    return v;
}

Voice Hat(uint32_t seed, bool open) {
    const double length = open ? 0.2 : 0.06;
    Voice v(Frames(length), 0.0f);
    Noise noise(seed);
    Svf high;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const float n = high.Process(noise.Next(), 7500.0, 0.7).high;
        // The last 20 ms fade to zero, as the decay alone would still be at about 11% there for a
        // closed hat.
        const double amp = Rise(t, 0.0008) * std::exp(-t / (open ? 0.06 : 0.018)) * (1.0 - Rise(t - (length - 0.02), 0.02));
        v[i] = static_cast<float>(amp * n);
    }
    return v;
}

Voice Shaker(uint32_t seed) {
    Voice v(Frames(0.1), 0.0f);
    Noise noise(seed);
    Svf band;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const float n = band.Process(noise.Next(), 5200.0, 1.1).band;
        // Decay starts only after the 12 ms rise; without the max, the exponential would exceed 1
        // during the attack.
        const double amp = Rise(t, 0.012) * std::exp(-std::max(0.0, t - 0.012) / 0.025) * (1.0 - Rise(t - 0.08, 0.02));
        v[i] = static_cast<float>(amp * n);
    }
    return v;
}

void Mix::AddAtFrame(size_t frame, const Voice& voice, float gain, float pan) {
    // Maps pan to a quarter circle. The root-two factor makes the centre exactly `gain` on both
    // sides, and hard left 1.41 * gain on the left and 0 on the right.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * PI / 4;
    const float gl = gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    const float gr = gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    for (size_t i = 0; i < voice.size() && frame + i < frames(); ++i) {
        left[frame + i] += gl * voice[i];
        right[frame + i] += gr * voice[i];
    }
}

// A negative time lands on frame 0, because Frames clamps it.
void Mix::Add(double seconds, const Voice& voice, float gain, float pan) { AddAtFrame(Frames(seconds), voice, gain, pan); }

void Mix::AddMix(const Mix& other, float gain) {
    const size_t n = std::min(frames(), other.frames());
    for (size_t i = 0; i < n; ++i) {
        left[i] += gain * other.left[i];
        right[i] += gain * other.right[i];
    }
}

void Mix::Echo(double delaySeconds, float feedback, float wet) {
    // At least one frame, since the ring buffers are indexed and wrapped by this length.
    const size_t d = std::max<size_t>(1, Frames(delaySeconds));
    std::vector<float> bufL(d, 0.0f), bufR(d, 0.0f);
    size_t pos = 0;
    for (size_t i = 0; i < frames(); ++i) {
        // Read before the slots are overwritten: these hold what was stored `d` frames ago.
        const float dl = bufL[pos], dr = bufR[pos];
        // Ping-pong: each repeat crosses to the other side.
        bufL[pos] = 0.5f * (left[i] + right[i]) * 0.5f + dr * feedback;
        // Only the left line takes new input, so repeats go left at d, right at 2d, left at 3d,
        // each scaled by `feedback`, which must stay below 1 in magnitude to die out.
        bufR[pos] = dl * feedback;
        left[i] += wet * dl;
        right[i] += wet * dr;
        pos = (pos + 1) % d;
    }
}

void Mix::Reverb(float wet, float roomSize, float damping) {
    // A small Schroeder-Moorer reverb: parallel damped combs into serial all-passes per side.
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
        float Process(float in, float feedback, float damp) {
            const float out = buf[pos];
            // Smooths what is fed back, so high frequencies fade faster than low ones; a higher
            // `damp` darkens the tail.
            store = out * (1 - damp) + store * damp;
            buf[pos] = in + store * feedback;
            pos = (pos + 1) % buf.size();
            return out;
        }
    };
    struct AllPass {
        std::vector<float> buf;
        size_t pos = 0;
        float Process(float in) {
            const float b = buf[pos];
            const float out = b - in;
            buf[pos] = in + b * 0.5f;
            pos = (pos + 1) % buf.size();
            return out;
        }
    };
    static constexpr std::array<int, 4> COMBS = {1116, 1188, 1277, 1356};
    static constexpr std::array<int, 2> ALLPASSES = {556, 441};
    // `spread` lengthens every delay on one side, so left and right differ although both receive
    // the same mono input.
    auto makeSide = [](int spread, std::vector<Comb>& combs, std::vector<AllPass>& passes) {
        for (int c : COMBS) combs.push_back({std::vector<float>(static_cast<size_t>(c + spread), 0.0f)});
        for (int a : ALLPASSES) passes.push_back({std::vector<float>(static_cast<size_t>(a + spread), 0.0f)});
    };
    std::vector<Comb> combsL, combsR;
    std::vector<AllPass> passL, passR;
    makeSide(0, combsL, passL);
    makeSide(23, combsR, passR);
    // Stays within 0.7 to 0.84, below 1 so the tail decays; the default room size gives about
    // 0.81.
    const float feedback = 0.7f + 0.14f * std::clamp(roomSize, 0.0f, 1.0f);
    for (size_t i = 0; i < frames(); ++i) {
        const float in = 0.5f * (left[i] + right[i]) * 0.03f;
        float outL = 0, outR = 0;
        for (auto& c : combsL) outL += c.Process(in, feedback, damping);
        for (auto& c : combsR) outR += c.Process(in, feedback, damping);
        for (auto& a : passL) outL = a.Process(outL);
        for (auto& a : passR) outR = a.Process(outR);
        left[i] += wet * outL * 6.0f;
        right[i] += wet * outR * 6.0f;
    }
}

void Mix::LowPass(double cutoffHz) {
    // One filter per channel, as sharing the state would bleed one side into the other.
    OnePole l, r;
    for (size_t i = 0; i < frames(); ++i) {
        left[i] = l.Low(left[i], cutoffHz);
        right[i] = r.Low(right[i], cutoffHz);
    }
}

void Mix::HighPass(double cutoffHz) {
    OnePole l, r;
    for (size_t i = 0; i < frames(); ++i) {
        // Subtracting the low-passed signal leaves the highs; a constant offset fades out as the
        // filter settles on it.
        left[i] -= l.Low(left[i], cutoffHz);
        right[i] -= r.Low(right[i], cutoffHz);
    }
}

float Mix::Peak() const {
    float peak = 0;
    for (size_t i = 0; i < frames(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    return peak;
}

void Mix::Scale(float factor) {
    for (size_t i = 0; i < frames(); ++i) {
        left[i] *= factor;
        right[i] *= factor;
    }
}

void Mix::NormalizeTo(double dbfs) {
    const float peak = Peak();
    // Silence has no peak to divide by and is left unchanged.
    if (peak <= 0) return;
    // One factor for both channels keeps the stereo balance: -3 dBFS is about 0.708, so a peak of
    // 0.5 is scaled by 1.416.
    Scale(static_cast<float>(std::pow(10.0, dbfs / 20.0) / peak));
}

void Mix::FadeEdges(double inSeconds, double outSeconds) {
    const size_t in = std::min(frames(), Frames(inSeconds));
    const size_t out = std::min(frames(), Frames(outSeconds));
    for (size_t i = 0; i < in; ++i) {
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(in)));
        left[i] *= g;
        right[i] *= g;
    }
    for (size_t k = 0; k < out; ++k) {
        // Counts back from the end, so the very last frame gets gain 0. Where the two fades
        // overlap, both gains apply.
        const size_t i = frames() - 1 - k;
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(PI * static_cast<double>(k) / static_cast<double>(out)));
        left[i] *= g;
        right[i] *= g;
    }
}

void Mix::Crop(size_t from, size_t count) {
    from = std::min(from, frames());
    // Relies on `from` being clamped first, otherwise this unsigned subtraction could wrap.
    count = std::min(count, frames() - from);
    left = std::vector<float>(left.begin() + static_cast<long>(from), left.begin() + static_cast<long>(from + count));
    right = std::vector<float>(right.begin() + static_cast<long>(from), right.begin() + static_cast<long>(from + count));
}

void Mix::RotateToQuietStart(double windowSeconds) {
    const size_t window = std::min(frames(), Frames(windowSeconds));
    size_t best = 0;
    float bestLevel = 1e9f;
    for (size_t i = 0; i < window; ++i) {
        const float level = std::fabs(left[i]) + std::fabs(right[i]);
        // Strict comparison keeps the earliest of equally quiet frames.
        if (level < bestLevel) {
            bestLevel = level;
            best = i;
        }
    }
    // Both sides turn by the same amount to stay aligned. Skipped frames move to the end, so the
    // old end must already flow into the old start.
    std::rotate(left.begin(), left.begin() + static_cast<long>(best), left.end());
    std::rotate(right.begin(), right.begin() + static_cast<long>(best), right.end());
}

}  // namespace Sfx
