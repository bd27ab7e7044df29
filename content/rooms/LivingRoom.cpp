#include "FurnitureMeshes.h"
#include "RoomLayout.h"
#include "Rooms.h"

namespace roomgen {

namespace {
using V = glm::vec3;
std::string MeshPath(const std::string& name) {
    return kMeshFolder + name;
}
}  // namespace

Node Furniture(const std::string& name, const std::string& mesh, V position, float yaw) {
    Node node(name, position, V(0.0f, yaw, 0.0f));
    node.Mesh(MeshPath(mesh)).Static(true);
    return node;
}

Node Station(const std::string& name, const std::string& mesh, V position, V colliderCenter,
             V colliderSize, float yaw) {
    // Stations and toys are picked up, pushed and carried.
    Node node = Furniture(name, mesh, position, yaw);
    node.Static(false).Layer("Interactiveobject").BoxCollider(colliderCenter, colliderSize);
    return node;
}

Node DoorNode(const std::string& name, V position, float yaw, float threshold) {
    const V s = size::kDoor;
    Node door = Furniture(name, "Door", position, yaw);
    door.Static(false);
    door.Layer("Door").BoxCollider({0.0f, s.y * 0.5f, 0.0f}, s);
    // The door's front is its +z; the threshold lies that way, on the floor.
    door.Add(Node("Dummy", {0.0f, 0.0f, threshold}));
    return door;
}

Node FloorNode(const std::string& name, const std::string& mesh, float halfWidth, float back,
               float front) {
    Node floor = Furniture(name, mesh, V(0.0f));
    floor.Layer("Floor").BoxCollider({0.0f, -0.05f, (back + front) * 0.5f},
                                     {halfWidth * 2.0f, 0.1f, front - back});
    return floor;
}

Node FurnitureTrigger(V center, V size) {
    Node trigger("LivingRoomAssets");
    trigger.BoxCollider(center, size, true);
    return trigger;
}

Node LivingRoomParent() {
    using namespace layout;
    const RoomBox& box = kLivingBox;
    Node room("LivingRoomParent", kLivingOrigin);
    room.Add(FloorNode("LivingRoomFloor", "LivingFloor", box.halfWidth, box.back, box.front));
    room.Add(Furniture("LivingRoomWalls", "LivingWalls", V(0.0f)));
    room.Add(Furniture("LivingRoomRug", "Rug", V(0.0f, 0.0f, -1.7f)).Scale({3.0f, 1.0f, 2.1f}));

    // Furniture stands against the walls, clear of the cat's wander area (x within 1.5, z from
    // -2.5 to -1) and of its walks; each has a trigger that stops the walking cat.
    Node sofa = Furniture("Sofa", "Sofa", {0.0f, 0.0f, box.back + 0.45f});
    sofa.Add(FurnitureTrigger({0.0f, 0.45f, 0.0f}, {2.5f, 0.9f, 0.95f}));
    room.Add(std::move(sofa));
    Node shelf = Furniture("Bookshelf", "Bookshelf", {-box.halfWidth + 0.2f, 0.0f, -2.1f}, 90.0f);
    shelf.Add(FurnitureTrigger({0.0f, 1.0f, 0.0f}, {1.2f, 2.0f, 0.45f}));
    room.Add(std::move(shelf));
    Node table = Furniture("SideTable", "SideTable", {box.halfWidth - 0.35f, 0.0f, -1.2f});
    table.Add(FurnitureTrigger({0.0f, 0.4f, 0.0f}, {0.6f, 0.8f, 0.6f}));
    room.Add(std::move(table));
    Node lamp = Furniture("FloorLamp", "FloorLamp", {-box.halfWidth + 0.3f, 0.0f, -0.8f});
    lamp.Add(FurnitureTrigger({0.0f, 0.8f, 0.0f}, {0.45f, 1.6f, 0.45f}));
    room.Add(std::move(lamp));
    Node plant = Furniture("Plant", "Plant", {box.halfWidth - 0.4f, 0.0f, -2.4f});
    plant.Add(FurnitureTrigger({0.0f, 0.6f, 0.0f}, {0.6f, 1.2f, 0.6f}));
    room.Add(std::move(plant));

    // The toys and the basket lie round the cat's spot, near enough to the camera to be seen
    // whole on a 4:3 screen too; the basket is nearest, so that the sleeping cat is large.
    // The basket: "Dummy1" before it, "Dummy2" on the cushion (the jump in lasts 0.56 s or more
    // at the jump speed of 1.1).
    Node basket = Station("CatBasket", "CatBasket", {-0.95f, 0.0f, -1.5f}, {0.0f, 0.12f, 0.0f},
                          {size::kBasketDiameter, 0.24f, size::kBasketDiameter});
    basket.Add(Node("Dummy1", {0.5f, 0.0f, 0.45f}));
    basket.Add(Node("Dummy2", {0.0f, size::kBasketCushionTop, 0.0f}));
    room.Add(std::move(basket));

    // The box carries the wish name on its parent, the toy on the box itself.
    const V boxSize = size::kCardboardBox;
    Node boxParent("CardboardBox", {1.3f, 0.0f, -2.35f}, {0.0f, -20.0f, 0.0f});
    Node cardboard = Station("ToyCardboardBox", "CardboardBox", V(0.0f),
                             {0.0f, boxSize.y * 0.5f, 0.0f}, boxSize);
    cardboard.Add(Node("Dummy1", {0.3f, 0.0f, 0.85f}));
    cardboard.Add(Node("Dummy2", {0.0f, 0.02f, 0.0f}));
    boxParent.Add(std::move(cardboard));
    room.Add(std::move(boxParent));

    // The duck and the sneaker lie near the camera on either side of the cat: behind the cat on
    // its spawn, or behind the basket with the cat asleep in it, the cat's pick box covers them.
    // The duck: the cat waits at position 2, creeps to position 1 beside it, then retreats.
    Node duck = Station("ToyRubberDuck", "RubberDuck", {-0.7f, 0.0f, -0.8f}, {0.0f, 0.11f, 0.0f},
                        {0.2f, 0.22f, 0.26f}, 135.0f);
    duck.Surface("Rubber");
    // Child points are in the duck's frame; its front (+z) faces the middle of the room.
    duck.Add(Node("ToyRubberDuckCatPosition1Dummy", {0.0f, 0.0f, 0.34f}));
    duck.Add(Node("ToyRubberDuckCatPosition2Dummy", {0.0f, 0.0f, 1.05f}));
    room.Add(std::move(duck));

    // The sneaker: the cat crouches at position 1 and pounces to position 2 right beside it.
    Node sneaker = Station("ToySneaker", "Sneaker", {0.7f, 0.0f, -0.85f}, {0.0f, 0.07f, 0.0f},
                           {0.14f, 0.16f, 0.34f}, -106.0f);
    sneaker.Add(Node("ToysSneakerCatPosition1Dummy", {-0.25f, 0.0f, 0.85f}));
    sneaker.Add(Node("ToysSneakerCatPosition2Dummy", {-0.12f, 0.0f, 0.28f}));
    room.Add(std::move(sneaker));

    // The mouse rests on the sixth of its points and runs the loop Dummy1..Dummy6 between the
    // cat's spot and the basket, low in the picture, clear of the thought cloud. Upright it is
    // turned -90 about x (it is modelled lying).
    Node mouseParent("ToyMouseParent");
    const V mousePoints[] = {{-0.55f, 0.0f, -1.2f}, {-0.3f, 0.0f, -1.1f},  {-0.15f, 0.0f, -1.3f},
                             {-0.3f, 0.0f, -1.5f},  {-0.5f, 0.0f, -1.55f}, {-0.4f, 0.0f, -1.35f}};
    for (int i = 0; i < 6; ++i)
        mouseParent.Add(Node("Dummy" + std::to_string(i + 1), mousePoints[i]));
    room.Add(std::move(mouseParent));
    Node mouse("ToyMouse", mousePoints[5], {270.0f, 150.0f, 0.0f});
    mouse.Mesh(MeshPath("ToyMouse"))
        .Layer("Interactiveobject")
        .BoxCollider({0.0f, -0.03f, 0.05f}, {0.16f, 0.34f, 0.14f});
    room.Add(std::move(mouse));

    // The ball: the cat comes to point 1 (Dummy1) at its side; the paw sends it towards one of
    // Dummy2..Dummy4 (shifted 0.4 towards the camera), the cat runs after it, and it rolls back.
    const float r = size::kWoolenBallRadius;
    Node ball = Station("ToyWoolenBall", "WoolenBall", {0.7f, 0.15f, -1.45f}, V(0.0f), V(2.0f * r));
    ball.Surface("Wool");
    room.Add(std::move(ball));
    Node ballParent("ToyWoolenBallParent");
    const V ballPoints[] = {
        {0.27f, 0.0f, -1.65f}, {1.15f, 0.0f, -2.0f}, {1.2f, 0.0f, -1.65f}, {0.8f, 0.0f, -2.3f}};
    for (int i = 0; i < 4; ++i)
        ballParent.Add(Node("Dummy" + std::to_string(i + 1), ballPoints[i]));
    room.Add(std::move(ballParent));

    // The doors are in the back wall either side of the sofa, where the camera sees them.
    room.Add(DoorNode("LivingToKitchen", {1.9f, 0.0f, box.back + 0.02f}, 0.0f, 0.75f));
    room.Add(DoorNode("LivingToDressing", {-1.9f, 0.0f, box.back + 0.02f}, 0.0f, 0.75f));
    return room;
}

}  // namespace roomgen
