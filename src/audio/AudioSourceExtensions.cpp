/*
 * Gives a source a random pitch around 1 and plays it; the shorter overloads lead to the one with
 * a minimum and a maximum.
 */
#include "audio/AudioSourceExtensions.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace tabbyvale {
void AudioSourceExtensions::PlayVariance(tv::AudioSource* aSource, float aVariance) {
    PlayVariance(aSource, -aVariance, aVariance);
}

void AudioSourceExtensions::PlayVariance(tv::AudioSource* aSource, float aMinVariance,
                                         float aMaxVariance) {
    // The offset is subtracted: a range of -0.1 to 0.3 gives pitches from 0.7 to 1.1.
    aSource->pitch = 1.0f - tv::Random::Range(aMinVariance, aMaxVariance);
    aSource->Play();
}

void AudioSourceExtensions::PlayVariance(tv::AudioSource* aSource,
                                         const std::vector<float>& aVariances) {
    PlayVariance(aSource, aVariances.at(0), aVariances.at(1));
}
}  // namespace tabbyvale
