#include "FurnitureMeshes.h"
#include "RoomLayout.h"
#include "Rooms.h"

namespace roomgen {

namespace {
using V = glm::vec3;

// A bowl with the point "Dummy" where the cat stands to eat or drink, beside it at a slant so
// the camera sees the cat's side.
Node BowlStation(const std::string& name, V position, V standOffset) {
    const V s = size::kFoodBowl;
    Node bowl = Station(name, name, position, {0.0f, s.y * 0.5f, 0.0f},
                        {s.x + 0.04f, s.y + 0.04f, s.z + 0.04f});
    bowl.Add(Node("Dummy", standOffset));
    return bowl;
}
}  // namespace

Node KitchenParent() {
    using namespace layout;
    const RoomBox& box = kKitchenBox;
    Node room("KitchenParent", kKitchenOrigin);
    room.Add(FloorNode("KitchenFloor", "KitchenFloor", box.halfWidth, box.back, box.front));
    room.Add(Furniture("KitchenWalls", "KitchenWalls", V(0.0f)));
    // Everything the kitchen needs stands within a step of the cat: the bowls behind it either
    // side, the litter box on the left, the medical kit on the worktop, the door on the right.
    room.Add(Furniture("KitchenCounter", "Counter",
                       {(kCounterLeft + kCounterRight) * 0.5f, 0.0f, box.back + 0.31f}));
    room.Add(Furniture("Fridge", "Fridge", {kCounterLeft - 0.42f, 0.0f, box.back + 0.36f}));

    room.Add(BowlStation("FoodBowl", {-0.3f, 0.0f, -2.05f}, {-0.24f, 0.0f, 0.2f}));
    room.Add(BowlStation("WaterBowl", {0.4f, 0.0f, -2.05f}, {0.24f, 0.0f, 0.2f}));

    // The litter box on the left: "Dummy1" before it, "Dummy2" on the sand (at 1.5 times
    // the walk speed the jump in lasts 0.56 s or more).
    const V s = size::kLitterBox;
    Node litter = Station("LitterBox", "LitterBox", {-1.0f, 0.0f, -1.85f}, {0.0f, s.y * 0.5f, 0.0f},
                          {s.x + 0.04f, s.y + 0.04f, s.z + 0.04f}, 25.0f);
    litter.Add(Node("Dummy1", {0.05f, 0.0f, 0.72f}));
    litter.Add(Node("Dummy2", {0.0f, size::kLitterSandTop, 0.0f}));
    room.Add(std::move(litter));

    // The medical kit sits on the worktop; the cat uses it where it stands.
    const V k = size::kMediKit;
    room.Add(Station("MediKit", "MediKit", {0.4f, 0.91f, box.back + 0.3f}, {0.0f, k.y * 0.5f, 0.0f},
                     {k.x + 0.04f, k.y + 0.08f, k.z + 0.04f}, -10.0f));

    room.Add(DoorNode("KitchenToLiving", {1.25f, 0.0f, box.back + 0.02f}, 0.0f, 0.75f));
    return room;
}

}  // namespace roomgen
