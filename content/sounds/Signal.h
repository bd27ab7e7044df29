#pragma once

#include <cstddef>
#include <vector>

// One channel of audio at the generator's sample rate, with the mixing steps the sound
// recipes need.
class Signal {
public:
    static constexpr int SAMPLE_RATE = 44100;

    explicit Signal(double aSeconds);

    std::size_t Size() const { return pSamples.size(); }
    double Seconds() const { return static_cast<double>(pSamples.size()) / SAMPLE_RATE; }
    float& operator[](std::size_t anIndex) { return pSamples[anIndex]; }
    float operator[](std::size_t anIndex) const { return pSamples[anIndex]; }
    const std::vector<float>& Samples() const { return pSamples; }

    // Mixes another signal in, starting at a time; past the end it is cut off, or wrapped round
    // to the start for sounds that must loop without a seam.
    void Add(const Signal& aOther, double aStartSeconds, float aGain = 1.0f);
    void AddWrapped(const Signal& aOther, double aStartSeconds, float aGain = 1.0f);
    void Scale(float aGain);
    float Peak() const;
    double Rms() const;
    void Normalize(float aPeak);
    // Short linear ramps so that one-shot sounds never start or stop with a click.
    void FadeEdges(double aInSeconds, double anOutSeconds);
    // Gentle saturation that keeps every sample inside (-1, 1).
    void SoftLimit(float aThreshold);

private:
    std::vector<float> pSamples;
};
