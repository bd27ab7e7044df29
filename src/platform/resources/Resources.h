#pragma once
// Assets by resource path (no extension: "Prefabs/Fade", "Config/Globals") over the asset
// folders (see AssetPaths), loaded once and cached. A missing asset gives null and never throws
// (only a broken template, which is bad content, throws SceneError).
//
// Other modules register a loader per C++ type and file extensions:
//     Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const std::filesystem::path& f,
//         const std::string& path) -> std::unique_ptr<Object> { ... });
// Built in: TextAsset (.txt, .json, .csv, .bytes, .xml) and templates (GameObject,
// ".prefab.json").

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Object.h"

namespace tv {

class Resources {
public:
    // Null (and logged) when the file does not load.
    using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file,
                                                         const std::string& resourcePath)>;

    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
    }
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader);

    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, typeid(T)));
    }
    static Object* Load(std::string_view path, std::type_index type);

    // Drops every cached asset (objects still pointing at them must be gone).
    static void UnloadAll();
    // Lets scene files name assets in fields; the engine calls it at start-up.
    static void Install();
};

}  // namespace tv
