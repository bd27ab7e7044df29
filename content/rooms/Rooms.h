#pragma once
// The room templates: "Rooms_Prefab" (the three rooms, the light, the petting backdrop) and
// "RoomsDummies_Prefab" (camera and cat spawns). Both are scene roots, since the game finds
// "Rooms_Prefab/DressingRoomParent" and "RoomsDummies_Prefab/<room>/CatSpawn" by path.

#include "Node.h"

namespace roomgen {

Node LivingRoomParent();
Node KitchenParent();
Node DressingRoomParent();
Node RoomsDummies();

// Pieces the room builders share.
Node Furniture(const std::string& name, const std::string& mesh, glm::vec3 position,
               float yaw = 0.0f);
// A station or toy: its mesh and a collider on "Interactiveobject" on the object itself.
Node Station(const std::string& name, const std::string& mesh, glm::vec3 position,
             glm::vec3 colliderCenter, glm::vec3 colliderSize, float yaw = 0.0f);
// A door facing `yaw` (0: set in the back wall, facing the camera) with its threshold "Dummy"
// `threshold` in front of it.
Node DoorNode(const std::string& name, glm::vec3 position, float yaw, float threshold);
// A room's floor: top at y = 0, on "Floor", covering the room.
Node FloorNode(const std::string& name, const std::string& mesh, float halfWidth, float back,
               float front);
// A trigger named as the cat's walk checks ("LivingRoomAssets") around a piece of furniture.
Node FurnitureTrigger(glm::vec3 center, glm::vec3 size);

}  // namespace roomgen
