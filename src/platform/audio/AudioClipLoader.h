#pragma once
// Audio clips by resource path ("BundleAssets/Shared/Audio/SFX/Characters/CatPurr_SFX"): the
// first of <root>/<path>.wav, .ogg, .flac over the generated content and then the edited assets.
// Clips are decoded once and kept for the run. A path with no file gives null quietly (the
// caller reports it); a file that does not decode gives null with the clip's error line.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tv {

class AudioClipLoader {
public:
    static AudioClip* Load(std::string_view path);
    // Where clips are looked for, in order; tests point it elsewhere.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void ResetRoots();
    // Drops every cached clip (sources playing them fall silent).
    static void Clear();

private:
    static AudioClipLoader& Get();
    AudioClipLoader();

    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> cache_;
};

}  // namespace tv
