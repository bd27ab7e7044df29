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

// Every room: walls at x = +-halfWidth and z = back; open towards the camera.
struct RoomBox {
    float halfWidth;
    float back;
    float front;
    float wallHeight;
};
inline constexpr RoomBox kLivingBox{4.6f, -4.6f, 1.8f, 3.0f};
inline constexpr RoomBox kKitchenBox{4.2f, -4.2f, 1.6f, 2.8f};
inline constexpr RoomBox kDressingBox{3.6f, -4.0f, 1.4f, 2.8f};

// Spawns (room-relative). Cameras look along -z, pitched down onto the room's centre.
inline constexpr V kLivingCatSpawn{0.0f, 0.0f, -1.3f};
inline constexpr V kLivingCamera{0.0f, 1.55f, 2.9f};
inline constexpr V kLivingCameraEuler{15.0f, 180.0f, 0.0f};
inline constexpr V kKitchenCatSpawn{0.0f, 0.0f, -1.3f};
inline constexpr V kKitchenCamera{0.0f, 2.0f, 3.2f};
inline constexpr V kKitchenCameraEuler{20.0f, 180.0f, 0.0f};
inline constexpr V kDressingCatSpawn{0.0f, 0.0f, -1.6f};
inline constexpr V kDressingCamera{0.0f, 1.15f, 0.9f};
inline constexpr V kDressingCameraEuler{16.0f, 180.0f, 0.0f};
inline constexpr V kDressingPhotoCamera{0.0f, 0.6f, -0.05f};
inline constexpr V kDressingPhotoCameraEuler{12.0f, 180.0f, 0.0f};

}  // namespace roomgen::layout
