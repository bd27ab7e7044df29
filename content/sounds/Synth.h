#pragma once

#include <array>
#include <functional>
#include <vector>

#include "Biquad.h"
#include "Rng.h"
#include "Signal.h"

// Building blocks of the sound recipes. Every curve is a function of the time in seconds.
namespace Synth {

using Curve = std::function<double(double)>;

struct Formant {
    double frequency;
    double bandwidth;
    double gain;
};
using Vowel = std::array<Formant, 3>;

// Vowels a cat's meow glides through ("mee-ow"), and the closed mouth of a growl or purr.
inline constexpr Vowel VOWEL_I = {{{350, 120, 1.0}, {2300, 250, 0.6}, {3100, 300, 0.35}}};
inline constexpr Vowel VOWEL_A = {{{850, 160, 1.0}, {1350, 200, 0.7}, {2700, 300, 0.3}}};
inline constexpr Vowel VOWEL_U = {{{420, 120, 1.0}, {900, 160, 0.45}, {2500, 300, 0.15}}};
inline constexpr Vowel VOWEL_M = {{{260, 100, 1.0}, {1100, 250, 0.15}, {2400, 300, 0.05}}};

Vowel Blend(const Vowel& aFrom, const Vowel& aTo, double aAmount);
// Walks a list of vowels, evenly spread over 0..1 of the sound.
Vowel VowelPath(const std::vector<Vowel>& aPath, double aProgress);

struct Voice {
    Curve pitch;                                 // fundamental in Hz
    std::function<Vowel(double)> vowel;          // mouth shape
    Curve amplitude;                             // 0..1
    double rolloff = 1.0;                        // harmonic amplitude ~ 1 / k^rolloff
    double vibratoHz = 0.0, vibratoDepth = 0.0;  // depth as a fraction of the pitch
    double jitter = 0.0;                         // random pitch wobble, fraction
    double breath = 0.0;                         // breath noise mixed in, 0..1
    double roughHz = 0.0, roughDepth = 0.0;      // amplitude flutter (growl, trill)
};

// Additive harmonic voice shaped by formants: no aliasing, no unstable filters.
Signal Sing(double aSeconds, const Voice& aVoice, Rng& aRng);

// Filtered white noise with a moving centre frequency.
Signal Noise(double aSeconds, Biquad::Kind aKind, const Curve& aFrequency, double aQ,
             const Curve& anAmplitude, Rng& aRng);

// A tone of the given harmonic weights (1 = the fundamental) with a moving pitch.
Signal Tone(double aSeconds, const Curve& aPitch, const Curve& anAmplitude,
            const std::vector<double>& aHarmonics);

// A struck bell or chime: inharmonic partials, each decaying on its own.
Signal Bell(double aSeconds, double aFrequency, double aDecay, double aBrightness = 1.0);

// A soft low impact (paw on carpet, door shutting) from a falling sine and dull noise.
Signal Thump(double aSeconds, double aFromHz, double aToHz, double aDecay, double aNoise,
             Rng& aRng);

// Percussive envelope: linear attack, exponential decay.
double Perc(double aTime, double anAttack, double aDecay);
// Attack, hold at 1, release; 0 outside [0, aLength].
double Swell(double aTime, double aLength, double anAttack, double aRelease);
// Raised-cosine bump over [0, aLength].
double Bump(double aTime, double aLength);
double Lerp(double aFrom, double aTo, double aAmount);
double NoteHz(double aMidiNote);

}  // namespace Synth
