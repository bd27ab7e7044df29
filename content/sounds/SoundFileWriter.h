#pragma once

#include <filesystem>
#include <vector>

#include "Signal.h"

// Writes one or more equally long channels as a 16-bit PCM WAV file. Throws on failure, so a
// build never goes on with a sound missing.
void WriteWav(const std::filesystem::path& aPath, const std::vector<const Signal*>& aChannels);
