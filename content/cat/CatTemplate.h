#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace catgen {

// Resource paths the cat's files are written to (below the generated-assets folder).
namespace paths {
inline const std::string kClips = "BundleAssets/Shared/Animations/Cat/";
inline const std::string kTextures = "BundleAssets/Shared/Textures/Cat/";
inline const std::string kMaterials = "BundleAssets/Shared/Materials/Cat/";
inline const std::string kModel = "BundleAssets/Shared/Prefabs/Cat/CatModel";
}  // namespace paths

// The cat's engine-side template: bones, anchors, the boned renderer, the player with every
// clip and the trigger collider. The game's cat template builds on it.
nlohmann::json CatModelTemplate();

}  // namespace catgen
