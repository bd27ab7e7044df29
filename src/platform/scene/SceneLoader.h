#pragma once
// Builds scene objects from scene and template files (JSON).
//
// A scene file:     { "objects": [ <object>, ... ] }
// A template file:  <object>   (one root)
// An object:
//   { "name": "Interface", "layer": "Interface" (or 8), "tag": "MainCamera", "active": true,
//     "transform": { "position": [x, y, z], "rotation": [x, y, z] (local Euler degrees) or
//                    [x, y, z, w], "scale": [x, y, z] or s },
//     "components": [ { "class": "Camera", "enabled": true, "<field>": <value>, ... } ],
//     "children": [ <object>, ... ] }
// A template instance: { "prefab": "Prefabs/Medal", ... } takes the template's hierarchy; its
//   own "name", "layer", "tag", "active", "transform" override the template root's; each of
//   its "components" sets fields on the root's first component of that class (or adds one);
//   "children" are added; "overrides": { "Child/Path": { same keys but "prefab" } } changes
//   objects inside the instance.
// A reference field holds a path: "Root/Child" from a root object of the same file (falling
//   back to the live world, e.g. objects kept across scene loads), "." for the object itself,
//   "./Child/Grandchild" below it, or null.
// Every problem throws SceneError naming the file, the object and the field; nothing is left
// half-built.

#include <filesystem>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/SceneError.h"

namespace tv {

class GameObject;
class Object;

class SceneLoader {
public:
    // Awake/OnEnable run once every object of the file is built and its fields are set.
    static std::vector<GameObject*> LoadScene(const std::filesystem::path& file);
    static std::vector<GameObject*> LoadSceneText(const std::string& text,
                                                  const std::string& fileName);
    // Template objects (outside the scene); returns the root.
    static GameObject* LoadTemplate(const std::filesystem::path& file);
    static GameObject* LoadTemplateText(const std::string& text, const std::string& fileName);

    // How fields that name assets are resolved (Resources installs itself here).
    using AssetLoader = std::function<Object*(const std::string& path, std::type_index type)>;
    static void SetAssetLoader(AssetLoader loader);
};

}  // namespace tv
