/*
 * Renders a named sound effect from code and brings it to a common loudness. MakeEffect looks the
 * name up in the table that Recipes builds, runs that recipe's function, measures the result with
 * SoundingRms and scales it to a target that LoudnessOffsetDb shifts. The recipes lay voices,
 * noise, tones and bells over one another in a Signal, with start times in seconds. The caller's
 * Rng runs by reference through the random parts, so adding or reordering a draw changes whatever
 * is drawn after it.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "Synth.h"

using namespace Synth;
using Kind = Biquad::Kind;

namespace {

constexpr double PI = std::numbers::pi;

// Wraps a number as a Curve, so that a steady value fits where a function of time is expected.
Curve Constant(double aValue) {
    return [aValue](double) { return aValue; };
}

// Exponential glide from one value to another over a time, then holding.
Curve Glide(double aFrom, double aTo, double aTime) {
    // Equal times multiply the value by equal ratios: from 500 to 1500 over 0.04 s, the halfway
    // point is 500 * sqrt(3), about 866, not 1000. Both ends must be above zero, since their ratio
    // is raised to a power, and the time must not be zero.
    return [=](double t) { return aFrom * std::pow(aTo / aFrom, std::min(1.0, t / aTime)); };
}

// Pitch through a list of (time fraction, Hz) points, smoothly.
Curve PitchPath(double aSeconds, std::vector<std::pair<double, double>> aPoints) {
    // The closure keeps its own copy of the points, as the curve is called after this function has
    // returned. The list must not be empty and its fractions must be in rising order.
    return [=](double t) {
        const double p = t / aSeconds;
        if (p <= aPoints.front().first) return aPoints.front().second;
        for (std::size_t i = 1; i < aPoints.size(); ++i) {
            if (p <= aPoints[i].first) {
                // Eases between two neighbouring points, flat at both. With {0, 760} and {0.7,
                // 1150} in a 0.42 s call, t = 0.147 gives p = 0.35 and f = 0.5, so 955 Hz. Two
                // points at the same fraction make a jump: p is already past the first, so the
                // zero-width step is not entered and nothing divides by zero.
                const double f =
                    (p - aPoints[i - 1].first) / (aPoints[i].first - aPoints[i - 1].first);
                return Lerp(aPoints[i - 1].second, aPoints[i].second, f * f * (3.0 - 2.0 * f));
            }
        }
        // Reached once t is past the last point, so a curve read beyond its length holds its final
        // pitch.
        return aPoints.back().second;
    };
}

// Turns seconds into the fraction of the sound that VowelPath takes, so the same list of vowels
// stretches to whatever length the call has.
std::function<Vowel(double)> Mouth(double aSeconds, std::vector<Vowel> aPath) {
    return [=](double t) { return VowelPath(aPath, t / aSeconds); };
}

// ---- the cat's voice ----

Signal Meow(Rng& aRng, double aSeconds, std::vector<std::pair<double, double>> aPitch,
            std::vector<Vowel> aMouth, double aVibrato, double aBreath, double aTrillUntil = 0.0) {
    Voice v;
    // Pitch and vowels are stretched over the same aSeconds, so a change of length keeps melody
    // and mouth in step.
    v.pitch = PitchPath(aSeconds, std::move(aPitch));
    v.vowel = Mouth(aSeconds, std::move(aMouth));
    v.amplitude = [=](double t) {
        // The fade at the end is 0.2 s, or 35% of the call where that is shorter: 0.147 s for a
        // 0.42 s meow, the full 0.2 s from about 0.57 s upwards. Without the cap by length, a
        // short chirp would be mostly fade.
        double a = Swell(t, aSeconds, 0.04, std::min(0.2, aSeconds * 0.35)) *
                   (0.75 + 0.25 * Bump(t, aSeconds));
        // A rolled "mrrr" at the start of chirps: the voice flutters on and off.
        if (t < aTrillUntil) a *= 0.35 + 0.65 * std::pow(0.5 + 0.5 * std::sin(2 * PI * 27 * t), 2);
        // During the trill the factor above swings between 0.35 and 1, 27 times a second, so the
        // voice thins but does not cut out. With aTrillUntil left at 0 the call stays plain.
        return a;
    };
    v.rolloff = 1.1;
    // The rate is the same for all the meows; callers vary the depth alone, and 0 turns the wobble
    // off.
    v.vibratoHz = 5.5;
    v.vibratoDepth = aVibrato;
    v.jitter = 0.6;
    v.breath = aBreath;
    return Sing(aSeconds, v, aRng);
}

// Layers a sung voice and filtered noise under one breathing curve. A length that is a whole
// multiple of aCycle ends on a complete breath: 4.3 s with a cycle of 2.15 s holds two. aCycle
// divides the time, so it must be above zero.
Signal Purr(Rng& aRng, double aSeconds, double aCycle) {
    Signal out(aSeconds);
    // Breathing: a quieter, slightly faster inhale, then a longer exhale.
    auto breathing = [=](double t) {
        const double c = std::fmod(t, aCycle) / aCycle;
        // Both halves stand on a floor of 0.2, so the purr thins between breaths but goes on. In a
        // 2.15 s cycle the inhale takes 42%, about 0.9 s, and the exhale the other 1.25 s.
        return c < 0.42 ? 0.55 * Bump(c, 0.42) + 0.2 : 0.2 + 0.8 * Bump(c - 0.42, 0.58);
    };
    // Splits the cycle at the same 0.42 as the breathing curve. The two must move together, or the
    // beat would change pace in the middle of a breath.
    auto rate = [=](double t) { return std::fmod(t, aCycle) / aCycle < 0.42 ? 28.0 : 25.0; };
    Voice v;
    v.pitch = rate;
    v.vowel = [](double) { return Vowel{{{220, 180, 1.0}, {600, 300, 0.25}, {1500, 500, 0.04}}}; };
    v.amplitude = [=](double t) { return breathing(t) * Swell(t, aSeconds, 0.15, 0.3); };
    v.rolloff = 0.4;
    v.jitter = 1.5;
    v.breath = 0.15;
    out.Add(Sing(aSeconds, v, aRng), 0.0, 1.0f);
    // Rumbling air, chopped by each beat of the larynx.
    double phase = 0.0;
    // Made once, outside the loop, because the filter carries its memory from sample to sample; a
    // fresh one for each sample would not filter the noise as a stream.
    Biquad low(Kind::LowPass, 450.0, 0.8, Signal::SAMPLE_RATE);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = static_cast<double>(n) / Signal::SAMPLE_RATE;
        // The phase is summed step by step because the rate jumps between 28 and 25. Taking rate *
        // t instead would leap at the change: at 0.9 s from 25.2 beats to 22.5, heard as a click.
        phase += rate(t) / Signal::SAMPLE_RATE;
        // The fourth power narrows the cosine into separate beats: 1 at a whole phase, 0.0625 a
        // quarter of the way on, 0 at the half.
        const double pulse = std::pow(0.5 + 0.5 * std::cos(2 * PI * phase), 4.0);
        out[n] += static_cast<float>(1.5 * low.Process(aRng.Noise()) * pulse * breathing(t) *
                                     Swell(t, aSeconds, 0.15, 0.3));
    }
    return out;
}

Signal Growl(Rng& aRng, double aSeconds) {
    Voice v;
    // Keeps near 100 Hz, far below the meows: a 1.5 s growl climbs from 90 to 105 Hz at 0.75 s and
    // sinks to 85 at its end.
    v.pitch = PitchPath(aSeconds, {{0.0, 90}, {0.5, 105}, {1.0, 85}});
    v.vowel = Mouth(aSeconds, {VOWEL_M, VOWEL_U, VOWEL_U, VOWEL_M});
    v.amplitude = [=](double t) { return Swell(t, aSeconds, 0.3, 0.35); };
    v.rolloff = 0.7;
    v.jitter = 3.0;
    v.breath = 0.3;
    v.roughHz = 31.0;
    v.roughDepth = 0.75;
    return Sing(aSeconds, v, aRng);
}

// ---- small physical sounds ----

// A burst of tiny grains of noise (kibble, litter, a treat bag).
Signal Grains(Rng& aRng, double aSeconds, int aCount, double aLowHz, double aHighHz,
              double aGrainDecay) {
    Signal out(aSeconds);
    for (int i = 0; i < aCount; ++i) {
        // Starts stop at 85% of the length to leave room for the last grain to ring out. In a 0.3
        // s burst with a decay of 0.003, the latest start is 0.255 s and the grain lasts 0.018 s,
        // ending at 0.273 s.
        const double at = aRng.Range(0.0, aSeconds * 0.85);
        const double hz = aRng.Range(aLowHz, aHighHz);
        // Six decay times are enough for the grain to die away before its samples run out. The
        // pitch is drawn anew for each grain, so the burst has no single note.
        const Signal grain = Noise(
            aGrainDecay * 6, Kind::BandPass, Constant(hz), 2.5,
            [=](double t) { return Perc(t, 0.0004, aGrainDecay); }, aRng);
        out.Add(grain, at, static_cast<float>(aRng.Range(0.4, 1.0)));
    }
    return out;
}

// Stick-slip friction (creaking wood, wicker): an irregular click train through resonances.
Signal Creak(Rng& aRng, double aSeconds, const Curve& aRate,
             std::vector<std::pair<double, double>> aModes) {
    Signal clicks(aSeconds);
    double next = 0.0;
    while (next < aSeconds) {
        const auto at = static_cast<std::size_t>(next * Signal::SAMPLE_RATE);
        // The buffer holds a whole number of samples, so a time just short of aSeconds can still
        // land one past its end; the test drops that click.
        if (at < clicks.Size()) clicks[at] = static_cast<float>(aRng.Range(0.5, 1.0));
        // The gap is the inverse of the rate, varied from 0.8 to 1.25 times: at 60 clicks a
        // second, between 13 and 21 ms. The rate must stay above zero, or the time would not move
        // forward through the sound.
        next += (1.0 / aRate(next)) * aRng.Range(0.8, 1.25);
    }
    // The modes write to a second buffer so that each of them reads the same untouched clicks.
    Signal out(aSeconds);
    for (const auto& [hz, q] : aModes) {
        // The resonances run side by side and are summed, each with its own filter memory. Run one
        // after another, each would remove most of what the one before had let through.
        Biquad mode(Kind::BandPass, hz, q, Signal::SAMPLE_RATE);
        for (std::size_t n = 0; n < out.Size(); ++n) out[n] += mode.Process(clicks[n]);
    }
    return out;
}

Signal Swish(Rng& aRng, double aSeconds, double aFromHz, double aToHz, double aQ) {
    // The glide covers the whole length, and the power of 1.5 tightens the swell: where Bump gives
    // 0.5, the loudness is about 0.35.
    return Noise(
        aSeconds, Kind::BandPass, Glide(aFromHz, aToHz, aSeconds), aQ,
        [=](double t) { return std::pow(Bump(t, aSeconds), 1.5); }, aRng);
}

// Takes no Rng, so recipes made of blips alone sound the same on each run and leave the sequence
// of draws untouched.
Signal Blip(double aSeconds, const Curve& aPitch, double anAttack, double aDecay,
            std::vector<double> aHarmonics) {
    return Tone(
        aSeconds, aPitch, [=](double t) { return Perc(t, anAttack, aDecay); }, aHarmonics);
}

Signal Chimes(double aSeconds, const std::vector<std::pair<double, double>>& aNotes,
              double aDecay) {
    Signal out(aSeconds);
    // A later bell is cut shorter so that it ends with the buffer: a note at 0.14 s in a 1.2 s
    // sound gets 1.06 s. Starts must therefore lie before aSeconds. Notes that share a start time
    // form a chord.
    for (const auto& [at, note] : aNotes) out.Add(Bell(aSeconds - at, NoteHz(note), aDecay), at);
    return out;
}

Signal Footstep(Rng& aRng, double aFromHz, double aNoiseHz) {
    Signal out(0.16);
    // The end pitch is half the start, so the thump drops one octave: 140 to 70 Hz. The dull noise
    // laid over it starts at the same moment and gives the contact.
    out.Add(Thump(0.16, aFromHz, aFromHz * 0.5, 0.03, 0.35, aRng), 0.0);
    out.Add(Noise(
                0.06, Kind::LowPass, Constant(aNoiseHz), 0.7,
                [](double t) { return Perc(t, 0.002, 0.012); }, aRng),
            0.0, 0.6f);
    return out;
}

// ---- the recipes ----

struct Recipe {
    float peak;  // the recipe's own level (the sound is levelled by loudness afterwards)
    // Receives the caller's Rng by reference, so its draws move that generator on for whatever is
    // rendered next.
    std::function<Signal(Rng&)> make;
};

// The table is built on the first call and kept for the life of the program, so the returned
// reference stays valid. Keys must be unique: on a repeated name the map keeps the first entry and
// drops the later one without an error.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        // Meows: hungry is long and falling, excited short and rising, normal a friendly arc.
        {"Characters/Cat1MeowExcited",
         {0.8f,
          [](Rng& r) {
              // The pitch peaks at 70% of the call, 0.294 s in, and comes down little, which
              // leaves it sounding as a rise.
              return Meow(r, 0.42, {{0, 760}, {0.7, 1150}, {1, 1050}}, {VOWEL_M, VOWEL_I, VOWEL_A},
                          0.01, 0.08);
          }}},
        {"Characters/Cat1MeowExcited1",
         {0.8f,
          [](Rng& r) {
              return Meow(r, 0.4, {{0, 700}, {0.75, 1100}, {1, 1000}}, {VOWEL_M, VOWEL_I, VOWEL_A},
                          0.01, 0.08);
          }}},
        {"Characters/Cat1MeowExcited2",
         {0.8f,
          [](Rng& r) {
              // The last argument trills the first 0.2 s of 0.48 s; the rest of the call is
              // steady.
              return Meow(r, 0.48, {{0, 640}, {0.5, 820}, {1, 980}}, {VOWEL_M, VOWEL_U, VOWEL_A},
                          0.0, 0.1, 0.2);
          }}},
        {"Characters/Cat1MeowExcited3",
         {0.8f,
          [](Rng& r) {
              // Two short calls with a breath between them: the first ends at 0.22 s, the second
              // runs from 0.28 to 0.54 s, just inside the buffer.
              Signal s(0.55);
              s.Add(Meow(r, 0.22, {{0, 850}, {0.5, 1050}, {1, 900}}, {VOWEL_I, VOWEL_A}, 0.0, 0.08),
                    0.0);
              s.Add(Meow(r, 0.26, {{0, 900}, {0.5, 1150}, {1, 950}}, {VOWEL_I, VOWEL_A, VOWEL_U},
                         0.0, 0.08),
                    0.28);
              return s;
          }}},
        {"Characters/Cat1MeowHungry3",
         {0.8f,
          [](Rng& r) {
              // The pitch tops out at 820 Hz after 0.39 s, then spends 0.91 s falling to 430.
              // Repeated vowels in the path leave the mouth nothing to move between, which draws
              // the sound out.
              return Meow(r, 1.3, {{0, 600}, {0.3, 820}, {1, 430}},
                          {VOWEL_M, VOWEL_I, VOWEL_A, VOWEL_A, VOWEL_U, VOWEL_U}, 0.025, 0.12);
          }}},
        {"Characters/Cat1MeowNormal2",
         {0.8f,
          [](Rng& r) {
              return Meow(r, 0.75, {{0, 500}, {0.4, 730}, {1, 520}},
                          {VOWEL_M, VOWEL_I, VOWEL_A, VOWEL_A, VOWEL_U}, 0.012, 0.08);
          }}},
        {"Characters/CatSitIdle",
         {0.55f,
          [](Rng& r) {
              // The trill time equals the length, so the flutter runs through the whole call.
              // Change both together.
              return Meow(r, 0.35, {{0, 560}, {1, 700}}, {VOWEL_M, VOWEL_U, VOWEL_A}, 0.0, 0.12,
                          0.35);
          }}},
        {"Characters/CatSitIdle1",
         {0.55f,
          [](Rng& r) {
              return Meow(r, 0.38, {{0, 600}, {1, 760}}, {VOWEL_M, VOWEL_U, VOWEL_A}, 0.0, 0.12,
                          0.38);
          }}},
        {"Characters/CatSitIdle4",
         {0.5f,
          [](Rng& r) {
              // A content sigh, then a tiny mew.
              Signal s(1.2);
              // The sigh is over at 0.8 s and the mew starts at 0.85 s, so the two do not blur.
              s.Add(Noise(
                        0.8, Kind::BandPass, Glide(900, 500, 0.8), 0.9,
                        [](double t) { return Bump(t, 0.8); }, r),
                    0.0);
              s.Add(Meow(r, 0.3, {{0, 540}, {0.5, 620}, {1, 500}}, {VOWEL_M, VOWEL_A, VOWEL_U}, 0.0,
                         0.15),
                    0.85, 0.5f);
              return s;
          }}},
        {"Characters/CatSitIdle5", {0.55f, [](Rng& r) { return Purr(r, 1.3, 1.3); }}},
        {"Characters/CatSleepStretching",
         {0.75f,
          [](Rng& r) {
              // A yawn that falls away, ending in a small trill.
              Signal s(1.75);
              // The yawn lasts until 1.3 s; the trill follows from 1.4 to 1.7 s. The high breath
              // value makes this one airier than the other meows.
              s.Add(Meow(r, 1.3, {{0, 700}, {0.25, 760}, {1, 360}},
                         {VOWEL_A, VOWEL_A, VOWEL_U, VOWEL_M}, 0.015, 0.35),
                    0.0);
              s.Add(Meow(r, 0.3, {{0, 520}, {1, 640}}, {VOWEL_M, VOWEL_U}, 0.0, 0.1, 0.3), 1.4,
                    0.6f);
              return s;
          }}},
        {"Characters/CatGrowlSoft1", {0.75f, [](Rng& r) { return Growl(r, 1.5); }}},
        {"Characters/CatPurr", {0.75f, [](Rng& r) { return Purr(r, 4.3, 2.15); }}},
        {"Characters/Cat1Sniffing",
         {0.6f,
          [](Rng& r) {
              Signal s(1.0);
              // Three quick sniffs, a pause, then two more.
              for (const double at : {0.0, 0.13, 0.26, 0.55, 0.68}) {
                  // The glide ends at 0.07 s and then holds 3600 Hz for the rest of the burst.
                  s.Add(Noise(
                            0.09, Kind::BandPass, Glide(2600, 3600, 0.07), 1.3,
                            [](double t) { return Swell(t, 0.08, 0.015, 0.05); }, r),
                        at);
              }
              return s;
          }}},
        // Paws and body.
        {"Characters/CatFootStep1", {0.7f, [](Rng& r) { return Footstep(r, 140, 700); }}},
        {"Characters/CatFootStep2", {0.7f, [](Rng& r) { return Footstep(r, 125, 600); }}},
        {"Characters/CatFootStep3", {0.7f, [](Rng& r) { return Footstep(r, 155, 800); }}},
        {"Characters/CatJump",
         {0.6f,
          [](Rng& r) {
              Signal s(0.35);
              // Sweeps upwards for the leap, where the paw swipes below sweep down.
              s.Add(Swish(r, 0.3, 500, 2500, 1.5), 0.0);
              s.Add(Grains(r, 0.1, 6, 1500, 3500, 0.003), 0.0, 0.5f);
              return s;
          }}},
        {"Characters/CatLand",
         {0.75f,
          [](Rng& r) {
              Signal s(0.35);
              s.Add(Thump(0.28, 110, 55, 0.06, 0.5, r), 0.0);
              // A second, lighter thump 0.04 s after the first keeps the landing from sounding
              // like a single blow.
              s.Add(Thump(0.28, 120, 60, 0.05, 0.5, r), 0.04, 0.7f);
              return s;
          }}},
        {"Characters/CatAttackLowPaw1",
         {0.65f,
          [](Rng& r) {
              Signal s(0.35);
              s.Add(Swish(r, 0.2, 2500, 700, 1.2), 0.0);
              // Lands at 0.17 s, before the 0.2 s swish has ended, so the swipe runs into its hit.
              s.Add(Thump(0.1, 300, 150, 0.02, 0.7, r), 0.17, 0.5f);
              return s;
          }}},
        {"Characters/CatAttackLowPaw2",
         {0.65f,
          [](Rng& r) {
              Signal s(0.55);
              s.Add(Swish(r, 0.18, 2300, 800, 1.2), 0.0);
              // The second swipe starts at 0.21 s, after the first has ended at 0.18 s; the thump
              // at 0.39 s falls within its tail.
              s.Add(Swish(r, 0.2, 2700, 700, 1.2), 0.21, 0.9f);
              s.Add(Thump(0.1, 280, 140, 0.02, 0.7, r), 0.39, 0.5f);
              return s;
          }}},
        // Eating and drinking: rhythmic crunches, squelches and laps.
        {"Characters/CatEatDryFood",
         {0.7f,
          [](Rng& r) {
              Signal s(2.2);
              // The random part is added to each step, so the chewing drifts and is not tied to a
              // grid. Steps of 0.26 to 0.34 s give six to eight bites, and stopping at 1.95 s
              // leaves the last one time to ring out.
              for (double at = 0.08; at < 1.95; at += 0.3 + r.Range(-0.04, 0.04)) {
                  s.Add(Grains(r, 0.07, r.Int(8, 15), 1500, 4500, 0.004), at);
                  s.Add(Thump(0.08, 180, 90, 0.03, 0.8, r), at, 0.35f);
              }
              return s;
          }}},
        {"Characters/CatEatWetFood",
         {0.7f,
          [](Rng& r) {
              Signal s(2.0);
              for (double at = 0.05; at < 1.8; at += 0.33 + r.Range(-0.03, 0.03)) {
                  // The band falls to 350 Hz in 0.09 s and the narrow filter makes the drop
                  // audible as a squelch.
                  s.Add(Noise(
                            0.12, Kind::BandPass, Glide(1400, 350, 0.09), 4.0,
                            [](double t) { return Perc(t, 0.005, 0.04); }, r),
                        at);
                  // A tiny high click 0.06 s into the bite, while the squelch is still falling.
                  s.Add(Noise(
                            0.02, Kind::HighPass, Constant(4000), 0.7,
                            [](double t) { return Perc(t, 0.0005, 0.004); }, r),
                        at + 0.06, 0.4f);
                  s.Add(Thump(0.08, 150, 80, 0.03, 0.6, r), at, 0.2f);
              }
              return s;
          }}},
        {"Characters/CatDrink",
         {0.7f,
          [](Rng& r) {
              Signal s(2.0);
              for (double at = 0.05; at < 1.85; at += 0.25 + r.Range(-0.02, 0.02)) {
                  // The pitch rises threefold within 0.04 s and then holds while the blip dies
                  // away, which makes it a drop rather than a beep.
                  s.Add(Blip(0.07, Glide(500, 1500, 0.04), 0.002, 0.025, {1.0}), at);
                  s.Add(Noise(
                            0.04, Kind::BandPass, Constant(3000), 1.0,
                            [](double t) { return Perc(t, 0.001, 0.012); }, r),
                        at, 0.3f);
              }
              return s;
          }}},
        {"Characters/CatLickSatisfied",
         {0.6f,
          [](Rng& r) {
              Signal s(1.8);
              for (double at = 0.05; at < 1.6; at += 0.36 + r.Range(-0.03, 0.03)) {
                  s.Add(Noise(
                            0.13, Kind::BandPass, Glide(1800, 1200, 0.12), 2.0,
                            [](double t) { return Bump(t, 0.12); }, r),
                        at);
                  // Placed at 0.11 s, as the 0.12 s swell of the lick runs out, so that it closes
                  // the stroke.
                  s.Add(Blip(0.05, Glide(1200, 800, 0.03), 0.001, 0.01, {1.0}), at + 0.11, 0.3f);
              }
              return s;
          }}},
        {"Characters/CatLitterBox",
         {0.6f,
          [](Rng& r) {
              Signal s(2.2);
              for (int i = 0; i < 5; ++i) {
                  // The random shift is added to a fixed 0.4 s grid, so it does not build up from
                  // stroke to stroke as in the eating loops. The last stroke starts by 1.71 s and
                  // ends well inside 2.2 s.
                  const double at = 0.08 + i * 0.4 + r.Range(-0.03, 0.03);
                  Signal stroke = Grains(r, 0.3, 60, 1000, 4000, 0.003);
                  stroke.Add(Noise(
                                 0.3, Kind::BandPass, Constant(3500), 0.7,
                                 [](double t) { return 0.3 * Bump(t, 0.28); }, r),
                             0.0);
                  // The grains fall at random times with their own envelopes, so the swell of the
                  // whole stroke can be applied only after they are summed.
                  for (std::size_t n = 0; n < stroke.Size(); ++n)
                      stroke[n] *= static_cast<float>(
                          Bump(static_cast<double>(n) / Signal::SAMPLE_RATE, 0.3));
                  s.Add(stroke, at);
              }
              return s;
          }}},
        {"Characters/CatLitterBoxSweep",
         {0.6f,
          [](Rng& r) {
              Signal s(2.0);
              // The sweeps last 0.55 s and start 0.65 s apart, which leaves 0.1 s of quiet between
              // them.
              for (const double at : {0.05, 0.7, 1.35}) {
                  s.Add(Noise(
                            0.55, Kind::LowPass, Glide(1500, 5000, 0.5), 0.8,
                            [](double t) { return Bump(t, 0.55); }, r),
                        at);
                  s.Add(Grains(r, 0.5, 15, 2000, 5000, 0.003), at, 0.4f);
              }
              return s;
          }}},
        {"Characters/CatSnoring",
         {0.7f,
          [](Rng& r) {
              // One breath cycle, silent at both ends so that it loops without a seam.
              Signal s(3.6);
              Voice snore;
              snore.pitch = Constant(62);
              snore.vowel = [](double) {
                  return Vowel{{{500, 200, 1.0}, {1200, 300, 0.4}, {2500, 400, 0.1}}};
              };
              snore.amplitude = [](double t) { return Bump(t, 1.4); };
              snore.rolloff = 0.6;
              snore.jitter = 3.0;
              snore.breath = 0.45;
              snore.roughHz = 29;
              snore.roughDepth = 0.5;
              // The snore fills 0.2 to 1.6 s and the outgoing breath 1.9 to 3.2 s. Across the loop
              // the silent ends join into a pause of 0.6 s.
              s.AddWrapped(Sing(1.4, snore, r), 0.2);
              s.AddWrapped(Noise(
                               1.3, Kind::BandPass, Glide(900, 650, 1.3), 1.5,
                               [](double t) { return 0.45 * Bump(t, 1.3); }, r),
                           1.9);
              // A whistle under the same swell as the breath noise, at 0.04 against 0.45, so it
              // colours the breath and is not heard as a note.
              s.AddWrapped(
                  Tone(1.3, Constant(1400), [](double t) { return 0.04 * Bump(t, 1.3); }, {1.0}),
                  1.9);
              return s;
          }}},
        // Effects.
        {"Effects/Bling",
         {0.7f,
          [](Rng& r) {
              Signal s = Chimes(1.2, {{0.0, 88}, {0.07, 95}, {0.14, 100}}, 0.5);
              // Scatters eight faint bells over the chime. The latest starts at 0.5 s and lasts
              // 0.3 s, so they finish before the 1.2 s sound does.
              for (int i = 0; i < 8; ++i)
                  s.Add(Bell(0.3, r.Range(3000, 6000), 0.08), r.Range(0.05, 0.5), 0.15f);
              return s;
          }}},
        {"Effects/CatBasketSqueak",
         {0.65f,
          [](Rng& r) {
              // The click rate climbs from 60 to 130 a second over the 0.7 s, so the squeak
              // tightens as it goes on.
              Signal s = Creak(r, 0.7, [](double t) { return 60 + 100 * t; },
                               {{650, 8}, {1550, 10}, {2900, 12}});
              // Creak gives its clicks no overall envelope, so the recipe shapes them here;
              // without this the sound would start and stop abruptly.
              for (std::size_t n = 0; n < s.Size(); ++n)
                  s[n] *=
                      static_cast<float>(Bump(static_cast<double>(n) / Signal::SAMPLE_RATE, 0.6));
              s.Add(Tone(0.25, PitchPath(0.25, {{0, 1700}, {0.5, 1900}, {1, 1600}}),
                         [](double t) { return Bump(t, 0.25); }, {1.0, 0.3}),
                    0.3, 0.15f);
              return s;
          }}},
        {"Effects/DoorOpenClose",
         {0.75f,
          [](Rng& r) {
              Signal s(1.8);
              // Clicks speed up from 35 to 110 a second while the door moves, through lower
              // resonances than the basket's, for a heavier body.
              Signal creak = Creak(r, 1.0, [](double t) { return 35 + 75 * t; },
                                   {{320, 6}, {850, 8}, {2100, 10}});
              for (std::size_t n = 0; n < creak.Size(); ++n)
                  creak[n] *= static_cast<float>(
                      Swell(static_cast<double>(n) / Signal::SAMPLE_RATE, 1.0, 0.15, 0.3));
              s.Add(creak, 0.0, 0.6f);
              // The latch clicks at 1.2 s, 0.2 s after the creak has ended, and the thump follows
              // 0.02 s later, close enough to be heard as one closing.
              s.Add(Noise(
                        0.03, Kind::BandPass, Constant(3500), 3.0,
                        [](double t) { return Perc(t, 0.0005, 0.01); }, r),
                    1.2, 0.6f);
              s.Add(Thump(0.4, 120, 60, 0.08, 0.4, r), 1.22);
              return s;
          }}},
        {"Effects/Pet1",
         {0.6f,
          [](Rng& r) {
              // The four petting sounds share the same soft rub and differ in their chimes: 84,
              // 88, 91, then the pair 96 and 100, each higher than the last. The chime waits 0.1 s
              // so that the rub is heard first.
              Signal s = Chimes(0.8, {{0.1, 84}}, 0.35);
              s.Add(Noise(
                        0.45, Kind::LowPass, Constant(1000), 0.7,
                        [](double t) { return 0.6 * Bump(t, 0.45); }, r),
                    0.0);
              return s;
          }}},
        {"Effects/Pet2",
         {0.6f,
          [](Rng& r) {
              Signal s = Chimes(0.8, {{0.1, 88}}, 0.35);
              s.Add(Noise(
                        0.45, Kind::LowPass, Constant(1000), 0.7,
                        [](double t) { return 0.6 * Bump(t, 0.45); }, r),
                    0.0);
              return s;
          }}},
        {"Effects/Pet3",
         {0.6f,
          [](Rng& r) {
              Signal s = Chimes(0.8, {{0.1, 91}}, 0.35);
              s.Add(Noise(
                        0.45, Kind::LowPass, Constant(1000), 0.7,
                        [](double t) { return 0.6 * Bump(t, 0.45); }, r),
                    0.0);
              return s;
          }}},
        {"Effects/Pet4",
         {0.65f,
          [](Rng& r) {
              Signal s = Chimes(1.0, {{0.1, 96}, {0.18, 100}}, 0.4);
              s.Add(Noise(
                        0.45, Kind::LowPass, Constant(1000), 0.7,
                        [](double t) { return 0.6 * Bump(t, 0.45); }, r),
                    0.0);
              return s;
          }}},
        {"Effects/RubberDuck1",
         {0.75f,
          [](Rng& r) {
              // Squeezed and released: "ee" up, then "aw" down.
              auto squeak = [&r](double aSeconds, std::vector<std::pair<double, double>> aPitch) {
                  // Uses r by reference, which holds because the helper is called only while this
                  // recipe runs. The fixed high resonances keep the squeak's tone the same while
                  // its pitch moves.
                  Voice v;
                  v.pitch = PitchPath(aSeconds, std::move(aPitch));
                  v.vowel = [](double) {
                      return Vowel{{{1200, 200, 1.0}, {2600, 300, 0.8}, {3800, 400, 0.4}}};
                  };
                  v.amplitude = [=](double t) { return Swell(t, aSeconds, 0.015, 0.06); };
                  v.rolloff = 0.6;
                  v.breath = 0.15;
                  return Sing(aSeconds, v, r);
              };
              Signal s(0.7);
              s.Add(squeak(0.22, {{0, 1000}, {0.3, 1500}, {1, 1150}}), 0.02);
              // Starts 0.09 s after the first squeak has ended at 0.24 s, and falls where the
              // first one rises.
              s.Add(squeak(0.25, {{0, 1300}, {1, 900}}), 0.33, 0.9f);
              return s;
          }}},
        {"Effects/Shockwave",
         {0.7f,
          [](Rng& r) {
              Signal s(0.7);
              // The low tone carries the weight, dropping to 55 Hz in 0.35 s and holding there;
              // the two noises start with it and add the crack and the hiss.
              s.Add(Tone(0.6, Glide(240, 55, 0.35), [](double t) { return Perc(t, 0.005, 0.18); },
                         {1.0, 0.2}),
                    0.0);
              s.Add(Noise(
                        0.2, Kind::LowPass, Constant(800), 0.7,
                        [](double t) { return Perc(t, 0.002, 0.05); }, r),
                    0.0, 0.6f);
              s.Add(Noise(
                        0.5, Kind::BandPass, Constant(6000), 2.0,
                        [](double t) { return Perc(t, 0.01, 0.15); }, r),
                    0.0, 0.15f);
              return s;
          }}},
        {"Effects/ThrowWhoosh2",
         {0.7f,
          [](Rng& r) {
              // Pitch and loudness follow the same Bump, so the whoosh is brightest where it is
              // loudest, as when something passes close by.
              return Noise(
                  0.55, Kind::BandPass, [](double t) { return 500 + 2500 * Bump(t, 0.5); }, 1.3,
                  [](double t) { return std::pow(Bump(t, 0.5), 1.5); }, r);
          }}},
        {"Effects/ToyMouseRun",
         {0.6f,
          [](Rng& r) {
              // Exactly one second of clockwork: whole numbers of ticks and motor cycles, so it
              // loops.
              Signal s(1.0);
              for (int i = 0; i < 20; ++i) {
                  // Ticks are 0.05 s apart and each odd one is softer. Their number must stay
                  // even, or two loud ticks would meet where the loop starts again.
                  s.AddWrapped(Noise(
                                   0.02, Kind::BandPass, Constant(3200), 4.0,
                                   [](double t) { return Perc(t, 0.0003, 0.003); }, r),
                               i / 20.0, i % 2 ? 0.6f : 1.0f);
              }
              // The pitch wobbles three full times in the second and averages 150 Hz, so the motor
              // completes 150 cycles and meets its own start. A fractional rate would break the
              // loop.
              s.AddWrapped(Tone(1.0, [](double t) { return 150 + 8 * std::sin(2 * PI * 3 * t); },
                                Constant(0.25), {1.0, 0.5, 0.33, 0.25, 0.2}),
                           0.0);
              s.AddWrapped(Noise(1.0, Kind::LowPass, Constant(300), 0.7, Constant(0.3), r), 0.0);
              return s;
          }}},
        // Interface: short, bright and clean.
        {"Interface/ChangeClothes1",
         {0.6f,
          [](Rng& r) {
              // The noise is 0.7 s long although its swell ends at 0.4 s: the chimes added at 0.3
              // s last 0.4 s and need the room.
              Signal s = Noise(
                  0.7, Kind::BandPass, Constant(3000), 0.8,
                  [](double t) {
                      // The squared sine cuts the noise 14 times a second, which turns a plain
                      // hiss into the rustle of cloth.
                      return Bump(t, 0.4) * std::pow(0.5 + 0.5 * std::sin(2 * PI * 14 * t), 2);
                  },
                  r);
              s.Add(Chimes(0.4, {{0.0, 91}, {0.06, 96}}, 0.2), 0.3, 0.5f);
              return s;
          }}},
        {"Interface/ClickDoor",
         {0.6f,
          [](Rng& r) {
              Signal s(0.25);
              for (const double at : {0.0, 0.09}) {
                  s.Add(Noise(
                            0.1, Kind::BandPass, Constant(900), 6.0,
                            [](double t) { return Perc(t, 0.0005, 0.025); }, r),
                        at);
                  s.Add(Thump(0.08, 250, 150, 0.02, 0.3, r), at, 0.4f);
              }
              return s;
          }}},
        {"Interface/ClickNo",
         {0.55f,
          [](Rng&) {
              Signal s(0.3);
              s.Add(Blip(0.13, Constant(392), 0.003, 0.06, {1.0, 0.0, 0.3, 0.0, 0.15}), 0.0);
              // The second note is lower and begins as the first one's 0.13 s run out. ClickYes
              // goes the other way, from 880 up to 1320 Hz.
              s.Add(Blip(0.16, Constant(330), 0.003, 0.06, {1.0, 0.0, 0.3, 0.0, 0.15}), 0.13);
              return s;
          }}},
        {"Interface/ClickYes",
         {0.55f,
          [](Rng&) {
              Signal s(0.25);
              s.Add(Blip(0.1, Constant(880), 0.002, 0.04, {1.0, 0.3, 0.1}), 0.0);
              s.Add(Blip(0.16, Constant(1320), 0.002, 0.04, {1.0, 0.3, 0.1}), 0.08);
              return s;
          }}},
        {"Interface/CloudPopUp",
         {0.55f,
          [](Rng&) {
              Signal s(0.4);
              double base = 300;
              for (const double at : {0.0, 0.09, 0.18}) {
                  // Each pop sweeps up two octaves and starts a quarter higher than the one
                  // before: 300 to 1200, 375 to 1500, then about 469 to 1875 Hz.
                  s.Add(Blip(0.12, Glide(base, base * 4, 0.06), 0.002, 0.03, {1.0}), at);
                  base *= 1.25;
              }
              return s;
          }}},
        {"Interface/HandSelect",
         {0.5f,
          [](Rng&) {
              Signal s = Blip(0.12, Constant(2400), 0.0005, 0.008, {1.0});
              s.Add(Blip(0.12, Constant(700), 0.001, 0.02, {1.0}), 0.0, 0.5f);
              return s;
          }}},
        {"Interface/KittyTreat",
         {0.6f,
          [](Rng& r) {
              Signal s(0.6);
              s.Add(Grains(r, 0.2, 25, 2000, 5000, 0.004), 0.0);
              s.Add(Grains(r, 0.2, 25, 2000, 5000, 0.004), 0.28);
              // A single hiss runs under both shakes. Its two swells start at 0 and 0.28 s to
              // match the grains, so the three times must change together.
              s.Add(Noise(
                        0.5, Kind::HighPass, Constant(6000), 0.7,
                        [](double t) { return 0.3 * (Bump(t, 0.2) + Bump(t - 0.28, 0.2)); }, r),
                    0.0);
              return s;
          }}},
        {"Interface/KittyTreatReward",
         {0.6f,
          [](Rng&) {
              return Chimes(0.9, {{0.0, 84}, {0.08, 88}, {0.16, 91}}, 0.4);
          }}},
        {"Interface/ObjectPickUp",
         {0.55f,
          [](Rng&) {
              Signal s = Blip(0.25, Glide(500, 1500, 0.12), 0.003, 0.07, {1.0, 0.2});
              s.Add(Bell(0.2, 2000, 0.06), 0.08, 0.2f);
              return s;
          }}},
        {"Interface/ObjectRollover",
         {0.45f,
          [](Rng&) {
              return Blip(0.08, Constant(1800), 0.001, 0.015, {1.0, 0.2});
          }}},
        {"Interface/Rollover",
         {0.45f,
          [](Rng& r) {
              Signal s = Blip(0.08, Constant(1300), 0.001, 0.012, {1.0});
              s.Add(Noise(
                        0.02, Kind::HighPass, Constant(5000), 0.7,
                        [](double t) { return Perc(t, 0.0003, 0.002); }, r),
                    0.0, 0.3f);
              return s;
          }}},
        {"Interface/Pause",
         {0.5f,
          [](Rng&) {
              Signal s(0.45);
              s.Add(Blip(0.15, Constant(784), 0.005, 0.06, {1.0, 0.15}), 0.0);
              // Falls from 784 to 523 Hz; UnPause plays the same two notes in reverse, so the two
              // read as a pair.
              s.Add(Blip(0.3, Constant(523), 0.005, 0.1, {1.0, 0.15}), 0.15);
              return s;
          }}},
        {"Interface/UnPause",
         {0.5f,
          [](Rng&) {
              Signal s(0.45);
              s.Add(Blip(0.15, Constant(523), 0.005, 0.06, {1.0, 0.15}), 0.0);
              s.Add(Blip(0.3, Constant(784), 0.005, 0.1, {1.0, 0.15}), 0.15);
              return s;
          }}},
        {"Interface/RewardAwarded",
         {0.7f,
          [](Rng& r) {
              // Four notes climb one by one, then three strike together at 0.45 s as the closing
              // chord. The sparkles below begin with that chord, not before it.
              Signal s = Chimes(
                  1.8,
                  {{0.0, 72}, {0.1, 76}, {0.2, 79}, {0.3, 84}, {0.45, 84}, {0.45, 88}, {0.45, 91}},
                  0.8);
              for (int i = 0; i < 10; ++i)
                  s.Add(Bell(0.3, r.Range(3000, 6000), 0.08), r.Range(0.45, 1.2), 0.1f);
              return s;
          }}},
        {"Interface/RewardGood",
         {0.65f,
          [](Rng&) {
              return Chimes(0.9, {{0.0, 79}, {0.12, 84}}, 0.45);
          }}},
        {"Interface/StartGame",
         {0.65f,
          [](Rng& r) {
              Signal s(1.2);
              const double notes[] = {72, 76, 79, 84, 88};
              // Notes follow every 0.06 s up to 0.24 s, so the bell at 0.3 s lands in the rhythm
              // as a sixth step. Its 0.9 s ends exactly with the 1.2 s buffer.
              for (int i = 0; i < 5; ++i)
                  s.Add(Blip(0.3, Constant(NoteHz(notes[i])), 0.002, 0.08, {1.0, 0.4, 0.2}),
                        i * 0.06);
              s.Add(Swish(r, 0.4, 600, 4000, 1.0), 0.0, 0.3f);
              s.Add(Bell(0.9, NoteHz(91), 0.4), 0.3, 0.8f);
              return s;
          }}},
        {"Interface/TakePhoto",
         {0.65f,
          [](Rng& r) {
              Signal s(0.45);
              s.Add(Noise(
                        0.03, Kind::HighPass, Constant(4000), 0.7,
                        [](double t) { return Perc(t, 0.0003, 0.006); }, r),
                    0.0);
              s.Add(Blip(0.04, Constant(900), 0.0005, 0.006, {1.0}), 0.0, 0.5f);
              // The shutter's second click, lower and 0.09 s after the first; the tone that
              // follows from 0.15 to 0.4 s is the winding motor.
              s.Add(Noise(
                        0.05, Kind::BandPass, Constant(2000), 2.0,
                        [](double t) { return Perc(t, 0.0005, 0.012); }, r),
                    0.09, 0.8f);
              s.Add(Tone(0.25, Constant(600), [](double t) { return Swell(t, 0.25, 0.03, 0.08); },
                         {1.0, 0.6, 0.4, 0.3}),
                    0.15, 0.15f);
              return s;
          }}},
        {"Interface/Tap1",
         {0.5f,
          [](Rng& r) {
              Signal s = Blip(0.1, Constant(1500), 0.001, 0.018, {1.0});
              s.Add(Noise(
                        0.02, Kind::HighPass, Constant(4000), 0.7,
                        [](double t) { return Perc(t, 0.0003, 0.002); }, r),
                    0.0, 0.3f);
              return s;
          }}},
        {"Interface/Tap3",
         {0.5f,
          [](Rng&) {
              Signal s(0.2);
              s.Add(Blip(0.08, Constant(1200), 0.001, 0.015, {1.0}), 0.0);
              s.Add(Blip(0.1, Constant(1000), 0.001, 0.015, {1.0}), 0.07);
              return s;
          }}},
        {"Interface/TapCat1",
         {0.55f,
          [](Rng& r) {
              Signal s(0.35);
              s.Add(Thump(0.12, 200, 100, 0.03, 0.7, r), 0.0);
              // Comes in 0.03 s after the thump, so the touch is heard before the chirp.
              s.Add(Blip(0.2, Glide(1700, 2100, 0.05), 0.003, 0.05, {1.0, 0.2}), 0.03, 0.4f);
              return s;
          }}},
        {"Interface/TapFloor",
         {0.55f,
          [](Rng& r) {
              Signal s = Thump(0.2, 160, 80, 0.04, 0.5, r);
              s.Add(Noise(
                        0.03, Kind::BandPass, Constant(2500), 1.5,
                        [](double t) { return Perc(t, 0.0005, 0.005); }, r),
                    0.0, 0.3f);
              return s;
          }}},
    };
    return recipes;
}

}  // namespace

namespace {

// Effects are levelled by how loud they sound, not by their peaks: the RMS of the 50 ms
// stretches that sound (within 20 dB of the loudest), so that a soft purr, a crunchy bite and
// a sharp click all stand level with the music (which the music generator levels the same way).
constexpr double kEffectLoudnessDb = -18.0;
// Leaves a little headroom, about 1.1 dB under full scale.
constexpr float kMaxPeak = 0.88f;

double SoundingRms(const Signal& aSignal) {
    // A twentieth of the sample rate is the 50 ms stretch; the stretches do not overlap.
    const std::size_t window = Signal::SAMPLE_RATE / 20;
    std::vector<double> powers;
    for (std::size_t at = 0; at < aSignal.Size(); at += window) {
        const std::size_t end = std::min(aSignal.Size(), at + window);
        double sum = 0.0;
        for (std::size_t i = at; i < end; ++i) sum += static_cast<double>(aSignal[i]) * aSignal[i];
        // The last stretch may be shorter, so it is divided by its own length; dividing by the
        // full window would make a short tail seem quieter than it is.
        powers.push_back(sum / static_cast<double>(end - at));
    }
    double loudest = 0.0;
    for (const double p : powers) loudest = std::max(loudest, p);
    double sum = 0.0;
    int count = 0;
    // These are powers, so 0.01 is 20 dB; for amplitudes it would be 0.1. With powers 0.04, 0.02
    // and 0.0001 the limit is 0.0004, the third is left out, and the result is sqrt(0.03), about
    // 0.17.
    for (const double p : powers)
        if (p >= loudest * 0.01) sum += p, ++count;
    // An empty signal has no stretches and gives 0 instead of dividing by zero; pure silence gives
    // 0 as well.
    return count > 0 ? std::sqrt(sum / count) : 0.0;
}

// Where a sound stands against the others, in dB.
double LoudnessOffsetDb(std::string_view aName) {
    // The game plays the purr at half volume.
    if (aName == "Characters/CatPurr") return 6.0;
    // Steps and the pointer's ticks come often: they sit below the rest.
    if (aName.find("FootStep") != std::string_view::npos) return -6.0;
    // Must come before the test for "Interface/", which these names also match and which would
    // give them -3 dB instead.
    if (aName.find("Rollover") != std::string_view::npos || aName == "Interface/HandSelect")
        return -6.0;
    if (aName.starts_with("Interface/")) return -3.0;
    return 0.0;
}

}  // namespace

// Renders the sound by name and levels it, throwing for a name that has no recipe. Results depend
// on the state of aRng on entry, so the order in which sounds are made matters when one generator
// serves several.
Signal MakeEffect(std::string_view aName, Rng& aRng) {
    const auto& recipes = Recipes();
    const auto it = recipes.find(std::string(aName));
    if (it == recipes.end()) throw std::runtime_error("no recipe for sound " + std::string(aName));
    Signal s = it->second.make(aRng);
    const double rms = SoundingRms(s);
    const float peak = s.Peak();
    // Silence is returned as it is, since both divisions below need a value above zero.
    if (rms > 0.0 && peak > 0.0f) {
        // Turns decibels into an RMS amplitude: -18 dB is about 0.126, an interface sound at -21
        // dB about 0.089, and the purr at -12 dB about 0.25.
        const double target = std::pow(10.0, (kEffectLoudnessDb + LoudnessOffsetDb(aName)) / 20.0);
        // Sounds with sharp peaks (bites, the purr's pulses) may go up to 12 dB over the peak
        // ceiling, their tips rounded off, so that they still reach their loudness.
        s.Scale(static_cast<float>(std::min(target / rms, 4.0 * kMaxPeak / peak)));
        // For example, RMS 0.02 with peak 1 asks for a gain of 6.3 but gets 3.52, four times the
        // ceiling, so the peak stands at 3.52 and is rounded off. Rounding lowers the RMS too, so
        // such a sound can end under its target.
        if (s.Peak() > kMaxPeak) {
            s.SoftLimit(0.5f);  // everything over half scale is rounded into (0.5, 1)
            // Puts the highest peak right at the ceiling, whether the limiter has left it above or
            // below.
            s.Scale(kMaxPeak / s.Peak());
        }
    }
    return s;
}
