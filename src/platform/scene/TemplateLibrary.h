#pragma once
// Template objects by resource path ("Prefabs/Fade" -> "<asset folder>/Prefabs/Fade.prefab.json"),
// loaded once.

#include <string>
#include <string_view>

namespace tv {

class GameObject;

class TemplateLibrary {
public:
    static constexpr std::string_view kSuffix = ".prefab.json";

    // Null when there is no such file; a broken file throws SceneError.
    static GameObject* Get(const std::string& resourcePath);
    // Forgets (and destroys) every loaded template.
    static void Clear();
};

}  // namespace tv
