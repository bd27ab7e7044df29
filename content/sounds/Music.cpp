/*
 * Builds stereo background tunes from chord tables, random choices and synthesised instruments,
 * with no recorded audio. A named recipe first has its whole melody composed as notes in beats,
 * then renders each note to a mono signal and adds it at a time in seconds and a pan position to a
 * shared stereo buffer, along with chords, bass and percussion. Levelling comes last, because it
 * measures the finished sum. One random generator is passed through composing and noise making
 * alike, so an added, removed or reordered draw changes what later draws decide.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "Synth.h"

using namespace Synth;

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// Beats here count from the top of the track, while a Step counts from the start of its bar;
// ComposeBar converts by adding four beats per bar.
struct Note {
    double beat;    // start, in beats from the top of the track
    double length;  // in beats
    int pitch;      // MIDI note
    double velocity;
};

using Chord = std::vector<int>;  // MIDI notes, root first

struct Step {
    double beat;
    double length;
};

// Bar rhythms a melody is built from; the last one closes a phrase.
const std::vector<std::vector<Step>> RHYTHMS = {
    {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
    {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 2}},
    {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
    {{0, 2}, {2, 1}, {3, 1}},
    {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
};
// One three-beat note, leaving the fourth beat of the bar as a rest.
const std::vector<Step> CLOSING = {{0, 3}};

// Lays each chord tone out over six octaves around aFrom, keeps those within aLow to aHigh, and
// sorts them by distance. From 72 over {60, 64, 67} within 67 to 86 the order is 72, 76, 67, 79,
// 84, so the pick is 72, or 76 when the draw is under 0.35. With no tone in range the line stays
// on aFrom.
int NearestChordTone(int aFrom, const Chord& aChord, int aLow, int aHigh, Rng& aRng) {
    std::vector<int> candidates;
    for (int octave = -2; octave <= 3; ++octave) {
        for (const int n : aChord) {
            const int p = (n % 12) + 12 * (aFrom / 12 + octave);
            if (p >= aLow && p <= aHigh) candidates.push_back(p);
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [aFrom](int a, int b) { return std::abs(a - aFrom) < std::abs(b - aFrom); });
    // Mostly the closest tone, sometimes the next one, so the line moves.
    const std::size_t pick = candidates.size() > 1 && aRng.Unit() < 0.35 ? 1 : 0;
    return candidates.empty() ? aFrom : candidates[pick];
}

// Moves one or two scale notes, turning back within four semitones of either limit. No gap in the
// two scales used exceeds two semitones, so two steps cover at most four and the result stays in
// range; a scale with wider gaps would need a wider margin.
int ScaleStep(int aFrom, const std::vector<int>& aScale, int aLow, int aHigh, Rng& aRng) {
    const int direction = aFrom > aHigh - 4  ? -1
                          : aFrom < aLow + 4 ? 1
                                             : (aRng.Unit() < 0.5 ? -1 : 1);
    int p = aFrom;
    const int steps = aRng.Unit() < 0.75 ? 1 : 2;
    for (int s = 0; s < steps; ++s) {
        // Walks by semitones until it lands on a scale note, so aScale must hold at least one
        // value from 0 to 11 or the loop does not end. Adding 12 before the second remainder keeps
        // the pitch class non-negative.
        do {
            p += direction;
        } while (std::find(aScale.begin(), aScale.end(), ((p % 12) + 12) % 12) == aScale.end());
    }
    return p;
}

// One bar of melody over a chord.
std::vector<Note> ComposeBar(int aBar, const Chord& aChord, const std::vector<Step>& aRhythm,
                             int& aLast, const std::vector<int>& aScale, int aLow, int aHigh,
                             Rng& aRng) {
    std::vector<Note> bar;
    for (const Step& s : aRhythm) {
        // Beats 0 and 2 of the bar take chord tones and full velocity; the other positions move by
        // scale step, so passing notes fall where they clash less.
        const bool strong = std::fmod(s.beat, 2.0) == 0.0;
        // aLast belongs to the caller and carries over, so the next bar continues from this bar's
        // final pitch.
        aLast = strong ? NearestChordTone(aLast, aChord, aLow, aHigh, aRng)
                       : ScaleStep(aLast, aScale, aLow, aHigh, aRng);
        bar.push_back({aBar * 4.0 + s.beat, s.length, aLast, strong ? 1.0 : 0.8});
    }
    return bar;
}

// A melody in the form A A' B A over four four-bar sections of chords.
std::vector<Note> ComposeMelody(const std::vector<Chord>& aChords, const std::vector<int>& aScale,
                                int aStart, int aLow, int aHigh, Rng& aRng) {
    // The bar numbers below are fixed, so aChords needs at least 16 entries.
    std::vector<Note> melody;
    std::vector<std::vector<Note>> bars(aChords.size());
    // Only the reference point for the first nearest-tone search; the first note heard may be a
    // different pitch.
    int last = aStart;
    auto compose = [&](int aBar) {
        const bool closing = aBar % 8 == 7;
        const auto& rhythm =
            closing
                ? CLOSING
                : RHYTHMS[static_cast<std::size_t>(aRng.Int(0, static_cast<int>(RHYTHMS.size())))];
        bars[static_cast<std::size_t>(aBar)] = ComposeBar(
            aBar, aChords[static_cast<std::size_t>(aBar)], rhythm, last, aScale, aLow, aHigh, aRng);
    };
    // Copies pitches as they are and shifts only the time: beat 1.5 of bar 0 becomes 17.5 in bar
    // 4. The target bar's chord is not consulted, so it has to suit the copied notes. The source
    // bar must already be composed, and last is left alone, so bar 7 continues from the end of bar
    // 3.
    auto repeat = [&](int aFrom, int aTo) {
        for (Note n : bars[static_cast<std::size_t>(aFrom)]) {
            n.beat += (aTo - aFrom) * 4.0;
            bars[static_cast<std::size_t>(aTo)].push_back(n);
        }
    };
    for (int b = 0; b < 4; ++b) compose(b);        // A
    for (int b = 4; b < 7; ++b) repeat(b - 4, b);  // A': the same, with its own ending
    compose(7);
    for (int b = 8; b < 12; ++b) compose(b);          // B
    for (int b = 12; b < 16; ++b) repeat(b - 12, b);  // A again, leading back to the top
    for (const auto& bar : bars) melody.insert(melody.end(), bar.begin(), bar.end());
    return melody;
}

// ---- instruments ----

using Instrument = std::function<Signal(double aHz, double aSeconds, double aVelocity)>;

// Each partial has its own decay, the higher ones dying within a fraction of the time, which gives
// a bright strike and a plain ring. aSeconds only sets the buffer length; the decay does not
// depend on it. The 2 ms ramp avoids a click at the start.
Signal Marimba(double aHz, double aSeconds, double aVelocity) {
    Signal s(aSeconds + 0.8);
    for (std::size_t n = 0; n < s.Size(); ++n) {
        const double t = static_cast<double>(n) / Signal::SAMPLE_RATE;
        const double v = std::sin(TWO_PI * aHz * t) * std::exp(-t / 0.4) +
                         0.25 * std::sin(TWO_PI * aHz * 3.93 * t) * std::exp(-t / 0.06) +
                         0.1 * std::sin(TWO_PI * aHz * 9.2 * t) * std::exp(-t / 0.01);
        s[n] = static_cast<float>(aVelocity * v * std::min(1.0, t / 0.002));
    }
    return s;
}

// Phase modulation by a sine of the same frequency: the index falls from 1.8 towards zero, so the
// tone starts bright and mellows to nearly a pure sine. After aSeconds the release takes over, and
// the extra 0.6 s is five of its time constants, down to about 0.7%.
Signal ElectricPiano(double aHz, double aSeconds, double aVelocity) {
    Signal s(aSeconds + 0.6);
    for (std::size_t n = 0; n < s.Size(); ++n) {
        const double t = static_cast<double>(n) / Signal::SAMPLE_RATE;
        const double index = 1.8 * std::exp(-t / 0.25);
        const double release = t < aSeconds ? 1.0 : std::exp(-(t - aSeconds) / 0.12);
        const double v = std::sin(TWO_PI * aHz * t + index * std::sin(TWO_PI * aHz * t)) *
                         std::exp(-t / 1.2) * release;
        s[n] = static_cast<float>(aVelocity * v * std::min(1.0, t / 0.003));
    }
    return s;
}

// Vibrato of 0.6% at 5 Hz grows in over the first 0.3 s, so 440 Hz ends up swinging between about
// 437.4 and 442.6. Noise centred an octave above the note adds breath, drawing on aRng for each
// note.
Signal Flute(double aHz, double aSeconds, double aVelocity, Rng& aRng) {
    const double length = aSeconds + 0.12;
    Signal s = Tone(
        length,
        [=](double t) {
            return aHz * (1.0 + 0.006 * std::sin(TWO_PI * 5.0 * t) * std::min(1.0, t / 0.3));
        },
        [=](double t) { return Swell(t, length, 0.05, 0.15); }, {1.0, 0.25, 0.08, 0.03});
    s.Add(Noise(
              length, Biquad::Kind::BandPass, [=](double) { return aHz * 2; }, 2.0,
              [=](double t) { return 0.12 * Swell(t, length, 0.03, 0.15); }, aRng),
          0.0);
    s.Scale(static_cast<float>(aVelocity));
    return s;
}

// Lasts 0.3 s beyond the requested time, so successive chords overlap. aDetune multiplies the
// frequency, with 1.0 leaving it unchanged.
Signal Pad(double aHz, double aSeconds, double aDetune) {
    const double length = aSeconds + 0.3;
    return Tone(
        length, [=](double) { return aHz * aDetune; },
        [=](double t) { return Swell(t, length, 0.35, 0.5); }, {1.0, 0.35, 0.15, 0.06});
}

// Sounds for 95% of its time, leaving a small gap before the next bass note.
Signal Bass(double aHz, double aSeconds, double aVelocity) {
    const double length = aSeconds * 0.95;
    return Tone(
        length, [=](double) { return aHz; },
        [=](double t) { return aVelocity * Perc(t, 0.005, 0.5) * Swell(t, length, 0.002, 0.03); },
        {1.0, 0.45, 0.12});
}

// ComposeMelody needs 16 chords here, and the accompaniment indexes the first three notes of each
// chord, so triads are the minimum.
struct Track {
    double bpm;
    std::vector<Chord> chords;  // one per bar
    std::vector<int> scale;     // pitch classes
    int melodyStart, melodyLow, melodyHigh;
};

class Mix {
public:
    Mix(double aSeconds) : pOut{Signal(aSeconds), Signal(aSeconds)} {}
    // A centred sound gets about 0.707 of aGain on each side. Beyond -1 or +1 one side's gain
    // would turn negative. Signals may run past the end of the buffer: the menu's last pads start
    // at 37.5 s and last 2.8 s in a 40 s track, which is left to AddWrapped.
    void Add(const Signal& aSignal, double anAt, double aGain, double aPan) {
        // Constant-power pan, -1 left to +1 right.
        const double angle = (aPan + 1.0) * std::numbers::pi / 4.0;
        pOut.left.AddWrapped(aSignal, anAt, static_cast<float>(aGain * std::cos(angle)));
        pOut.right.AddWrapped(aSignal, anAt, static_cast<float>(aGain * std::sin(angle)));
    }
    // Call once, after the last Add, since it moves the buffers out.
    StereoSignal Finish() {
        // Levelled by loudness, as the effects are, a little under them so that the cat is
        // heard over the tune; no peak above 0.9.
        const float peak = std::max(pOut.left.Peak(), pOut.right.Peak());
        const double rms = std::sqrt(
            0.5 * (pOut.left.Rms() * pOut.left.Rms() + pOut.right.Rms() * pOut.right.Rms()));
        // Silence is skipped, as both divisions below would be by zero.
        if (peak > 0.0f && rms > 0.0) {
            const double target = std::pow(10.0, -23.0 / 20.0);
            // The target is about 0.071 RMS. With RMS 0.05 and peak 0.8 loudness asks for 1.42 but
            // the peak allows 1.125, so the smaller wins. Both channels share one gain, which
            // keeps the stereo balance.
            const float gain = static_cast<float>(std::min(target / rms, 0.9 / peak));
            pOut.left.Scale(gain);
            pOut.right.Scale(gain);
        }
        // pOut is a member, so without the explicit move the return would copy both channels.
        return std::move(pOut);
    }

private:
    StereoSignal pOut;
};

// The menu: an easy-going marimba tune over soft pads, C major, 96 beats a minute.
StereoSignal MenuTune(Rng& aRng) {
    const Track t{96,
                  {{60, 64, 67},
                   {57, 60, 64},
                   {53, 57, 60},
                   {55, 59, 62},
                   {60, 64, 67},
                   {57, 60, 64},
                   {53, 57, 60},
                   {55, 59, 62},
                   {53, 57, 60},
                   {55, 59, 62},
                   {52, 55, 59},
                   {57, 60, 64},
                   {60, 64, 67},
                   {57, 60, 64},
                   {53, 57, 60},
                   {55, 59, 62}},
                  {0, 2, 4, 5, 7, 9, 11},
                  72,
                  67,
                  86};
    // 0.625 s at 96 beats a minute, making the 16 bars 40 s long.
    const double beat = 60.0 / t.bpm;
    const double seconds = static_cast<double>(t.chords.size()) * 4 * beat;
    Mix mix(seconds);
    for (const Note& n :
         ComposeMelody(t.chords, t.scale, t.melodyStart, t.melodyLow, t.melodyHigh, aRng)) {
        mix.Add(Marimba(NoteHz(n.pitch), n.length * beat, n.velocity), n.beat * beat, 0.5, 0.1);
    }
    for (std::size_t bar = 0; bar < t.chords.size(); ++bar) {
        const double at = static_cast<double>(bar) * 4 * beat;
        const Chord& chord = t.chords[bar];
        for (const int note : chord) {
            // Two copies tuned 0.3% down and up on opposite sides drift against each other, which
            // widens the chord.
            mix.Add(Pad(NoteHz(note), 4 * beat, 0.997), at, 0.07, -0.6);
            mix.Add(Pad(NoteHz(note), 4 * beat, 1.003), at, 0.07, 0.6);
        }
        // Bass on beats 1 and 3, walking up to the fifth.
        mix.Add(Bass(NoteHz(chord[0] - 24), 2 * beat, 1.0), at, 0.35, 0.0);
        mix.Add(Bass(NoteHz(chord[2] - 24), 1.5 * beat, 0.8), at + 2 * beat, 0.35, 0.0);
        // A short return to the root on the last half beat leads into the next bar.
        mix.Add(Bass(NoteHz(chord[0] - 24), 0.5 * beat, 0.7), at + 3.5 * beat, 0.35, 0.0);
        for (int b = 0; b < 4; ++b) {
            if (b % 2 == 0) mix.Add(Thump(0.3, 140, 50, 0.08, 0.1, aRng), at + b * beat, 0.3, 0.0);
            for (int half = 0; half < 2; ++half) {
                const Signal hat = Noise(
                    0.05, Biquad::Kind::HighPass, [](double) { return 7000.0; }, 0.7,
                    [](double x) { return Perc(x, 0.001, 0.015); }, aRng);
                mix.Add(hat, at + (b + half * 0.5) * beat, half ? 0.05 : 0.08, 0.4);
            }
        }
    }
    return mix.Finish();
}

// In the rooms: a relaxed swing with electric piano, flute and walking bass, F major.
StereoSignal RoomTune(Rng& aRng) {
    const Track t{104,
                  {{53, 57, 60},
                   {50, 53, 57},
                   {58, 62, 65},
                   {48, 52, 55},
                   {53, 57, 60},
                   {50, 53, 57},
                   {55, 58, 62},
                   {48, 52, 55},
                   {58, 62, 65},
                   {48, 52, 55},
                   {57, 60, 64},
                   {50, 53, 57},
                   {53, 57, 60},
                   {50, 53, 57},
                   {58, 62, 65},
                   {48, 52, 55}},
                  {0, 2, 4, 5, 7, 9, 10},
                  77,
                  69,
                  89};
    const double beat = 60.0 / t.bpm;
    const double swing = beat * 2.0 / 3.0;  // the off-beat of a swung pair
    const double seconds = static_cast<double>(t.chords.size()) * 4 * beat;
    Mix mix(seconds);
    for (const Note& n :
         ComposeMelody(t.chords, t.scale, t.melodyStart, t.melodyLow, t.melodyHigh, aRng)) {
        const double frac = n.beat - std::floor(n.beat);
        // Every fractional beat moves to two thirds, so 3.5 plays at about 3.67. This suits the
        // rhythms above, whose only fraction is a half; a quarter beat would land on the same
        // spot.
        const double at = (std::floor(n.beat) + (frac > 0 ? swing / beat : 0.0)) * beat;
        mix.Add(Flute(NoteHz(n.pitch), n.length * beat * 0.9, n.velocity, aRng), at, 0.3, -0.15);
    }
    for (std::size_t bar = 0; bar < t.chords.size(); ++bar) {
        const double at = static_cast<double>(bar) * 4 * beat;
        const Chord& chord = t.chords[bar];
        // Wraps round, so the last bar's bass leads back to the first chord.
        const Chord& next = t.chords[(bar + 1) % t.chords.size()];
        // Piano comps on the "and" of 2 and on 4.
        for (const double hit : {1.0 * beat + swing, 3.0 * beat}) {
            for (const int note : chord)
                mix.Add(ElectricPiano(NoteHz(note), 0.6 * beat, 0.8), at + hit, 0.16, 0.35);
        }
        // Walking bass: root, third, fifth, and a step towards the next chord.
        const int walk[] = {chord[0], chord[1], chord[2], next[0] + (next[0] > chord[0] ? -1 : 1)};
        for (int b = 0; b < 4; ++b)
            mix.Add(Bass(NoteHz(walk[b] - 24), beat, b == 0 ? 1.0 : 0.8), at + b * beat, 0.4, 0.0);
        for (int b = 0; b < 4; ++b) {
            // Brushes: a soft swish on every beat, a tick on the swung off-beat.
            const Signal brush = Noise(
                0.2, Biquad::Kind::BandPass, [](double) { return 5000.0; }, 0.8,
                [](double x) { return Swell(x, 0.2, 0.03, 0.12); }, aRng);
            // Slightly louder on beats 2 and 4, while the thump below marks 1 and 3.
            mix.Add(brush, at + b * beat, b % 2 ? 0.07 : 0.05, -0.3);
            const Signal tick = Noise(
                0.04, Biquad::Kind::HighPass, [](double) { return 8000.0; }, 0.7,
                [](double x) { return Perc(x, 0.0005, 0.01); }, aRng);
            mix.Add(tick, at + b * beat + swing, 0.05, -0.3);
            if (b == 0 || b == 2)
                mix.Add(Thump(0.3, 120, 45, 0.07, 0.1, aRng), at + b * beat, 0.25, 0.0);
        }
    }
    return mix.Finish();
}

}  // namespace

// Names must match exactly, and an unknown one throws instead of returning silence. The tune
// depends on the state aRng arrives in as well as on the name.
StereoSignal MakeMusic(std::string_view aName, Rng& aRng) {
    if (aName == "TabbyvaleMenuMusic") return MenuTune(aRng);
    if (aName == "TabbyvaleLivingRoomMusic") return RoomTune(aRng);
    throw std::runtime_error("no recipe for music " + std::string(aName));
}
