#pragma once
// The live hierarchy as JSON: for checking that a scene holds the paths the code looks up.
//   { "scene": "Game", "objects": [ { "path": "Interface/Camera", "layer": 8,
//     "layerName": "Interface", "tag": "Untagged", "active": true, "activeInHierarchy": true,
//     "components": ["Transform", "Camera"] }, ... ] }   (depth-first, in child order)

#include <nlohmann/json.hpp>

namespace tv {

class SceneDump {
public:
    static nlohmann::json ToJson();
};

}  // namespace tv
