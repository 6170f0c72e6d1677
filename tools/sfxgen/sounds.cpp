/*
 * Composes the sounds in code: a render function places synthesised voices at chosen times in a
 * Mix, runs effects over it and brings it to a common peak level. Short effects finish in OneShot,
 * which fades both ends, while the two tunes go through RenderLoop, which plays the piece twice
 * and keeps the second pass. The catalogue ties a file name to its render function, and WriteAll
 * walks it, rendering and writing one sound at a time. Noise takes fixed seeds, so a repeated run
 * gives the same output.
 */
#include "tools/sfxgen/sounds.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <string>

#include "tools/sfxgen/wav_writer.h"

namespace Sfx {
namespace {

// ---------------------------------------------------------------- notation

struct NoteEvent {
    double beat;    // from the start of the piece
    double beats;   // length
    int midi;       // -1 for a rest
};

// "E5:1 G5:0.5 R:0.5 | C6:2" -> notes one after another; '|' marks bars for the reader only.
std::vector<NoteEvent> Melody(std::string_view text) {
    std::vector<NoteEvent> out;
    // The running position: "E5:1 G5:0.5 R:0.5 | C6:2" gives starts at beats 0, 1, 1.5 and 2. Bar
    // marks are not checked against it, so a wrong length in one bar shifts everything after it.
    double beat = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '|' || text[i] == '\n')) ++i;
        // Trailing separators end up here. Without the break an empty token would be added as one
        // more event.
        if (i >= text.size()) break;
        const size_t end = text.find_first_of(" |\n", i);
        const std::string token(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        i = end == std::string_view::npos ? text.size() : end;
        const size_t colon = token.find(':');
        const std::string name = token.substr(0, colon);
        // A token without a colon lasts one beat. The token is copied to a std::string because
        // strtod needs a terminated text.
        const double beats = colon == std::string::npos ? 1.0 : std::strtod(token.c_str() + colon + 1, nullptr);
        // NoteNumber answers -1 for a name it cannot read, so such a note becomes a rest that
        // still takes up its beats.
        out.push_back({beat, beats, name == "R" ? -1 : NoteNumber(name)});
        beat += beats;
    }
    return out;
}

struct Chord {
    std::vector<int> notes;   // voicing, low to high
    int bass;                 // bass root
};

// The voicings stay close together, between 55 and 67, by using inversions: F is 57, 60, 65 with
// its root on top. An unlisted name falls back to C major. The hub arpeggio indexes notes 0 to 2,
// so a chord needs at least three.
Chord ChordOf(std::string_view name) {
    if (name == "C") return {{60, 64, 67}, 48};
    if (name == "Am") return {{57, 60, 64}, 45};
    if (name == "F") return {{57, 60, 65}, 41};
    if (name == "G") return {{55, 59, 62}, 43};
    if (name == "Em") return {{55, 59, 64}, 40};
    if (name == "E") return {{56, 59, 64}, 40};
    return {{60, 64, 67}, 48};
}

// Renders two cycles of a loop, effects included, and keeps the second: every tail that
// crosses the loop's end is then already heard at its start, so the file loops seamlessly.
Mix RenderLoop(double seconds, const std::function<void(Mix&, size_t offset)>& schedule,
               const std::function<void(Mix&)>& effects) {
    const size_t length = Frames(seconds);
    Mix mix(length * 2);
    // The schedule runs twice and must place everything relative to `offset`, with the same seeds
    // both times, or the two passes would differ at the join.
    schedule(mix, 0);
    schedule(mix, length);
    // Effects run over both passes before the crop. Applied afterwards, echo and reverb would
    // start from silence and the tail from the loop's end would be missing at its start.
    effects(mix);
    mix.Crop(length, length);
    // Fading the edges as OneShot does would leave a dip at every repeat, so a loop is turned
    // round to begin at a quiet point instead.
    mix.RotateToQuietStart(0.01);
    mix.NormalizeTo(PEAK_DBFS);
    return mix;
}

// Soft high pings from a pentatonic scale, spread over [from, to).
void Sparkles(Mix& mix, double from, double to, int count, uint32_t seed, float gain, int lowMidi = 91) {
    static constexpr int PENTATONIC[] = {0, 2, 4, 7, 9};
    // A ping draws three random numbers in a fixed order: time, pitch and position. Changing the
    // order or adding a draw alters all later pings for the same seed.
    Noise random(seed);
    for (int k = 0; k < count; ++k) {
        const double u = 0.5 + 0.5 * random.Next();
        // The span is cut into `count` equal slots and the jitter covers 60% of a slot, so pings
        // stay in order and before `to`. With 12 pings from 0.12 to 0.75 s a slot is 0.0525 s.
        const double t = from + (to - from) * (static_cast<double>(k) + 0.6 * u) / count;
        // The factor 9.99 keeps the step within 0 to 9, two octaves of five notes. Step 7 from the
        // default base gives 91 + 12 + 4 = 107.
        const int step = static_cast<int>((0.5 + 0.5 * random.Next()) * 9.99);
        const int midi = lowMidi + 12 * (step / 5) + PENTATONIC[step % 5];
        // Gain falls from full towards 40% across the span. The 0.01 floor prevents a division by
        // zero when `from` equals `to`.
        const float fall = static_cast<float>(1.0 - 0.6 * (t - from) / std::max(0.01, to - from));
        mix.Add(t, Glock(MidiToHz(midi), 0.12), gain * fall, static_cast<float>(random.Next() * 0.6));
    }
}

Mix OneShot(Mix mix, double fadeOut) {
    // The fades come before levelling because they can lower the loudest sample; the other way
    // round the peak could miss its target. The 2 ms fade-in is about 88 samples.
    mix.FadeEdges(0.002, fadeOut);
    mix.NormalizeTo(PEAK_DBFS);
    return mix;
}

// ---------------------------------------------------------------- effects

Mix ButtonPop() {
    Mix mix(0.12);
    Voice v(mix.frames(), 0.0f);
    double phase = 0;
    Noise noise(7);
    OnePole air;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Pitch runs from 330 Hz towards 870 Hz and has covered 63% of the way after 12 ms, at
        // about 671 Hz.
        const double f = 330.0 + 540.0 * (1.0 - std::exp(-t / 0.012));   // the bubble's upward blip
        // Phase is summed in cycles because the frequency changes from sample to sample; sin(2 *
        // PI * f * t) with a moving f would bend the pitch wrongly.
        phase += f / RATE;
        const double body = Rise(t, 0.003) * std::exp(-t / 0.03);
        const double puff = Rise(t, 0.002) * std::exp(-t / 0.005);
        v[i] = static_cast<float>(body * (std::sin(2 * PI * phase) + 0.2 * std::sin(4 * PI * phase)) +
                                  0.25 * puff * air.Low(noise.Next(), 1800.0));
    }
    mix.Add(0, v, 1.0f);
    return OneShot(std::move(mix), 0.02);
}

Mix ButtonClick() {
    Mix mix(0.07);
    Voice v(mix.frames(), 0.0f);
    Noise noise(11);
    Svf band;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // These two tones, an octave apart, keep a fixed pitch, so time can be used directly
        // without a summed phase.
        const double tone = Rise(t, 0.002) * (std::exp(-t / 0.009) * std::sin(2 * PI * 1480.0 * t) +
                                               0.3 * std::exp(-t / 0.005) * std::sin(2 * PI * 2960.0 * t));
        const double tick = Rise(t, 0.0015) * std::exp(-t / 0.003) * band.Process(noise.Next(), 3000.0, 0.8).band;
        v[i] = static_cast<float>(tone + 0.6 * tick);
    }
    mix.Add(0, v, 1.0f);
    // Filtering changes the level, so it has to come before OneShot sets the peak.
    mix.LowPass(7000.0);
    return OneShot(std::move(mix), 0.015);
}

Mix CoinTick() {
    Mix mix(0.16);
    mix.Add(0.0, Glock(MidiToHz(83), 0.05), 0.6f);     // B5
    // The second note enters 42 ms later and louder, while the first still rings, so the pair is
    // heard as one rising tick.
    mix.Add(0.042, Glock(MidiToHz(88), 0.08), 0.8f);   // E6
    mix.LowPass(8000.0);
    return OneShot(std::move(mix), 0.03);
}

Mix PointStep() {
    Mix mix(0.12);
    Voice v(mix.frames(), 0.0f);
    double phase = 0, phase2 = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The exponent goes from 0 to 1/12, which is one semitone: 880 Hz up to about 932 Hz.
        const double f = 880.0 * std::pow(2.0, (1.0 - std::exp(-t / 0.015)) / 12.0);   // a small upward lift
        phase += f / RATE;
        // An overtone at 3.93 times the pitch, deliberately off a whole multiple, gives a
        // struck-bar colour. It decays in 10 ms against 35 ms for the main tone.
        phase2 += 3.93 * f / RATE;
        const double env = Rise(t, 0.003);
        v[i] = static_cast<float>(env * (std::exp(-t / 0.035) * std::sin(2 * PI * phase) +
                                         0.15 * std::exp(-t / 0.01) * std::sin(2 * PI * phase2)));
    }
    mix.Add(0, v, 1.0f);
    return OneShot(std::move(mix), 0.03);
}

Mix UnlockSparkle() {
    Mix mix(1.1);
    const int notes[] = {84, 88, 91, 96, 100};   // C6 E6 G6 C7 E7: a quick upward sweep
    for (int k = 0; k < 5; ++k)
        mix.Add(0.055 * k, Glock(MidiToHz(notes[k]), 0.35), 0.5f - 0.03f * k, -0.3f + 0.15f * k);
    // The pings start while the sweep is still running and stop before 0.75 s, which leaves the
    // echo and reverb 0.1 s or more before the closing fade begins at 0.85 s.
    Sparkles(mix, 0.12, 0.75, 12, 21, 0.12f);
    mix.Echo(0.09, 0.35f, 0.35f);
    mix.Reverb(0.2f);
    mix.LowPass(9000.0);
    return OneShot(std::move(mix), 0.25);
}

Mix RewardSparkle() {
    Mix mix(1.4);
    const int cascade[] = {103, 100, 98, 96, 93, 91, 88};   // G7 down to E6: twinkling down
    // Gain grows from 0.14 to 0.29 as the notes fall, so the cascade leads into the chord at 0.34
    // s, shortly after its last note at 0.27 s.
    for (int k = 0; k < 7; ++k)
        mix.Add(0.045 * k, Glock(MidiToHz(cascade[k]), 0.18), 0.14f + 0.025f * k, 0.35f - 0.1f * k);
    for (int n : {84, 88, 91, 96}) mix.Add(0.34, Glock(MidiToHz(n), 0.6), 0.22f);   // C major chime
    mix.Add(0.34, Marimba(MidiToHz(72), 0.5), 0.25f);
    Sparkles(mix, 0.4, 1.0, 8, 33, 0.08f, 96);
    mix.Echo(0.12, 0.3f, 0.3f);
    mix.Reverb(0.22f);
    mix.LowPass(9000.0);
    return OneShot(std::move(mix), 0.3);
}

Mix WinJingle() {
    Mix mix(2.0);
    const int arpeggio[] = {72, 76, 79, 84};   // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) {
        mix.Add(0.11 * k, SoftLead(MidiToHz(arpeggio[k]), 0.1), 0.4f);
        mix.Add(0.11 * k, Marimba(MidiToHz(arpeggio[k]), 0.1), 0.35f);
    }
    const double hold = 0.46;
    // The chord notes are spread around the middle one: 72 goes to -0.32, 76 to 0 and 79 to 0.24.
    // They are held until 1.51 s, before the fade starts at 1.7 s.
    for (int n : {72, 76, 79}) mix.Add(hold, SoftLead(MidiToHz(n), 1.05), 0.2f, (n - 76) * 0.08f);
    mix.Add(hold, Glock(MidiToHz(84), 0.6), 0.35f);
    mix.Add(hold, Marimba(MidiToHz(84), 0.3), 0.3f);
    mix.Add(hold, Bass(MidiToHz(48), 1.05), 0.35f);
    Sparkles(mix, 0.5, 1.25, 9, 45, 0.09f, 96);
    mix.Reverb(0.22f);
    mix.LowPass(9000.0);
    return OneShot(std::move(mix), 0.3);
}

Mix LoseJingle() {
    Mix mix(2.0);
    const int steps[] = {67, 65, 64, 62};   // G4 F4 E4 D4: stepping gently down
    for (int k = 0; k < 4; ++k) {
        mix.Add(0.24 * k, SoftLead(MidiToHz(steps[k]), 0.2), 0.42f);
        mix.Add(0.24 * k, Marimba(MidiToHz(steps[k] - 12), 0.2, 0.5), 0.2f);
    }
    // Four steps of 0.24 s end at 0.96 s, so the final note falls exactly where a fifth step
    // would.
    const double hold = 0.96;
    mix.Add(hold, SoftLead(MidiToHz(60), 0.7), 0.42f);   // settles on C4
    mix.Add(hold, Pad({MidiToHz(48), MidiToHz(55), MidiToHz(64)}, 0.6), 0.35f);
    mix.Add(hold, Bass(MidiToHz(36), 0.7), 0.3f);
    mix.Reverb(0.2f);
    mix.LowPass(6000.0);
    return OneShot(std::move(mix), 0.3);
}

// ---------------------------------------------------------------- music

// A light hub tune: C major, 100 beats per minute, 16 bars (38.4 s).
constexpr double HUB_BPM = 100;
// The chord table and the melody must both fill this many bars, here 64 beats. With fewer chord
// names the rest of the array would be null pointers, which ChordOf cannot take.
constexpr int HUB_BARS = 16;

Mix BgmHub() {
    const double spb = 60.0 / HUB_BPM;
    const char* chords[HUB_BARS] = {"C", "Am", "F", "G", "C", "Am", "F", "G",
                                    "F", "G", "Em", "Am", "F", "G", "C", "G"};
    const auto melody = Melody(
        "E5:1 G5:1 C6:1.5 B5:0.5 | A5:2 G5:1 E5:1 | F5:1 A5:1 C6:1 A5:1 | G5:3 R:1 |"
        "E5:1 G5:1 C6:1.5 D6:0.5 | E6:2 D6:1 C6:1 | A5:1 C6:1 B5:1 A5:1 | B5:1.5 A5:0.5 G5:2 |"
        "A5:1.5 G5:0.5 F5:1 A5:1 | B5:1.5 A5:0.5 G5:1 B5:1 | G5:1 B5:1 E6:2 | C6:1.5 B5:0.5 A5:2 |"
        "A5:1 C6:1 F6:1 E6:1 | D6:1 C6:1 B5:1 D6:1 | C6:3 R:1 | G5:1 F5:0.5 E5:0.5 D5:1 R:1");
    auto schedule = [&](Mix& mix, size_t offset) {
        // Positions are worked out from the start of the piece and not added up note by note, so
        // rounding to whole frames does not build up. Beat 1 is 0.6 s, or 26460 frames.
        auto at = [&](double beat) { return offset + Frames(beat * spb); };
        for (const NoteEvent& n : melody) {
            if (n.midi < 0) continue;
            mix.AddAtFrame(at(n.beat), Marimba(MidiToHz(n.midi), n.beats * spb * 0.9), 0.5f, 0.05f);
            if (n.beat >= 32)   // the second half adds a soft sustained voice an octave below
                mix.AddAtFrame(at(n.beat), SoftLead(MidiToHz(n.midi - 12), n.beats * spb * 0.85), 0.13f, -0.15f);
        }
        // Index 3 stands for the lowest chord note an octave up. Over C the eight eighth notes are
        // 60, 64, 67, 72, 67, 64, 67, 64.
        static constexpr int ARP[] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int bar = 0; bar < HUB_BARS; ++bar) {
            const Chord chord = ChordOf(chords[bar]);
            const double b0 = bar * 4.0;
            for (int e = 0; e < 8; ++e) {
                const int index = ARP[e];
                const int midi = index < 3 ? chord.notes[static_cast<size_t>(index)] : chord.notes[0] + 12;
                mix.AddAtFrame(at(b0 + 0.5 * e), ArpPluck(MidiToHz(midi), 0.5 * spb), 0.15f, 0.35f);
            }
            std::vector<double> pad;
            for (int n : chord.notes) pad.push_back(MidiToHz(n));
            // The pad is asked for 2.1 s of the 2.4 s bar, leaving its release some room before
            // the next chord enters.
            mix.AddAtFrame(at(b0), Pad(pad, 4 * spb - 0.3), 0.09f, -0.3f);
            const double root = MidiToHz(chord.bass), fifth = MidiToHz(chord.bass + 7);
            // The four bass notes start on beats 0, 1.5, 2 and 3, and their lengths stop just
            // short of the next start, so the low end does not pile up.
            mix.AddAtFrame(at(b0), Bass(root, 1.4 * spb), 0.42f);
            mix.AddAtFrame(at(b0 + 1.5), Bass(root, 0.4 * spb), 0.32f);
            mix.AddAtFrame(at(b0 + 2), Bass(fifth, 0.9 * spb), 0.36f);
            mix.AddAtFrame(at(b0 + 3), Bass(root, 0.9 * spb), 0.34f);
            for (int beat = 0; beat < 4; ++beat) {
                if (beat % 2 == 0) mix.AddAtFrame(at(b0 + beat), Kick(), 0.42f);
                else mix.AddAtFrame(at(b0 + beat), Snare(static_cast<uint32_t>(100 + bar * 4 + beat)), 0.08f, 0.1f);
                // Seeds change from hit to hit so the noise does not repeat audibly. The ranges
                // stay apart: snares use 100 to 163, these shakers 300 to 423 and the off-beat
                // ones 600 to 723.
                mix.AddAtFrame(at(b0 + beat), Shaker(static_cast<uint32_t>(300 + bar * 8 + beat)), 0.05f, -0.25f);
                mix.AddAtFrame(at(b0 + beat + 0.5), Shaker(static_cast<uint32_t>(600 + bar * 8 + beat)), 0.1f, -0.25f);
            }
        }
    };
    auto effects = [](Mix& mix) {
        mix.Reverb(0.22f);
        mix.HighPass(30.0);
        mix.LowPass(9000.0);
    };
    return RenderLoop(HUB_BARS * 4 * spb, schedule, effects);
}

// A livelier battle tune: A minor, 140 beats per minute, 16 bars (about 27.4 s).
constexpr double BATTLE_BPM = 140;
constexpr int BATTLE_BARS = 16;

Mix BgmBattle() {
    const double spb = 60.0 / BATTLE_BPM;
    const char* chords[BATTLE_BARS] = {"Am", "F", "C", "G", "Am", "F", "C", "G",
                                       "Am", "F", "C", "G", "F", "G", "E", "E"};
    const auto melody = Melody(
        "A5:0.75 G5:0.75 E5:0.5 C5:0.5 D5:0.5 E5:1 | F5:0.75 E5:0.75 C5:0.5 A4:1 C5:1 |"
        "G5:0.75 E5:0.75 C5:0.5 E5:0.5 G5:0.5 C6:1 | B5:1.5 A5:0.5 G5:1 D5:1 |"
        "A5:0.75 G5:0.75 E5:0.5 C5:0.5 D5:0.5 E5:1 | F5:0.75 G5:0.75 A5:0.5 C6:1 A5:1 |"
        "G5:0.75 E5:0.75 G5:0.5 C6:0.5 D6:0.5 E6:1 | D6:1.5 B5:0.5 G5:2 |"
        "E6:1 D6:0.5 C6:0.5 B5:0.5 C6:0.5 A5:1 | C6:1 A5:0.5 F5:0.5 A5:1 C6:1 |"
        "E6:1 D6:0.5 C6:0.5 G5:1 E5:1 | D5:0.5 G5:0.5 B5:0.5 D6:0.5 B5:1 G5:1 |"
        "A5:0.5 C6:0.5 F6:1 E6:0.5 C6:0.5 A5:1 | B5:0.5 D6:0.5 G6:1 F6:0.5 D6:0.5 B5:1 |"
        "G#5:1 B5:1 E6:1 D6:1 | B5:0.5 G#5:0.5 E5:0.5 G#5:0.5 B5:1 R:1");
    auto schedule = [&](Mix& mix, size_t offset) {
        auto at = [&](double beat) { return offset + Frames(beat * spb); };
        // The melody gets its own Mix so that the echo touches nothing else. It is as long as the
        // whole double-length mix, so echoes from the first pass can run into the second. It is
        // new on each call, so the first pass is not added twice.
        Mix lead(mix.frames());
        for (const NoteEvent& n : melody) {
            if (n.midi < 0) continue;
            lead.AddAtFrame(at(n.beat), PulsePluck(MidiToHz(n.midi), n.beats * spb * 0.8, 0.3), 0.34f);
            lead.AddAtFrame(at(n.beat), Glock(MidiToHz(n.midi + 12), 0.15), 0.05f);
        }
        // The delay of 1.5 beats is about 0.64 s here, so a note on the beat is answered halfway
        // between beats. The echo must be applied before the lead is added to the mix.
        lead.Echo(1.5 * spb, 0.28f, 0.22f);   // a dotted-eighth echo keeps it bouncing
        mix.AddMix(lead, 1.0f);
        for (int bar = 0; bar < BATTLE_BARS; ++bar) {
            const Chord chord = ChordOf(chords[bar]);
            const double b0 = bar * 4.0;
            for (int e = 0; e < 8; ++e) {
                const int midi = chord.bass + (e % 2 == 1 ? 12 : 0);   // octave bounce
                mix.AddAtFrame(at(b0 + 0.5 * e), Bass(MidiToHz(midi), 0.38 * spb), e % 2 == 0 ? 0.36f : 0.26f);
            }
            for (int beat = 0; beat < 4; ++beat)   // off-beat chord stabs
                for (size_t k = 0; k < chord.notes.size(); ++k)
                    mix.AddAtFrame(at(b0 + beat + 0.5), ArpPluck(MidiToHz(chord.notes[k]), 0.12 * spb), 0.07f,
                                   k == 0 ? -0.35f : (k == 1 ? 0.0f : 0.35f));
            std::vector<double> pad;
            // The pad sits an octave above the chord stabs, away from the bass line.
            for (int n : chord.notes) pad.push_back(MidiToHz(n + 12));
            mix.AddAtFrame(at(b0), Pad(pad, 4 * spb - 0.25), 0.05f, 0.2f);
            mix.AddAtFrame(at(b0), Kick(), 0.45f);
            mix.AddAtFrame(at(b0 + 2), Kick(), 0.42f);
            if (bar % 2 == 1) mix.AddAtFrame(at(b0 + 2.5), Kick(0.8), 0.38f);
            mix.AddAtFrame(at(b0 + 1), Snare(static_cast<uint32_t>(900 + bar * 2)), 0.2f, 0.08f);
            mix.AddAtFrame(at(b0 + 3), Snare(static_cast<uint32_t>(901 + bar * 2)), 0.2f, 0.08f);
            // The last bar adds snares at beats 3.25, 3.5 and 3.75 with gains 0.13, 0.16 and 0.19,
            // a short build-up that leads back into the first bar.
            if (bar == BATTLE_BARS - 1)
                for (int k = 1; k < 4; ++k)
                    mix.AddAtFrame(at(b0 + 3 + 0.25 * k), Snare(static_cast<uint32_t>(950 + k)), 0.1f + 0.03f * k, 0.08f);
            for (int e = 0; e < 8; ++e)
                mix.AddAtFrame(at(b0 + 0.5 * e), Hat(static_cast<uint32_t>(1200 + bar * 8 + e), false), e % 2 ? 0.09f : 0.06f, 0.3f);
            if (bar % 2 == 1) mix.AddAtFrame(at(b0 + 3.5), Hat(static_cast<uint32_t>(1500 + bar), true), 0.05f, 0.3f);
        }
    };
    auto effects = [](Mix& mix) {
        mix.Reverb(0.14f);
        mix.HighPass(30.0);
        mix.LowPass(10000.0);
    };
    // 64 beats at 60 / 140 s each make about 27.43 s.
    return RenderLoop(BATTLE_BARS * 4 * spb, schedule, effects);
}

}  // namespace

const std::vector<SoundSpec>& Catalogue() {
    // Built once, on the first call. The effects' lengths repeat the numbers in their render
    // functions, so both must be changed together; the loops' lengths come from the shared bar and
    // tempo constants.
    static const std::vector<SoundSpec> s_catalogue = {
        {"button_pop.wav", 0.12, false, 1, &ButtonPop},
        {"button_click.wav", 0.07, false, 1, &ButtonClick},
        {"coin_tick.wav", 0.16, false, 1, &CoinTick},
        {"point_step.wav", 0.12, false, 1, &PointStep},
        {"unlock_sparkle.wav", 1.1, false, 1, &UnlockSparkle},
        {"reward_sparkle.wav", 1.4, false, 1, &RewardSparkle},
        {"win_jingle.wav", 2.0, false, 1, &WinJingle},
        {"lose_jingle.wav", 2.0, false, 1, &LoseJingle},
        {"bgm_hub.wav", HUB_BARS * 4 * 60.0 / HUB_BPM, true, 2, &BgmHub},
        {"bgm_battle.wav", BATTLE_BARS * 4 * 60.0 / BATTLE_BPM, true, 2, &BgmBattle},
    };
    return s_catalogue;
}

// An empty `only` writes everything, otherwise the name must match exactly, extension included.
// The first failed write ends the run with false, and files already written stay in the folder.
bool WriteAll(const std::filesystem::path& folder, std::ostream& report, std::string_view only) {
    bool any = false;
    for (const SoundSpec& spec : Catalogue()) {
        if (!only.empty() && only != spec.file) continue;
        any = true;
        const Mix mix = spec.render();
        std::string error;
        if (!WriteWav(folder / spec.file, mix, spec.channels, error)) {
            report << "sfxgen: " << error << "\n";
            return false;
        }
        // setw pads just the file name, while the fixed format stays set on the caller's stream.
        // The length printed is the rendered one, not the catalogue's.
        report << std::left << std::setw(20) << spec.file << std::fixed << std::setprecision(3)
               << static_cast<double>(mix.frames()) / RATE << " s  " << (spec.channels == 2 ? "stereo" : "mono")
               << (spec.loop ? "  loop" : "") << "\n";
    }
    // Without this an unknown name would pass as a success with nothing written; main turns the
    // false into exit code 1.
    if (!any) {
        report << "sfxgen: no sound named " << only << "\n";
        return false;
    }
    return true;
}

}  // namespace Sfx
