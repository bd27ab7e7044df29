#pragma once
// Where the rooms and their points are. The living room sits around the world origin (the cat's
// wander area and petting spot are fixed there); the kitchen and the dressing room stand apart
// along x, so the camera's jump between rooms never shows the neighbour. Positions inside a room
// are relative to its origin; the camera and cat spawns are written in world space.

#include <glm/vec3.hpp>

namespace roomgen::layout {

using V = glm::vec3;

inline constexpr V kLivingOrigin{0.0f, 0.0f, 0.0f};
inline constexpr V kKitchenOrigin{20.0f, 0.0f, 0.0f};
inline constexpr V kDressingOrigin{-20.0f, 0.0f, 0.0f};

// Every room is a closed box (walls all round and a ceiling) small enough that the stations
// stand close round the cat; the camera stands inside, near and low, so that the cat at its
// spawn is a large part of the picture and no view out of the box exists.
struct RoomBox {
    float halfWidth;
    float back;
    float front;
    float wallHeight;
};
// The living room's back wall leaves the cat's wander area (x within 1.5, z from -2.5 to -1)
// clear of the sofa's trigger.
inline constexpr RoomBox kLivingBox{2.7f, -3.6f, 1.3f, 2.6f};
inline constexpr RoomBox kKitchenBox{2.2f, -2.7f, 1.2f, 2.6f};
inline constexpr RoomBox kDressingBox{2.5f, -3.6f, 0.6f, 2.6f};

// Spawns (room-relative). Cameras look along -z, pitched down onto the cat. The camera starts
// with a 60 degree view; the living room narrows it to 50 and it stays so afterwards, so every
// room is laid out for both.
inline constexpr V kLivingCatSpawn{0.0f, 0.0f, -0.95f};
// Not nearer than 0.5 to z = 0: the petting hearts are drawn there.
inline constexpr V kLivingCamera{0.0f, 0.85f, 0.55f};
inline constexpr V kLivingCameraEuler{15.0f, 180.0f, 0.0f};
inline constexpr V kKitchenCatSpawn{0.0f, 0.0f, -1.25f};
inline constexpr V kKitchenCamera{0.0f, 0.9f, -0.15f};
inline constexpr V kKitchenCameraEuler{17.0f, 180.0f, 0.0f};
inline constexpr V kDressingCatSpawn{0.0f, 0.0f, -1.6f};
inline constexpr V kDressingCamera{0.0f, 0.55f, -0.5f};
inline constexpr V kDressingCameraEuler{12.0f, 180.0f, 0.0f};
inline constexpr V kDressingPhotoCamera{0.0f, 0.42f, -0.6f};
inline constexpr V kDressingPhotoCameraEuler{8.0f, 180.0f, 0.0f};

}  // namespace roomgen::layout
