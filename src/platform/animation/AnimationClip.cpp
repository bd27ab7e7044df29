/*
 * Reads clip files and turns their text into AnimationClip objects. There are two ways in: the
 * loader registered with Resources gives each clip to its caller, while LoadResource keeps its
 * clips in its own cache and hands out plain pointers. Both read the whole file and go through
 * Parse, which leaves the format to ClipData::Parse.
 */
#include "platform/animation/AnimationClip.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/resources/Resources.h"
#include "platform/scene/AssetPaths.h"

namespace tv {

TV_DEFINE_CLASS(AnimationClip) {}

namespace {

// So that templates can list clips in their fields and the game can load them by path.
std::unique_ptr<Object> LoadClipFile(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::unique_ptr<AnimationClip> clip =
        AnimationClip::Parse(text.str(), error, path.substr(path.find_last_of('/') + 1));
    if (!clip) Log::Error("[Animation] {}: {}", file.string(), error);
    return clip;
}

// The comma expression runs the registration while statics are initialised and then yields true;
// the constant exists only for that effect.
[[maybe_unused]] const bool kRegistered =
    (Resources::RegisterLoader<AnimationClip>({std::string(AnimationClip::kSuffix)}, &LoadClipFile),
     true);

}  // namespace

AnimationClip::AnimationClip(ClipData contents) : data(std::move(contents)) {
    SetName(data.name);
}

AnimationClip* AnimationClip::LoadResource(const std::string& resourcePath) {
    // Clips are small and shared by every copy of a template: kept for the whole run.
    static std::map<std::string, std::unique_ptr<AnimationClip>> cache;
    if (const auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
    // The empty slot is made before the lookup, so a missing or broken file leaves a null entry:
    // later calls return null from the cache without logging again.
    std::unique_ptr<AnimationClip>& slot = cache[resourcePath];
    const auto file = AssetPaths::Find(resourcePath + std::string(kSuffix));
    if (!file) {
        Log::Warning("[Animation] no clip \"{}\"", resourcePath);
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // stem.
    const std::string stem = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    std::string error;
    slot = Parse(text.str(), error, stem);
    if (!slot) Log::Error("[Animation] {}: {}", file->string(), error);
    return slot.get();
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string& error,
                                                    std::string_view fallbackName) {
    ClipData contents;
    if (!ClipData::Parse(text, contents, error, fallbackName)) return nullptr;
    return std::make_unique<AnimationClip>(std::move(contents));
}

}  // namespace tv
