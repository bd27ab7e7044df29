/*
 * Finds a clip by trying each root in order with each extension, then keeps the result in one
 * process-wide cache that owns the clips. Callers get plain pointers, which hold until Clear() or
 * a change of roots.
 */
#include "platform/audio/AudioClipLoader.h"

#include "platform/core/InstallPaths.h"

#include <utility>

namespace tv {

namespace {
constexpr const char* EXTENSIONS[] = {".wav", ".ogg", ".flac"};
}

AudioClipLoader::AudioClipLoader() {
    roots_ = {InstallPaths::GeneratedAssets(), InstallPaths::SourceAssets()};
}

AudioClipLoader& AudioClipLoader::Get() {
    static AudioClipLoader loader;
    return loader;
}

AudioClip* AudioClipLoader::Load(std::string_view path) {
    AudioClipLoader& self = Get();
    const std::string key(path);
    // A cached null counts as a hit too. A path with no file is not cached, so it is searched for
    // again next time.
    if (const auto it = self.cache_.find(key); it != self.cache_.end()) return it->second.get();
    // Resource paths never climb out of the asset folders.
    if (key.empty() || key.find("..") != std::string::npos || key.front() == '/') return nullptr;
    for (const auto& root : self.roots_) {
        for (const char* extension : EXTENSIONS) {
            std::filesystem::path file = root / key;
            // Appends to the file name, so a dot inside the key survives.
            file += extension;
            std::error_code ec;
            if (!std::filesystem::exists(file, ec)) continue;
            // Decoded or not, the answer is remembered: a broken file is reported once.
            auto& slot = self.cache_[key];
            slot = AudioClip::Load(file);
            return slot.get();
        }
    }
    return nullptr;
}

void AudioClipLoader::SetRoots(std::vector<std::filesystem::path> roots) {
    // Cache keys do not include the root, so old entries would hide files under the new roots.
    Clear();
    Get().roots_ = std::move(roots);
}

void AudioClipLoader::ResetRoots() {
    SetRoots({InstallPaths::GeneratedAssets(), InstallPaths::SourceAssets()});
}

void AudioClipLoader::Clear() {
    Get().cache_.clear();
}

}  // namespace tv
