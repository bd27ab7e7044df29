/*
 * Runs the helpers of SceneObjectExtensions on a small object tree and checks which components
 * they reach, with one inactive object as the control. The fixture builds the tree anew for each
 * test and keeps the particle systems in one list, whose order the accessors and the tests rely
 * on. Particle settings, the seed and the play state are read back from that list, while trails,
 * audio sources and rigidbodies are added by the test that needs them. Teardown clears the shared
 * world, so objects don't carry over into the next test.
 */
#include "extensions/SceneObjectExtensions.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tabbyvale;

namespace {

using tv::GameObject;
using tv::ParticleSystem;

// root / { child / { grandchild }, hidden (inactive) }, a particle system on each.
class ChildComponentExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("Root");
        GameObject* child = Make("Child", root);
        GameObject* grandchild = Make("Grandchild", child);
        hidden = Make("Hidden", root);
        hidden->SetActive(false);
        // The order here fixes the indices into systems: 0 is the root, 1 the child, 2 the
        // grandchild and 3 the hidden object. Active(), Hidden() and the tests that index the list
        // directly depend on it.
        for (GameObject* object : {root, child, grandchild, hidden}) {
            ParticleSystem* ps = object->AddComponent<ParticleSystem>();
            // Every system has to begin idle and empty: the emit case expects exactly 3 particles,
            // and the play test counts on untouched systems being stopped.
            ps->playOnAwake = false;
            ps->Stop(false);
            ps->Clear(false);
            systems.push_back(ps);
        }
    }
    void TearDown() override { tv::World::Get().Clear(); }

    // The parent must not be null, since its transform is read without a check. The root is
    // therefore created directly in SetUp.
    static GameObject* Make(const char* name, GameObject* parent) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(parent->transform(), false);
        return object;
    }
    std::vector<ParticleSystem*> Active() const { return {systems[0], systems[1], systems[2]}; }
    ParticleSystem* Hidden() const { return systems[3]; }

    GameObject* root = nullptr;
    GameObject* hidden = nullptr;
    std::vector<ParticleSystem*> systems;
    // Kept as a member so that the mesh case can compare against the very pointer it passed in; an
    // equal but separate quad would not match.
    const std::shared_ptr<const tv::Mesh> quad = tv::Primitives::Create(tv::PrimitiveType::Quad);
};

// Each case pairs a call with a predicate that must hold for the three active systems and fail for
// the hidden one. The cases run one after another on the same fixture with no reset between them,
// so a new case starts from whatever the earlier ones left behind.
TEST_F(ChildComponentExtensionsTest, ParticleSettingsReachActiveSystemsOnly) {
    struct Case {
        const char* name;
        std::function<void()> apply;
        // Must be false for a system the call didn't reach. A predicate that already matches the
        // starting values would make the check on the hidden system fail.
        std::function<bool(const ParticleSystem&)> changed;
    };
    // A size of 4 is expected as a range from 2 to 4, so the minimum is half the value passed.
    const std::vector<Case> cases = {
        {"size", [&] { SceneObjectExtensions::SetSizeInChildren(root, 4); },
         [](const ParticleSystem& ps) { return ps.startSizeMin == 2 && ps.startSizeMax == 4; }},
        {"emission", [&] { SceneObjectExtensions::SetEmissionInChildren(root, false); },
         [](const ParticleSystem& ps) { return !ps.emissionEnabled; }},
        {"loop", [&] { SceneObjectExtensions::SetLoopInChildren(root, false); },
         [](const ParticleSystem& ps) { return !ps.loop; }},
        {"radius", [&] { SceneObjectExtensions::SetRadiusInChildren(root, 0.25f); },
         [](const ParticleSystem& ps) { return ps.shapeRadius == 0.25f; }},
        {"emit", [&] { SceneObjectExtensions::EmitInChildren(root, 3); },
         [](const ParticleSystem& ps) { return ps.particleCount() == 3; }},
        {"mesh", [&] { SceneObjectExtensions::SetMeshInChildren(root, quad); },
         [&](const ParticleSystem& ps) {
             return ps.shape == tv::ParticleShape::Mesh && ps.shapeMesh == quad;
         }},
        {"external forces on",
         [&] {
             // Moves the multiplier away from 1 on all four systems, so that reading 1 afterwards
             // proves the call set it, and the hidden one can be seen to keep 0.25.
             for (ParticleSystem* ps : systems) ps->externalForcesMultiplier = 0.25f;
             SceneObjectExtensions::SetExternalForcesInChildren(root, true);
         },
         [](const ParticleSystem& ps) {
             return ps.externalForcesEnabled && ps.externalForcesMultiplier == 1.0f;
         }},
        {"external forces off",
         [&] {
             for (ParticleSystem* ps : systems) {
                 // The flag is switched on first so that finding it off is the work of the call.
                 // The multiplier has to return to 1 even when the forces are turned off.
                 ps->externalForcesEnabled = true;
                 ps->externalForcesMultiplier = 0.25f;
             }
             SceneObjectExtensions::SetExternalForcesInChildren(root, false);
         },
         [](const ParticleSystem& ps) {
             return !ps.externalForcesEnabled && ps.externalForcesMultiplier == 1.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        for (const ParticleSystem* ps : Active()) {
            EXPECT_TRUE(c.changed(*ps)) << ps->name();
        }
        EXPECT_FALSE(c.changed(*Hidden()));
    }
}

TEST_F(ChildComponentExtensionsTest, OneSeedForAllSystems) {
    SceneObjectExtensions::SetSeedInChildren(root);
    // The seed can't be predicted, so only its upper limit and its equality across the active
    // systems are checked. A separate draw for each system would almost surely break the equality.
    const uint32_t seed = systems[0]->randomSeed;
    EXPECT_LE(seed, 10000u);
    for (const ParticleSystem* ps : Active()) {
        EXPECT_EQ(ps->randomSeed, seed);
    }
}

// Playing and stopped are not opposites here: a system that has ended its emission but still has
// live particles is neither. The conditional calls, made with true, are tested against that third
// state.
TEST_F(ChildComponentExtensionsTest, PlayAndStopHonourTheirConditions) {
    // Only system 1 plays, and the two emitted particles are what keeps it from counting as
    // stopped after the stop call.
    systems[1]->Play(false);
    systems[1]->Emit(2);
    // Stop only the playing ones: system 1 stops, the others were already stopped.
    SceneObjectExtensions::StopInChildren(root, true);
    EXPECT_FALSE(systems[1]->isPlaying());
    EXPECT_FALSE(systems[1]->isStopped());  // stopped emitting, its particles still live

    // Play only the stopped ones: system 1 still has particles, so it is not stopped.
    SceneObjectExtensions::PlayInChildren(root, true);
    EXPECT_TRUE(systems[0]->isPlaying());
    EXPECT_FALSE(systems[1]->isPlaying());
    EXPECT_TRUE(systems[2]->isPlaying());
    EXPECT_FALSE(Hidden()->isPlaying());

    // Without the extra argument the condition is dropped, so system 1 starts again although it
    // still holds particles.
    SceneObjectExtensions::PlayInChildren(root);
    EXPECT_TRUE(systems[1]->isPlaying());
    SceneObjectExtensions::StopInChildren(root);
    for (const ParticleSystem* ps : Active()) {
        EXPECT_FALSE(ps->isPlaying()) << ps->name();
    }
}

TEST_F(ChildComponentExtensionsTest, TrailsAudioAndVelocities) {
    auto* trail = root->AddComponent<tv::TrailRenderer>();
    root->transform()->SetPosition({0, 0, 0});
    // LateUpdate is called by hand because no frame loop runs here. The move from x = 0 to x = 1
    // between the two calls gives the trail points, and the assertion makes sure there is
    // something to clear.
    trail->LateUpdate();
    root->transform()->SetPosition({1, 0, 0});
    trail->LateUpdate();
    ASSERT_GT(trail->positionCount(), 0);
    SceneObjectExtensions::ResetTrailInChildren(root);
    EXPECT_EQ(trail->positionCount(), 0);

    auto* shown = root->AddComponent<tv::AudioSource>();
    auto* notShown = hidden->AddComponent<tv::AudioSource>();
    SceneObjectExtensions::SetAudioSourcesInChildren(root, false);
    EXPECT_FALSE(shown->enabled());
    EXPECT_TRUE(notShown->enabled());

    GameObject* target = GameObject::Create("Target");
    auto* targetBody = target->AddComponent<tv::Rigidbody>();
    targetBody->velocity = {1, 2, 3};
    targetBody->angularVelocity = {4, 5, 6};
    // Velocities go from the second argument to the first. The linear and angular values differ,
    // so mixing up the two would show.
    SceneObjectExtensions::MatchVelocity(root, target);  // no body on root: nothing
    EXPECT_EQ(targetBody->velocity, tv::Vector3(1, 2, 3));
    auto* body = root->AddComponent<tv::Rigidbody>();
    SceneObjectExtensions::MatchVelocity(root, target);
    EXPECT_EQ(body->velocity, tv::Vector3(1, 2, 3));
    EXPECT_EQ(body->angularVelocity, tv::Vector3(4, 5, 6));
}

// Static means marked static and drawn by a mesh renderer; either alone is not enough.
TEST_F(ChildComponentExtensionsTest, IsStaticNeedsTheFlagAndAMeshRenderer) {
    struct Case {
        bool flagged;
        bool meshRenderer;
        bool isStatic;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, false},
                          Case{false, true, false}, Case{true, true, true}}) {
        // The flags print as digits, so a failure in the second case is traced as "1 0".
        SCOPED_TRACE(std::to_string(c.flagged) + " " + std::to_string(c.meshRenderer));
        GameObject* object = GameObject::Create("Furniture");
        object->SetStatic(c.flagged);
        if (c.meshRenderer) object->AddComponent<tv::MeshRenderer>();
        EXPECT_EQ(SceneObjectExtensions::IsStatic(object), c.isStatic);
    }
    EXPECT_THROW(SceneObjectExtensions::IsStatic(nullptr), std::invalid_argument);
}

}  // namespace
