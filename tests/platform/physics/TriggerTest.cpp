#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// Writes down every trigger entry its object sees, as "self<other".
class TriggerLog : public tv::Behaviour {
    TV_CLASS(TriggerLog, tv::Behaviour)

public:
    static inline std::vector<std::string> entries;
    bool throwOnEnter = false;

    void OnTriggerEnter(tv::Collider* other) override {
        entries.push_back(gameObject()->name() + "<" + other->gameObject()->name());
        if (throwOnEnter) throw std::runtime_error("handler failed");
    }
};

TV_REGISTER_CLASS(TriggerLog) {}

namespace tv {
namespace {

using Entries = std::vector<std::string>;

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Clear();
        Physics::ResetTriggers();
        TriggerLog::entries.clear();
        // A trigger volume around the origin and a ball that moves about.
        zone = GameObject::Create("Zone");
        auto* box = zone->AddComponent<BoxCollider>();
        box->size = Vector3(2.0f);
        box->isTrigger = true;
        zone->AddComponent<TriggerLog>();
        ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({10, 0, 0});
        ballCollider = ball->AddComponent<SphereCollider>();
        ball->AddComponent<TriggerLog>();
    }
    void TearDown() override { World::Get().Clear(); }

    // One frame's trigger phase; returns what it delivered.
    Entries Step() {
        TriggerLog::entries.clear();
        Physics::UpdateTriggers();
        return TriggerLog::entries;
    }

    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    SphereCollider* ballCollider = nullptr;
    const Entries both{"Zone<Ball", "Ball<Zone"};
};

TEST_F(TriggerTest, EntersWhenMovedInOnceUntilItLeaves) {
    struct Move {
        float x;
        Entries expected;
    };
    const std::vector<Move> moves = {
        {10.0f, {}},  {3.0f, {}},   {1.4f, both},  // sphere edge at 0.9 inside the box face at 1
        {0.5f, {}},                                // still inside: no new entry
        {1.6f, {}},                                // just clear of the face
        {1.4f, both},                              // back in
        {-20.0f, {}}, {0.0f, both},                // a teleport straight into the middle
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.x);
        ball->transform()->SetPosition({move.x, 0, 0});
        EXPECT_EQ(Step(), move.expected);
    }
}

TEST_F(TriggerTest, ReenabledOrReactivatedCollidersEnterAgain) {
    ball->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Step(), both);
    ballCollider->SetEnabled(false);
    EXPECT_EQ(Step(), Entries{});
    ballCollider->SetEnabled(true);
    EXPECT_EQ(Step(), both);
    zone->SetActive(false);
    EXPECT_EQ(Step(), Entries{});
    zone->SetActive(true);
    EXPECT_EQ(Step(), both);
}

TEST_F(TriggerTest, PairsThatNeverTrigger) {
    // Two solid colliders overlapping: no trigger involved.
    zone->GetComponent<BoxCollider>()->isTrigger = false;
    ball->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Step(), Entries{});

    // A trigger and a solid collider on the same object, or on one rigid body, ignore each other.
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    ball->transform()->SetPosition({10, 0, 0});
    zone->AddComponent<SphereCollider>();
    EXPECT_EQ(Step(), Entries{});
    zone->AddComponent<Rigidbody>();
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(zone->transform(), false);
    part->AddComponent<SphereCollider>();
    part->AddComponent<TriggerLog>();
    EXPECT_EQ(Step(), Entries{});
}

TEST_F(TriggerTest, BodyObjectHearsItsChildColliders) {
    auto* body = ball->AddComponent<Rigidbody>();
    (void)body;
    Object::DestroyImmediate(ballCollider);
    GameObject* paw = GameObject::Create("Paw");
    paw->transform()->SetParent(ball->transform(), false);
    paw->AddComponent<SphereCollider>()->radius = 0.2f;
    ball->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Step(), (Entries{"Zone<Paw", "Ball<Zone"}));
}

TEST_F(TriggerTest, AThrowingHandlerDoesNotStopTheOthers) {
    zone->GetComponent<TriggerLog>()->throwOnEnter = true;
    zone->AddComponent<TriggerLog>();
    ball->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Step(), (Entries{"Zone<Ball", "Zone<Ball", "Ball<Zone"}));
}

TEST_F(TriggerTest, HandlersMayDestroyTheOtherObject) {
    struct Eater : Behaviour {
        void OnTriggerEnter(Collider* other) override {
            Object::DestroyImmediate(other->gameObject());
        }
    };
    // Registered classes are not needed for components made in code.
    zone->AttachComponent(std::make_unique<Eater>());
    ball->transform()->SetPosition({0, 0, 0});
    Physics::UpdateTriggers();
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
    EXPECT_EQ(Step(), Entries{});
}

TEST_F(TriggerTest, MeshesTouchByTriangleOrByHull) {
    // A tent: two slopes meeting at a ridge at y = 1, open underneath.
    auto tent = std::make_shared<Mesh>();
    tent->vertices = {{-1, 0, -1}, {-1, 0, 1}, {0, 1, -1}, {0, 1, 1}, {1, 0, -1}, {1, 0, 1}};
    tent->triangles = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};
    GameObject* object = GameObject::Create("Tent");
    object->transform()->SetPosition({20, 0, 0});
    auto* mesh = object->AddComponent<MeshCollider>();
    mesh->sharedMesh = tent;
    ballCollider->isTrigger = true;
    ballCollider->radius = 0.1f;

    // Under the ridge a small ball touches no triangle.
    ball->transform()->SetPosition({20, 0.4f, 0});
    EXPECT_EQ(Step(), Entries{});
    // Against a slope it does.
    ball->transform()->SetPosition({19.5f, 0.55f, 0});
    EXPECT_EQ(Step(), Entries{"Ball<Tent"});
    // A convex mesh is solid: under the ridge is inside it.
    mesh->convex = true;
    ball->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(Step(), Entries{});
    ball->transform()->SetPosition({20, 0.4f, 0});
    EXPECT_EQ(Step(), Entries{"Ball<Tent"});
}

}  // namespace
}  // namespace tv
