#pragma once

#include <vector>

namespace tv {
class AudioSource;
}

namespace tabbyvale {
// Plays a source with a random pitch offset, so repeated sounds do not sound identical.
class AudioSourceExtensions {
public:
    // Pitch 1 minus a random offset from -aVariance to +aVariance.
    static void PlayVariance(tv::AudioSource* aSource, float aVariance);
    // Pitch 1 minus a random offset from aMinVariance to aMaxVariance (both included).
    static void PlayVariance(tv::AudioSource* aSource, float aMinVariance, float aMaxVariance);
    // Elements 0 and 1 are the minimum and maximum; a shorter array is an error.
    static void PlayVariance(tv::AudioSource* aSource, const std::vector<float>& aVariances);
};
}  // namespace tabbyvale
