// The rooms against what the game's code expects of them: names and paths, layers, points the
// cat walks to, jump lengths, the floor, clear walking paths, clicks from each room's camera.
#include "RoomsFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Screen.h"

#include <glm/geometric.hpp>

#include <functional>
#include <map>

using namespace tv;
using rooms::RoomsWorld;

namespace {

float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// The layers the pointer picks in the room.
uint32_t PickMask() {
    uint32_t mask = 0;
    for (const char* layer : {"Cat", "Interactiveobject", "Floor", "Door", "TurningTable"})
        mask |= 1u << LayerMask::NameToLayer(layer);
    return mask;
}

void Visit(GameObject* object, const std::function<void(GameObject*)>& visit) {
    visit(object);
    for (Transform* child : object->transform()->children()) Visit(child->gameObject(), visit);
}

// Rows of the component table by full object path.
std::multimap<std::string, nlohmann::json> ComponentRows() {
    const nlohmann::json table = rooms::ReadJson(std::filesystem::path(TV_SOURCE_DIR) /
                                                 "assets/Prefabs/Rooms/RoomComponents.json");
    std::multimap<std::string, nlohmann::json> rows;
    for (const nlohmann::json& row : table["rows"])
        rows.emplace(row["template"].get<std::string>() + "/" + row["object"].get<std::string>(),
                     row["component"]);
    return rows;
}

bool HasRow(const std::multimap<std::string, nlohmann::json>& rows, const std::string& path,
            const std::string& cls) {
    auto [from, to] = rows.equal_range(path);
    for (auto it = from; it != to; ++it)
        if (it->second["class"] == cls) return true;
    return false;
}

// The object whose ObjectProperties the pointer finds for a hit: the hit object or its nearest
// parent with one.
GameObject* PropertiesHolder(GameObject* hit,
                             const std::multimap<std::string, nlohmann::json>& rows) {
    for (Transform* t = hit->transform(); t; t = t->parent())
        if (HasRow(rows, t->gameObject()->path(), "ObjectProperties")) return t->gameObject();
    return nullptr;
}

Camera* SpawnCamera(const std::string& spawn, float fieldOfView) {
    GameObject* object = GameObject::Create("TestCamera");
    const Transform* at = GameObject::Find(spawn)->transform();
    object->transform()->SetPosition(at->position());
    object->transform()->SetRotation(at->rotation());
    Camera* camera = object->AddComponent<Camera>();
    camera->fieldOfView = fieldOfView;
    return camera;
}

}  // namespace

TEST_F(RoomsWorld, NamedObjectsExistWithCollidersOnTheirLayers) {
    struct Row {
        std::string path;
        const char* layer;  // null: a point or a parent, no collider needed
    };
    std::vector<Row> rows = {
        {"Rooms_Prefab/DressingRoomParent", nullptr},
        {"Rooms_Prefab/DressingRoomParent/PlatformBase/Platform", "TurningTable"},
        {"FoodBowl", "Interactiveobject"},
        {"FoodBowl/Dummy", nullptr},
        {"WaterBowl", "Interactiveobject"},
        {"WaterBowl/Dummy", nullptr},
        {"LitterBox", "Interactiveobject"},
        {"LitterBox/Dummy1", nullptr},
        {"LitterBox/Dummy2", nullptr},
        {"MediKit", "Interactiveobject"},
        {"CatBasket", "Interactiveobject"},
        {"CatBasket/Dummy1", nullptr},
        {"CatBasket/Dummy2", nullptr},
        {"CardboardBox", nullptr},
        {"CardboardBox/ToyCardboardBox", "Interactiveobject"},
        {"ToyCardboardBox/Dummy1", nullptr},
        {"ToyCardboardBox/Dummy2", nullptr},
        {"ToyRubberDuck", "Interactiveobject"},
        {"ToyRubberDuck/ToyRubberDuckCatPosition1Dummy", nullptr},
        {"ToyRubberDuck/ToyRubberDuckCatPosition2Dummy", nullptr},
        {"ToySneaker", "Interactiveobject"},
        {"ToySneaker/ToysSneakerCatPosition1Dummy", nullptr},
        {"ToySneaker/ToysSneakerCatPosition2Dummy", nullptr},
        {"ToyMouse", "Interactiveobject"},
        {"ToyWoolenBall", "Interactiveobject"},
        {"LivingRoomFloor", "Floor"},
        {"KitchenFloor", "Floor"},
        {"DressingRoomFloor", "Floor"},
        {"PettingBackdrop", "MouseToWorld"},
    };
    for (int i = 1; i <= 6; ++i)
        rows.push_back({"ToyMouseParent/Dummy" + std::to_string(i), nullptr});
    for (int i = 1; i <= 4; ++i)
        rows.push_back({"ToyWoolenBallParent/Dummy" + std::to_string(i), nullptr});
    for (const char* door :
         {"LivingToKitchen", "LivingToDressing", "KitchenToLiving", "DressingToLiving"}) {
        rows.push_back({door, "Door"});
        rows.push_back({std::string(door) + "/Dummy", nullptr});
    }
    for (const char* room : {"Kitchen", "LivingRoom", "DressingRoom"})
        for (const char* point : {"CameraSpawn", "CatSpawn"})
            rows.push_back({std::string("RoomsDummies_Prefab/") + room + "/" + point, nullptr});
    rows.push_back({"RoomsDummies_Prefab/DressingRoom/PhotoCameraSpawn", nullptr});

    for (const Row& row : rows) {
        GameObject* object = Object(row.path);
        if (!object || !row.layer) continue;
        EXPECT_EQ(LayerMask::LayerToName(object->layer()), row.layer) << row.path;
        EXPECT_NE(object->GetComponent<Collider>(), nullptr)
            << row.path << " has no collider of its own";
    }
    EXPECT_NE(Light::MainDirectional(), nullptr) << "the rooms bring their light";
}

// Walls, floors and furniture never move and are marked static; what the cat uses, pushes or
// walks through is not. The two toys that bounce carry their surfaces.
TEST_F(RoomsWorld, StaticFurnitureAndMovingToys) {
    struct Row {
        const char* path;
        bool isStatic;
    };
    const Row rows[] = {
        {"LivingRoomWalls", true},
        {"LivingRoomFloor", true},
        {"Sofa", true},
        {"KitchenCounter", true},
        {"DressingRoomFloor", true},
        {"Wardrobe", true},
        {"FoodBowl", false},
        {"ToyWoolenBall", false},
        {"ToyMouse", false},
        {"CatBasket", false},
        {"LivingToKitchen", false},
        {"Rooms_Prefab/DressingRoomParent/PlatformBase/Platform", false},
    };
    for (const Row& row : rows) {
        GameObject* object = Object(row.path);
        if (!object) continue;
        EXPECT_EQ(object->isStatic(), row.isStatic) << row.path;
    }
    for (const auto& [toy, surface] :
         {std::pair{"ToyRubberDuck", "Rubber"}, std::pair{"ToyWoolenBall", "Wool"}}) {
        GameObject* object = Object(toy);
        if (!object) continue;
        const Collider* collider = object->GetComponent<Collider>();
        ASSERT_NE(collider, nullptr) << toy;
        ASSERT_NE(collider->sharedMaterial.get(), nullptr) << toy;
        EXPECT_EQ(collider->sharedMaterial->name(), surface) << toy;
    }
}

TEST_F(RoomsWorld, NamesTheGameLooksUpAreUnique) {
    std::map<std::string, int> counts;
    for (GameObject* root : roots_) Visit(root, [&](GameObject* o) { ++counts[o->name()]; });
    for (const char* name : {"LivingRoom",
                             "Kitchen",
                             "DressingRoom",
                             "Rooms_Prefab",
                             "RoomsDummies_Prefab",
                             "FoodBowl",
                             "WaterBowl",
                             "LitterBox",
                             "MediKit",
                             "CatBasket",
                             "CardboardBox",
                             "ToyCardboardBox",
                             "ToyRubberDuck",
                             "ToySneaker",
                             "ToyMouse",
                             "ToyWoolenBall",
                             "ToyMouseParent",
                             "ToyWoolenBallParent",
                             "LivingToKitchen",
                             "LivingToDressing",
                             "KitchenToLiving",
                             "DressingToLiving",
                             "DressingRoomParent"})
        EXPECT_EQ(counts[name], 1) << name;
    for (const char* name : {"Cat_Prefab", "Main Camera", "Interface"})
        EXPECT_EQ(counts[name], 0) << name;
    // The camera finds the living room's spawn below the single "LivingRoom".
    EXPECT_NE(GameObject::Find("LivingRoom")->transform()->Find("CameraSpawn"), nullptr);
}

TEST_F(RoomsWorld, PointsStandOnTheirRoomsFloorAndNoneIsAtTheOrigin) {
    struct Point {
        std::string path;
        const char* floor;  // the floor below it, or null for points raised onto furniture
    };
    const std::vector<Point> points = {
        {"RoomsDummies_Prefab/Kitchen/CatSpawn", "KitchenFloor"},
        {"RoomsDummies_Prefab/LivingRoom/CatSpawn", "LivingRoomFloor"},
        {"RoomsDummies_Prefab/DressingRoom/CatSpawn", "DressingRoomFloor"},
        {"FoodBowl/Dummy", "KitchenFloor"},
        {"WaterBowl/Dummy", "KitchenFloor"},
        {"LitterBox/Dummy1", "KitchenFloor"},
        {"LitterBox/Dummy2", nullptr},
        {"CatBasket/Dummy1", "LivingRoomFloor"},
        {"CatBasket/Dummy2", nullptr},
        {"ToyCardboardBox/Dummy1", "LivingRoomFloor"},
        {"ToyCardboardBox/Dummy2", nullptr},
        {"ToyRubberDuck/ToyRubberDuckCatPosition1Dummy", "LivingRoomFloor"},
        {"ToyRubberDuck/ToyRubberDuckCatPosition2Dummy", "LivingRoomFloor"},
        {"ToySneaker/ToysSneakerCatPosition1Dummy", "LivingRoomFloor"},
        {"ToySneaker/ToysSneakerCatPosition2Dummy", "LivingRoomFloor"},
        {"ToyMouseParent/Dummy1", "LivingRoomFloor"},
        {"ToyMouseParent/Dummy2", "LivingRoomFloor"},
        {"ToyMouseParent/Dummy3", "LivingRoomFloor"},
        {"ToyMouseParent/Dummy4", "LivingRoomFloor"},
        {"ToyMouseParent/Dummy5", "LivingRoomFloor"},
        {"ToyMouseParent/Dummy6", "LivingRoomFloor"},
        {"ToyWoolenBallParent/Dummy1", "LivingRoomFloor"},
        {"ToyWoolenBallParent/Dummy2", "LivingRoomFloor"},
        {"ToyWoolenBallParent/Dummy3", "LivingRoomFloor"},
        {"ToyWoolenBallParent/Dummy4", "LivingRoomFloor"},
        {"LivingToKitchen/Dummy", "LivingRoomFloor"},
        {"LivingToDressing/Dummy", "LivingRoomFloor"},
        {"KitchenToLiving/Dummy", "KitchenFloor"},
        {"DressingToLiving/Dummy", "DressingRoomFloor"},
        // Turn targets and the stations' own positions.
        {"FoodBowl", nullptr},
        {"WaterBowl", nullptr},
        {"ToyRubberDuck", nullptr},
        {"ToySneaker", nullptr},
        {"ToyMouse", nullptr},
        {"ToyWoolenBall", nullptr},
        {"RoomsDummies_Prefab/Kitchen/CameraSpawn", nullptr},
        {"RoomsDummies_Prefab/LivingRoom/CameraSpawn", nullptr},
    };
    for (const Point& point : points) {
        const Vector3 p = Position(point.path);
        EXPECT_GT(glm::length(p), 0.01f)
            << point.path << " is at the origin, which means \"no step\"";
        if (!point.floor) continue;
        EXPECT_NEAR(p.y, 0.0f, 1e-4f) << point.path;
        RaycastHit hit;
        ASSERT_TRUE(
            Physics::Raycast(p + Vector3(0, 0.5f, 0), Vector3(0, -1, 0), hit, 1.0f, Mask("Floor")))
            << point.path << " has no floor under it";
        EXPECT_EQ(hit.collider->gameObject()->name(), point.floor) << point.path;
    }
    // The toys that run start and end on their last point.
    EXPECT_LT(glm::length(Position("ToyMouse") - Position("ToyMouseParent/Dummy6")), 1e-4f);
}

TEST_F(RoomsWorld, JumpsLastLongEnoughForTheLandingSound) {
    // At the jump speeds the game sets (litter box 1.5 x walk, basket 1.1, box 2 x walk) these
    // distances take the 0.56 s after which the landing sounds.
    struct Jump {
        const char* from;
        const char* to;
        float atLeast;
    };
    for (const Jump& j : {Jump{"LitterBox/Dummy1", "LitterBox/Dummy2", 0.63f},
                          Jump{"CatBasket/Dummy1", "CatBasket/Dummy2", 0.62f},
                          Jump{"ToyCardboardBox/Dummy1", "ToyCardboardBox/Dummy2", 0.84f}})
        EXPECT_GE(glm::length(Position(j.to) - Position(j.from)), j.atLeast)
            << j.from << " to " << j.to;
}

TEST_F(RoomsWorld, TurnTargetsAreAwayFromWhereTheCatStands) {
    struct Turn {
        const char* standing;
        const char* target;
    };
    const Turn turns[] = {
        {"FoodBowl/Dummy", "FoodBowl"},
        {"WaterBowl/Dummy", "WaterBowl"},
        {"RoomsDummies_Prefab/Kitchen/CatSpawn", "LitterBox/Dummy1"},
        {"LitterBox/Dummy2", "RoomsDummies_Prefab/Kitchen/CameraSpawn"},
        {"CatBasket/Dummy1", "CatBasket/Dummy2"},
        {"CatBasket/Dummy2", "RoomsDummies_Prefab/LivingRoom/CameraSpawn"},
        {"ToyCardboardBox/Dummy1", "ToyCardboardBox/Dummy2"},
        {"ToyCardboardBox/Dummy2", "RoomsDummies_Prefab/LivingRoom/CameraSpawn"},
        {"ToyRubberDuck/ToyRubberDuckCatPosition2Dummy", "ToyRubberDuck"},
        {"ToySneaker/ToysSneakerCatPosition1Dummy", "ToySneaker"},
        {"ToyWoolenBallParent/Dummy1", "ToyWoolenBall"},
        {"LivingToKitchen/Dummy", "LivingToKitchen"},
        {"LivingToDressing/Dummy", "LivingToDressing"},
        {"KitchenToLiving/Dummy", "KitchenToLiving"},
        {"DressingToLiving/Dummy", "DressingToLiving"},
    };
    for (const Turn& t : turns)
        EXPECT_GT(Flat(Position(t.standing), Position(t.target)), 0.2f)
            << t.standing << " turning to " << t.target;
}

TEST_F(RoomsWorld, LivingRoomFloorTopIsAtZeroAcrossThePlayArea) {
    // Wherever the cat goes: its wander area (x within 1.5, z from -2.5 to -1), the petting
    // spot, the toys and doors, with half a metre to spare.
    for (float x = -2.0f; x <= 2.0f; x += 0.5f)
        for (float z = -3.0f; z <= 0.0f; z += 0.5f) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 1.0f, z}, {0, -1, 0}, hit, 2.0f, Mask("Floor")))
                << x << ", " << z;
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f) << x << ", " << z;
            EXPECT_EQ(hit.collider->gameObject()->name(), "LivingRoomFloor");
        }
}

// The floor darkens where furniture stands on it: the floor beside a foot or a base is darker
// than open floor of the same board or tile, as the game loads the mesh.
TEST_F(RoomsWorld, FloorIsDarkerBesideFurnitureThanInTheOpen) {
    struct Case {
        const char* floor;
        Vector3 foot;  // world x and z on the floor, beside the furniture
        Vector3 open;  // the same board or tile colour, half a metre from anything
    };
    const Case kCases[] = {
        {"LivingRoomParent/LivingRoomFloor",
         {1.1f, 0.0f, -2.68f},
         {1.1f, 0.0f, 0.4f}},  // a sofa foot
        {"KitchenParent/KitchenFloor",
         {18.13f, 0.0f, -1.97f},
         {19.05f, 0.0f, -0.95f}},  // the fridge
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.floor);
        const GameObject* const floor = Object(c.floor);
        ASSERT_NE(floor, nullptr);
        const MeshFilter* const filter = floor->GetComponent<MeshFilter>();
        ASSERT_TRUE(filter && filter->sharedMesh);
        const Mesh& mesh = *filter->sharedMesh;
        const Matrix4 toWorld = floor->transform()->localToWorldMatrix();
        // The brightness of the floor's top vertex nearest a point.
        const auto brightness = [&](const Vector3& at) {
            float best = 1e9f, light = -1.0f;
            for (size_t i = 0; i < mesh.vertices.size(); ++i) {
                const Vector3 p(toWorld * Vector4(mesh.vertices[i], 1.0f));
                if (std::abs(p.y) > 1e-3f || mesh.normals[i].y < 0.9f) continue;
                const float d = glm::length(Vector3(p.x - at.x, 0.0f, p.z - at.z));
                if (d < best) {
                    best = d;
                    light = mesh.colors[i].r + mesh.colors[i].g + mesh.colors[i].b;
                }
            }
            EXPECT_LT(best, 0.08f) << "a floor vertex near " << at.x << ", " << at.z;
            return light;
        };
        EXPECT_LT(brightness(c.foot), 0.9f * brightness(c.open));
    }
}

TEST_F(RoomsWorld, WalksThroughTheLivingRoomMeetNoFurniture) {
    // The walking cat stops when its trigger touches "LivingRoomAssets": every straight walk the
    // game makes in the living room (to the petting spot, wandering, to a toy and back from
    // where the toy leaves it, to a door) must stay clear of them by the cat's half width.
    const Vector3 spawn = Position("RoomsDummies_Prefab/LivingRoom/CatSpawn");
    const Vector3 corners[] = {
        {-1.5f, 0, -2.5f}, {1.5f, 0, -2.5f}, {1.5f, 0, -1.0f}, {-1.5f, 0, -1.0f}};
    std::vector<std::pair<Vector3, Vector3>> walks = {{spawn, {0, 0, -0.7f}}};
    for (const Vector3& a : corners) {
        walks.push_back({spawn, a});
        for (const Vector3& b : corners) walks.push_back({a, b});
    }
    for (const char* end :
         {"CatBasket/Dummy1", "ToyCardboardBox/Dummy1",
          "ToyRubberDuck/ToyRubberDuckCatPosition2Dummy", "ToySneaker/ToysSneakerCatPosition1Dummy",
          "ToySneaker/ToysSneakerCatPosition2Dummy", "ToyWoolenBallParent/Dummy1",
          "ToyWoolenBallParent/Dummy2", "ToyWoolenBallParent/Dummy3", "ToyWoolenBallParent/Dummy4",
          "LivingToKitchen/Dummy", "LivingToDressing/Dummy"})
        walks.push_back({spawn, Position(end)});
    // Where the mouse chase ends: beside its sixth point.
    walks.push_back({spawn, Position("ToyMouseParent/Dummy6") - Vector3(-0.2f, 0, 0.3f)});

    for (const auto& [from, to] : walks) {
        const Vector3 along = to - from;
        const float length = glm::length(along);
        if (length < 1e-3f) continue;
        const Vector3 side = glm::normalize(glm::cross(along, Vector3(0, 1, 0))) * 0.15f;
        for (const float height : {0.1f, 0.35f})
            for (const float s : {-1.0f, 0.0f, 1.0f}) {
                const Vector3 start = from + side * s + Vector3(0, height, 0);
                for (const RaycastHit& hit :
                     Physics::RaycastAll(Ray(start, along / length), length))
                    EXPECT_NE(hit.collider->gameObject()->name(), "LivingRoomAssets")
                        << "walk (" << from.x << ", " << from.z << ") to (" << to.x << ", " << to.z
                        << ") meets "
                        << hit.collider->gameObject()->transform()->parent()->gameObject()->name();
            }
    }
}

TEST_F(RoomsWorld, EveryStationIsInViewAndClickedFirstFromItsRoomCamera) {
    // Through the pointer's own layer mask the click on a station must reach that station, and
    // the object carrying its ObjectProperties must bear the name of the wish it grants (the
    // box's wish is "CardboardBox", its collider sits on "ToyCardboardBox").
    struct Target {
        const char* room;
        const char* object;
        const char* holder;  // the wish, or the object itself for doors and the turntable
        const char* cls;     // its game component, from the component table
    };
    const Target targets[] = {
        {"Kitchen", "FoodBowl", "FoodBowl", "FoodBowlScript"},
        {"Kitchen", "WaterBowl", "WaterBowl", "WaterBowlScript"},
        {"Kitchen", "LitterBox", "LitterBox", "LitterBoxScript"},
        {"Kitchen", "MediKit", "MediKit", "MediKitScript"},
        {"Kitchen", "KitchenToLiving", "KitchenToLiving", "Door"},
        {"LivingRoom", "CatBasket", "CatBasket", "CatBasketScript"},
        {"LivingRoom", "ToyCardboardBox", "CardboardBox", "ToyCardboardBox"},
        {"LivingRoom", "ToyRubberDuck", "ToyRubberDuck", "ToyRubberDuck"},
        {"LivingRoom", "ToySneaker", "ToySneaker", "ToySneaker"},
        {"LivingRoom", "ToyMouse", "ToyMouse", "ToyMouse"},
        {"LivingRoom", "ToyWoolenBall", "ToyWoolenBall", "ToyWoolenBall"},
        {"LivingRoom", "LivingToKitchen", "LivingToKitchen", "Door"},
        {"LivingRoom", "LivingToDressing", "LivingToDressing", "Door"},
        {"DressingRoom", "DressingToLiving", "DressingToLiving", "Door"},
        {"DressingRoom", "Platform", "Platform", nullptr},
    };
    const auto rows = ComponentRows();
    const uint32_t pick = PickMask();
    // The living room narrows the view to 50 degrees; try a wide and a squarer window.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        Screen::SetHeadlessSize(width, height);
        for (const Target& t : targets) {
            Camera* camera =
                SpawnCamera(std::string("RoomsDummies_Prefab/") + t.room + "/CameraSpawn", 50.0f);
            GameObject* object = Object(t.object);
            ASSERT_NE(object, nullptr);
            const Vector3 center = object->GetComponent<Collider>()->bounds().center;
            const Vector3 v = camera->WorldToViewportPoint(center);
            EXPECT_TRUE(v.z > 0 && v.x > 0.03f && v.x < 0.97f && v.y > 0.03f && v.y < 0.97f)
                << t.object << " is out of view at " << width << "x" << height << ": " << v.x
                << ", " << v.y;
            RaycastHit hit;
            const Vector3 eye = camera->transform()->position();
            ASSERT_TRUE(Physics::Raycast(eye, glm::normalize(center - eye), hit, 100.0f, pick))
                << t.object;
            EXPECT_EQ(hit.collider->gameObject(), object)
                << "a click on " << t.object << " lands on " << hit.collider->gameObject()->path();
            GameObject* holder = PropertiesHolder(hit.collider->gameObject(), rows);
            ASSERT_NE(holder, nullptr)
                << t.object << " has no ObjectProperties on itself or a parent";
            EXPECT_EQ(holder->name(), t.holder);
            if (t.cls) {
                EXPECT_TRUE(HasRow(rows, object->path(), t.cls)) << t.object << " lacks " << t.cls;
            }
            World::Get().DestroyNow(camera->gameObject());
        }
    }
    EXPECT_TRUE(HasRow(rows, "Rooms_Prefab/DressingRoomParent", "DressingRoomScript"));
    for (const char* floor : {"LivingRoomFloor", "KitchenFloor", "DressingRoomFloor"})
        EXPECT_TRUE(HasRow(rows, Object(floor)->path(), "ObjectProperties")) << floor;
}

TEST_F(RoomsWorld, TheLivingRoomToysAreNotHiddenByTheCatAtItsSpawnOrAsleepInTheBasket) {
    // Between wishes the cat sits on its spawn, or sleeps in the basket; its pick box (0.34 wide,
    // 0.68 high, reaching 0.6 forward of its feet) turns with it and catches every click that
    // passes through it. The view to each small toy lying on the floor must pass clear of that
    // box in any heading, or a player who sees only the toy's edge clicks the cat instead.
    const float reach = glm::length(Vector2(0.17f, 0.14f + 0.46f));
    const float height = 0.68f;
    struct Sitting {
        const char* where;
        Vector3 feet;
    };
    const Sitting cats[] = {
        {"on its spawn", Position("RoomsDummies_Prefab/LivingRoom/CatSpawn")},
        {"asleep in the basket", Position("CatBasket/Dummy2")},
    };
    const Vector3 eye = Position("RoomsDummies_Prefab/LivingRoom/CameraSpawn");
    for (const char* toy : {"ToyRubberDuck", "ToySneaker"}) {
        const Vector3 center = Object(toy)->GetComponent<Collider>()->bounds().center;
        for (const Sitting& cat : cats) {
            bool hidden = false;
            for (int i = 0; i <= 200 && !hidden; ++i) {
                const Vector3 p = eye + (center - eye) * (static_cast<float>(i) / 200.0f);
                hidden = Flat(p, cat.feet) < reach && p.y > cat.feet.y && p.y < cat.feet.y + height;
            }
            EXPECT_FALSE(hidden) << toy << " lies behind the cat " << cat.where;
        }
    }
}

TEST_F(RoomsWorld, SomethingIsUnderThePointerWhilePetting) {
    // Petting casts through the pointer on all layers while the camera looks at the cat on the
    // petting spot; it must always hit, or the strokes are lost.
    Screen::SetHeadlessSize(1280, 720);
    Camera* camera = SpawnCamera("RoomsDummies_Prefab/LivingRoom/CameraSpawn", 50.0f);
    const Vector3 eye = camera->transform()->position();
    camera->transform()->SetRotation(LookRotation(Vector3(0, 0.5f, -0.7f) - eye, Vector3(0, 1, 0)));
    for (float x = 0.0f; x <= 1.0f; x += 0.1f)
        for (float y = 0.0f; y <= 1.0f; y += 0.1f)
            EXPECT_TRUE(Physics::Raycast(camera->ViewportPointToRay({x, y, 0}), 100.0f,
                                         Physics::kAllLayers))
                << "nothing under viewport point " << x << ", " << y;
}

TEST_F(RoomsWorld, TurntableLiesFlatUnderTheDressingRoomCat) {
    const Transform* platform =
        Object("Rooms_Prefab/DressingRoomParent/PlatformBase/Platform")->transform();
    // The platform turns about its own z axis, which must point up.
    const Vector3 axis = platform->rotation() * Vector3(0, 0, 1);
    EXPECT_GT(axis.y, 0.999f);
    const Vector3 cat = Position("RoomsDummies_Prefab/DressingRoom/CatSpawn");
    EXPECT_LT(Flat(cat, platform->position()), 0.01f)
        << "the cat turns about the platform's centre";
    const Bounds bounds = platform->gameObject()->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(bounds.max().y, cat.y, 0.06f) << "the cat stands on the platform's top";
    EXPECT_GT(bounds.extents.x, 0.4f);
}
