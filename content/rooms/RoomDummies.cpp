/*
 * Builds the tree of bare marker nodes that says where the camera and the cat start in each of the
 * three rooms, in world space, from the constants in RoomLayout.h.
 */
#include "RoomLayout.h"
#include "Rooms.h"

namespace roomgen {

Node RoomsDummies() {
    using namespace layout;
    Node root("RoomsDummies_Prefab");
    auto room = [](const std::string& name, glm::vec3 origin, glm::vec3 cat, glm::vec3 camera,
                   glm::vec3 euler) {
        Node node(name);
        // Room offsets become world positions here: the kitchen's origin x of 20 and its camera
        // offset give (20, 0.9, -0.15).
        node.Add(Node("CameraSpawn", origin + camera, euler));
        // The cat stands on the floor wherever it spawns.
        node.Add(Node("CatSpawn", {origin.x + cat.x, 0.0f, origin.z + cat.z}));
        return node;
    };
    root.Add(
        room("Kitchen", kKitchenOrigin, kKitchenCatSpawn, kKitchenCamera, kKitchenCameraEuler));
    root.Add(room("LivingRoom", kLivingOrigin, kLivingCatSpawn, kLivingCamera, kLivingCameraEuler));
    Node dressing = room("DressingRoom", kDressingOrigin, kDressingCatSpawn, kDressingCamera,
                         kDressingCameraEuler);
    dressing.Add(Node("PhotoCameraSpawn", kDressingOrigin + kDressingPhotoCamera,
                      kDressingPhotoCameraEuler));
    root.Add(std::move(dressing));
    return root;
}

}  // namespace roomgen
