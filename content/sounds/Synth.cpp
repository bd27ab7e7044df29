/*
 * Renders the raw sounds that recipes are built from: a sung voice, filtered noise, harmonic
 * tones, bells and thumps. Each generator makes a Signal and fills it sample by sample, reading
 * its curves or envelopes at t = n * DT. Where the pitch moves, a phase counted in cycles is
 * advanced by f * DT, so a change of pitch bends the wave without a jump. Random values are drawn
 * from the caller's Rng in sample order, so an added or dropped draw changes whatever is rendered
 * from it afterwards. Levels are not limited here.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {

namespace {
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double DT = 1.0 / Signal::SAMPLE_RATE;
// Harmonics above this add nothing a listener needs and cost time.
constexpr double TOP_HZ = 9000.0;
}  // namespace

double Lerp(double aFrom, double aTo, double aAmount) {
    return aFrom + (aTo - aFrom) * aAmount;
}

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 and 57 gives 220. Fractions
// give pitches between the keys.
double NoteHz(double aMidiNote) {
    return 440.0 * std::pow(2.0, (aMidiNote - 69.0) / 12.0);
}

double Perc(double aTime, double anAttack, double aDecay) {
    if (aTime < 0.0) return 0.0;
    // With an attack of 0 this branch is never taken, so the envelope starts at 1 without a
    // division by zero.
    if (aTime < anAttack) return aTime / anAttack;
    // aDecay is the time to fall to about 37 %, not to silence.
    return std::exp(-(aTime - anAttack) / aDecay);
}

double Swell(double aTime, double aLength, double anAttack, double aRelease) {
    if (aTime < 0.0 || aTime > aLength) return 0.0;
    // The attack is tested first, so the two ramps should not overlap: with length 1, attack 0.8
    // and release 0.5 the value would drop from 1 to 0.4 at 0.8 s.
    if (aTime < anAttack) return aTime / anAttack;
    if (aTime > aLength - aRelease) return (aLength - aTime) / aRelease;
    return 1.0;
}

double Bump(double aTime, double aLength) {
    if (aTime < 0.0 || aTime > aLength) return 0.0;
    return 0.5 - 0.5 * std::cos(TWO_PI * aTime / aLength);
}

Vowel Blend(const Vowel& aFrom, const Vowel& aTo, double aAmount) {
    Vowel v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i].frequency = Lerp(aFrom[i].frequency, aTo[i].frequency, aAmount);
        v[i].bandwidth = Lerp(aFrom[i].bandwidth, aTo[i].bandwidth, aAmount);
        v[i].gain = Lerp(aFrom[i].gain, aTo[i].gain, aAmount);
    }
    return v;
}

Vowel VowelPath(const std::vector<Vowel>& aPath, double aProgress) {
    // A single vowel has no neighbour to glide to, and size() - 2 below would wrap round. The path
    // must not be empty.
    if (aPath.size() == 1) return aPath.front();
    // Three vowels at progress 0.75 give x = 1.5, so i = 1 and f = 0.5: halfway from the second to
    // the third.
    const double x = std::clamp(aProgress, 0.0, 1.0) * static_cast<double>(aPath.size() - 1);
    // At progress 1, x is the last index; the cap keeps i + 1 inside the list and leaves f = 1.
    const auto i = std::min(static_cast<std::size_t>(x), aPath.size() - 2);
    const double f = x - static_cast<double>(i);
    // Smooth the glide so the vowels do not change at a constant, robotic rate.
    return Blend(aPath[i], aPath[i + 1], f * f * (3.0 - 2.0 * f));
}

Signal Sing(double aSeconds, const Voice& aVoice, Rng& aRng) {
    Signal out(aSeconds);
    double phase = 0.0;
    double wobble = 0.0;
    Biquad breathFilter(Biquad::Kind::BandPass, 2000.0, 0.7, Signal::SAMPLE_RATE);
    // Worked out once, as a pow for each harmonic of each sample would be slow. Index 0 is unused,
    // so that k is the harmonic's number.
    std::vector<double> rolloff(400);
    for (std::size_t k = 1; k < rolloff.size(); ++k)
        rolloff[k] = std::pow(static_cast<double>(k), -aVoice.rolloff);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = static_cast<double>(n) * DT;
        // A random walk pulled back towards 0, with a memory of about 500 samples (11 ms), so the
        // pitch drifts instead of hissing.
        wobble += (aRng.Noise() * 0.02 - wobble * 0.002);
        double f0 = aVoice.pitch(t) * (1.0 + aVoice.jitter * wobble);
        if (aVoice.vibratoDepth > 0.0)
            f0 *= 1.0 + aVoice.vibratoDepth * std::sin(TWO_PI * aVoice.vibratoHz * t);
        phase += f0 * DT;
        // Whole cycles can go because harmonics are whole multiples of the phase; it stays small
        // and keeps its precision.
        phase -= std::floor(phase);
        const Vowel v = aVoice.vowel(t);
        double sample = 0.0;
        // At 450 Hz this gives 20 harmonics; the table caps it at 399 and a high note still keeps
        // one. The pitch must stay above 0, as it divides here.
        const int harmonics = std::min(static_cast<int>(rolloff.size()) - 1,
                                       std::max(1, static_cast<int>(TOP_HZ / f0)));
        for (int k = 1; k <= harmonics; ++k) {
            const double f = f0 * k;
            double envelope = 0.02;  // a little energy everywhere so the voice is never hollow
            for (const Formant& fm : v) {
                // Each formant gives its full gain at its own frequency and half of it one
                // bandwidth away.
                const double d = (f - fm.frequency) / fm.bandwidth;
                envelope += fm.gain / (1.0 + d * d);
            }
            sample +=
                envelope * rolloff[static_cast<std::size_t>(k)] * std::sin(TWO_PI * k * phase);
        }
        double amp = aVoice.amplitude(t);
        if (aVoice.roughDepth > 0.0) {
            // Swings the level between 1 - roughDepth and 1.
            amp *= 1.0 - aVoice.roughDepth * (0.5 + 0.5 * std::sin(TWO_PI * aVoice.roughHz * t));
        }
        // Noise is drawn even when breath is 0, so that setting does not shift the random
        // sequence.
        const double breath = aVoice.breath * breathFilter.Process(aRng.Noise()) * 2.0;
        out[n] = static_cast<float>(amp * (sample * (1.0 - aVoice.breath) + breath));
    }
    return out;
}

Signal Noise(double aSeconds, Biquad::Kind aKind, const Curve& aFrequency, double aQ,
             const Curve& anAmplitude, Rng& aRng) {
    Signal out(aSeconds);
    Biquad filter(aKind, aFrequency(0.0), aQ, Signal::SAMPLE_RATE);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = static_cast<double>(n) * DT;
        // The curve is followed in steps of 16 samples, about 0.36 ms, which spares setting the
        // filter for each sample.
        if (n % 16 == 0) filter.Set(aFrequency(t), aQ);
        out[n] = static_cast<float>(anAmplitude(t) * filter.Process(aRng.Noise()));
    }
    return out;
}

Signal Tone(double aSeconds, const Curve& aPitch, const Curve& anAmplitude,
            const std::vector<double>& aHarmonics) {
    Signal out(aSeconds);
    double phase = 0.0;
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = static_cast<double>(n) * DT;
        const double f0 = aPitch(t);
        phase += f0 * DT;
        phase -= std::floor(phase);
        double sample = 0.0;
        for (std::size_t k = 0; k < aHarmonics.size(); ++k) {
            // Harmonics from 19845 Hz up are left out, as those above half the sample rate would
            // fold back as false tones. Tested per sample because the pitch moves.
            if (f0 * static_cast<double>(k + 1) < Signal::SAMPLE_RATE * 0.45) {
                sample += aHarmonics[k] * std::sin(TWO_PI * static_cast<double>(k + 1) * phase);
            }
        }
        out[n] = static_cast<float>(anAmplitude(t) * sample);
    }
    return out;
}

Signal Bell(double aSeconds, double aFrequency, double aDecay, double aBrightness) {
    struct Partial {
        // gain and decay are relative: with aDecay = 2 s the highest partial has a decay time of
        // 0.3 s.
        double ratio, gain, decay;
    };
    // Ratios of a small tuned chime: a clear fundamental, a bright octave-and-fifth shimmer.
    const Partial partials[] = {{1.0, 1.0, 1.0},
                                {2.0, 0.45 * aBrightness, 0.6},
                                {3.01, 0.25 * aBrightness, 0.4},
                                {4.17, 0.15 * aBrightness, 0.25},
                                {5.43, 0.1 * aBrightness, 0.15}};
    Signal out(aSeconds);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = static_cast<double>(n) * DT;
        double sample = 0.0;
        for (const Partial& p : partials) {
            const double f = aFrequency * p.ratio;
            if (f < Signal::SAMPLE_RATE * 0.45)
                sample += p.gain * std::exp(-t / (aDecay * p.decay)) * std::sin(TWO_PI * f * t);
        }
        // A 2 ms ramp softens the strike.
        out[n] = static_cast<float>(sample * std::min(1.0, t / 0.002));
    }
    return out;
}

Signal Thump(double aSeconds, double aFromHz, double aToHz, double aDecay, double aNoise,
             Rng& aRng) {
    Signal out(aSeconds);
    Biquad dull(Biquad::Kind::LowPass, 500.0, 0.7, Signal::SAMPLE_RATE);
    double phase = 0.0;
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = static_cast<double>(n) * DT;
        // The pitch falls twice as fast as the body fades: from 120 to 50 Hz it is near 76 Hz
        // after half of aDecay.
        const double f = aToHz + (aFromHz - aToHz) * std::exp(-t / (aDecay * 0.5));
        phase += f * DT;
        const double body = std::sin(TWO_PI * phase);
        const double env = Perc(t, 0.003, aDecay);
        const double grit = dull.Process(aRng.Noise()) * Perc(t, 0.001, aDecay * 0.5);
        // aNoise crossfades: 0 leaves the sine alone, 1 the noise alone.
        out[n] = static_cast<float>(env * body * (1.0 - aNoise) + grit * aNoise * 3.0);
    }
    return out;
}

}  // namespace Synth
