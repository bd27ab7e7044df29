#pragma once
// Every mesh the rooms draw, by name (written as Meshes/Rooms/<name>.mesh.json). Each piece has
// its origin on the floor at its middle and its front towards +z.

#include "MeshParts.h"

#include <string>
#include <utility>
#include <vector>

namespace roomgen {

inline const std::string kMeshFolder = "Meshes/Rooms/";

std::vector<std::pair<std::string, Parts>> RoomMeshes();

// Sizes the room builders also need (colliders, child points).
namespace size {
inline constexpr Vec3 kFoodBowl{0.24f, 0.08f, 0.24f};
inline constexpr Vec3 kLitterBox{0.62f, 0.15f, 0.48f};
inline constexpr float kLitterSandTop = 0.11f;
inline constexpr Vec3 kMediKit{0.34f, 0.24f, 0.14f};
inline constexpr float kBasketDiameter = 0.8f;
inline constexpr float kBasketCushionTop = 0.07f;
inline constexpr Vec3 kCardboardBox{0.62f, 0.36f, 0.52f};
inline constexpr float kWoolenBallRadius = 0.14f;
inline constexpr Vec3 kDoor{1.0f, 2.15f, 0.12f};
inline constexpr float kPlatformDiameter = 1.1f;
inline constexpr float kPlatformThickness = 0.03f;
}  // namespace size

// The kitchen's worktop runs along the back wall between these x (room-relative).
inline constexpr float kCounterLeft = -1.45f, kCounterRight = 0.7f;

}  // namespace roomgen
