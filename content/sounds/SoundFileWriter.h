#pragma once

#include <filesystem>
#include <vector>

#include "Signal.h"

// Writes one or more equally long channels as a 16-bit PCM WAV file. Throws on failure, so a
// build never goes on with a sound missing.
void WriteWav(const std::filesystem::path& aPath, const std::vector<const Signal*>& aChannels);

// The same as Ogg Vorbis at a quality of 0 (worst) to 1 (best): a tenth of the size, for long
// pieces the game streams.
void WriteVorbis(const std::filesystem::path& aPath, const std::vector<const Signal*>& aChannels,
                 double aQuality);
