#pragma once
// Sound files to samples: libsndfile on the desktop, a WAV reader and stb_vorbis in the browser.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tv {

// Decodes a whole file to interleaved 16-bit samples (mono or stereo); false, logged as an error,
// when it is not a sound this build reads.
bool DecodeSoundFile(const std::filesystem::path& file, std::vector<int16_t>& out, int& channels,
                     int& frequency);

}  // namespace tv
