/*
 * Finds, loads and caches assets by type and extensionless path. Load sends GameObject to the
 * template library; for other types it tries each registered extension through AssetPaths and
 * hands the first file found to its loader. The cache owns the results, and callers get plain
 * pointers.
 */
#include "platform/resources/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/resources/TextAsset.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateLibrary.h"

namespace tv {

TV_DEFINE_CLASS(TextAsset) {}

namespace {

struct Registration {
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

// The type is part of the cache key, so one path can hold assets of two types side by side.
struct State {
    std::map<std::type_index, std::vector<Registration>> loaders;
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> cache;
    bool builtInsRegistered = false;
};

State& Current() {
    static State state;
    return state;
}

std::unique_ptr<Object> LoadText(const std::filesystem::path& file, const std::string& path) {
    // Binary mode keeps line endings and zero bytes as they are, which bytes() relies on.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Resources: cannot read {}", file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto asset = std::make_unique<TextAsset>(text.str());
    const auto slash = path.rfind('/');
    asset->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
    return asset;
}

// Runs first in both RegisterLoader and Load, so the built-in text loader stands ahead of later
// ones for TextAsset.
void RegisterBuiltIns() {
    State& s = Current();
    if (s.builtInsRegistered) return;
    s.builtInsRegistered = true;
    s.loaders[typeid(TextAsset)].push_back(
        {{".txt", ".json", ".csv", ".bytes", ".xml"}, &LoadText});
}

}  // namespace

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader) {
    RegisterBuiltIns();
    Current().loaders[type].push_back({std::move(extensions), std::move(loader)});
}

Object* Resources::Load(std::string_view path, std::type_index type) {
    RegisterBuiltIns();
    const std::string key(path);
    if (type == std::type_index(typeid(GameObject))) return TemplateLibrary::Get(key);

    State& s = Current();
    auto cached = s.cache.find({type, key});
    if (cached != s.cache.end()) return cached->second.get();

    const auto registered = s.loaders.find(type);
    if (registered == s.loaders.end()) {
        Log::Error("Resources: no loader for the type of \"{}\"", key);
        return nullptr;
    }
    for (const Registration& r : registered->second) {
        for (const std::string& extension : r.extensions) {
            const auto file = AssetPaths::Find(key + extension);
            if (!file) continue;
            std::unique_ptr<Object> asset;
            try {
                asset = r.loader(*file, key);
            } catch (const std::exception& e) {
                Log::Error("Resources: loading {} failed: {}", file->string(), e.what());
            }
            // The first file found decides: if it fails, no other extension is tried. Failures are
            // not cached, so the next call reads it again.
            if (!asset) return nullptr;
            Object* raw = asset.get();
            s.cache[{type, key}] = std::move(asset);
            return raw;
        }
    }
    // No file matched. This is not logged; the caller has to check for null.
    return nullptr;
}

void Resources::UnloadAll() {
    // Loaders stay registered, and templates are untouched because they never enter this cache.
    Current().cache.clear();
}

void Resources::Install() {
    SceneLoader::SetAssetLoader(
        [](const std::string& path, std::type_index type) { return Load(path, type); });
}

}  // namespace tv
