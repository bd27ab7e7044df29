/*
 * Holds one channel of samples and mixes, measures, scales, fades and limits it in place. Times in
 * seconds are turned into sample indices through SAMPLE_RATE, and the length is fixed by the
 * constructor, so mixing never grows the buffer. Normalize takes its gain from Peak and applies it
 * with Scale.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

// A negative length gives an empty signal; 0.5 s gives 22050 samples.
Signal::Signal(double aSeconds)
    : pSamples(static_cast<std::size_t>(std::max(0.0, std::round(aSeconds * SAMPLE_RATE))), 0.0f) {}

void Signal::Add(const Signal& aOther, double aStartSeconds, float aGain) {
    const auto start = static_cast<long long>(std::round(aStartSeconds * SAMPLE_RATE));
    for (std::size_t i = 0; i < aOther.Size(); ++i) {
        // Signed, so a start before 0 drops the head of the other signal instead of wrapping to a
        // huge index.
        const long long j = start + static_cast<long long>(i);
        if (j >= 0 && j < static_cast<long long>(pSamples.size())) {
            pSamples[static_cast<std::size_t>(j)] += aGain * aOther[i];
        }
    }
}

void Signal::AddWrapped(const Signal& aOther, double aStartSeconds, float aGain) {
    if (pSamples.empty()) return;
    const auto n = static_cast<long long>(pSamples.size());
    const auto start = static_cast<long long>(std::round(aStartSeconds * SAMPLE_RATE));
    for (std::size_t i = 0; i < aOther.Size(); ++i) {
        // % keeps the sign of a negative start, so n is added and the remainder taken again: with
        // n = 10, -3 becomes 7.
        const long long j = ((start + static_cast<long long>(i)) % n + n) % n;
        pSamples[static_cast<std::size_t>(j)] += aGain * aOther[i];
    }
}

void Signal::Scale(float aGain) {
    for (float& s : pSamples) s *= aGain;
}

float Signal::Peak() const {
    float peak = 0.0f;
    for (const float s : pSamples) peak = std::max(peak, std::abs(s));
    return peak;
}

double Signal::Rms() const {
    if (pSamples.empty()) return 0.0;
    double sum = 0.0;
    for (const float s : pSamples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(pSamples.size()));
}

void Signal::Normalize(float aPeak) {
    const float peak = Peak();
    // Silence stays as it is, as there is no peak to divide by.
    if (peak > 0.0f) Scale(aPeak / peak);
}

void Signal::FadeEdges(double aInSeconds, double anOutSeconds) {
    const auto n = pSamples.size();
    const auto in = std::min(n, static_cast<std::size_t>(aInSeconds * SAMPLE_RATE));
    const auto out = std::min(n, static_cast<std::size_t>(anOutSeconds * SAMPLE_RATE));
    for (std::size_t i = 0; i < in; ++i)
        pSamples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) {
        pSamples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void Signal::SoftLimit(float aThreshold) {
    const float headroom = 1.0f - aThreshold;
    for (float& s : pSamples) {
        const float a = std::abs(s);
        if (a > aThreshold) {
            // The excess is squeezed into the headroom: at threshold 0.8 a sample of 1.0 gives
            // over = 1 and comes out near 0.952.
            const float over = (a - aThreshold) / headroom;
            s = std::copysign(aThreshold + headroom * std::tanh(over), s);
        }
    }
}
