#include "FurnitureMeshes.h"
#include "RoomLayout.h"
#include "Rooms.h"

namespace roomgen {

namespace {
using V = glm::vec3;
}  // namespace

Node DressingRoomParent() {
    using namespace layout;
    const RoomBox& box = kDressingBox;
    Node room("DressingRoomParent", kDressingOrigin);
    room.Add(FloorNode("DressingRoomFloor", "DressingFloor", box.halfWidth, box.back, box.front));
    room.Add(Furniture("DressingRoomWalls", "DressingWalls", V(0.0f)));
    // The cat turns on the platform close to the camera; behind it the wardrobe, the rack of
    // clothes and the mirror line the back wall, and the door is on the left, clear of the
    // wish cloud.
    room.Add(Furniture("Wardrobe", "Wardrobe", {1.75f, 0.0f, box.back + 0.32f}));
    room.Add(Furniture("Mirror", "Mirror", {-2.0f, 0.0f, box.back + 0.25f}, 8.0f));
    room.Add(Furniture("ClothesRack", "ClothesRack", {0.3f, 0.0f, box.back + 0.4f}));
    room.Add(Furniture("HatStand", "HatStand", {-2.0f, 0.0f, -1.4f}));

    // The turntable the cat stands on: the dressing room turns "Platform" by its third Euler
    // angle while the player drags, with the first two at (270, 182.5), so the disc is modelled
    // with its axis along its own z.
    Node base("PlatformBase", {kDressingCatSpawn.x, 0.0f, kDressingCatSpawn.z});
    base.Mesh(kMeshFolder + "PlatformBase");
    Node platform("Platform", V(0.0f), {270.0f, 182.5f, 0.0f});
    const float d = size::kPlatformDiameter, t = size::kPlatformThickness;
    platform.Mesh(kMeshFolder + "Platform")
        .Layer("TurningTable")
        .BoxCollider({0.0f, 0.0f, t * 0.5f}, {d, d, t + 0.02f});
    base.Add(std::move(platform));
    room.Add(std::move(base));

    room.Add(DoorNode("DressingToLiving", {-1.0f, 0.0f, box.back + 0.02f}, 0.0f, 0.75f));
    return room;
}

}  // namespace roomgen
