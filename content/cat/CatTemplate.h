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
inline const std::string kFurMesh = "BundleAssets/Shared/Meshes/Cat/CatFur";
inline const std::string kClothes = "BundleAssets/Shared/Prefabs/Clothes/";
inline const std::string kClothesMeshes = "BundleAssets/Shared/Meshes/Clothes/";
// One lit white material: the clothes' colours are in their meshes.
inline const std::string kClothesMaterial = "BundleAssets/Shared/Materials/Clothes/Clothes";
inline const std::string kEffects = "BundleAssets/Shared/Prefabs/Effects/";
inline const std::string kEffectTextures = "BundleAssets/Shared/Textures/Effects/";
inline const std::string kEffectMaterials = "BundleAssets/Shared/Materials/Effects/";
inline const std::string kTreat = "BundleAssets/Shared/Prefabs/Treat/Cookie_Prefab";
inline const std::string kTreatMesh = "BundleAssets/Shared/Meshes/Treat/Cookie";
}  // namespace paths

// The cat's engine-side template: bones, anchors, the boned renderer, the player with every
// clip and the trigger collider. The game's cat template builds on it.
nlohmann::json CatModelTemplate();
// The fur surface as a mesh file, with four bone indices (into the renderer's "skinBones") and
// weights per vertex.
nlohmann::json CatFurMesh();

}  // namespace catgen
