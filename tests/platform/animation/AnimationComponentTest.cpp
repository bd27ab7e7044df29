/*
 * Plays a one-second clip on a small chain of objects and checks where the head bone ends up after
 * whole frames. The fixture builds the chain and the clip; tests attach an Animation, step time
 * with Frame, then read the bone or the playing time. Game objects live in the World singleton,
 * which TearDown clears, while the clip belongs to the fixture and is lent to components as a raw
 * pointer.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace tv {
namespace {

// Turns the bone in LateUpdate, as the cat's eyes are turned towards what it looks at.
class LookAtUp : public Behaviour {
    TV_CLASS(LookAtUp, Behaviour)
public:
    // Must be set before the first frame runs, since LateUpdate dereferences it without a check.
    Transform* bone = nullptr;
    // Writes the rotation only, so the position sampled from the clip earlier in the same frame
    // survives.
    void LateUpdate() override { bone->SetLocalRotation(AngleAxis(90.0f, kVectorRight)); }
};

TV_REGISTER_CLASS(LookAtUp) {}

class AnimationComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeCat();
        ClipData nod;
        nod.name = "Nod";
        nod.length = 1.0f;
        nod.wrapMode = WrapMode::Loop;
        BoneTrack track;
        // The path starts below the object that carries the Animation, so "Cat" itself is left
        // out.
        track.path = "Spine/Head";
        track.rotation = {{0.0f, AngleAxis(0.0f, kVectorRight)},
                          {1.0f, AngleAxis(40.0f, kVectorRight)}};
        // Within the clip the head's height is 1 + t, for example 1.25 at 0.25 s. The first key
        // equals the rest height given in MakeCat.
        track.position = {{0.0f, {0, 1, 0}}, {1.0f, {0, 2, 0}}};
        nod.tracks.push_back(track);
        clip = std::make_unique<AnimationClip>(std::move(nod));
    }
    // "Cat/Spine/Head"; headBone is the new head.
    GameObject* MakeCat() {
        GameObject* cat = GameObject::Create("Cat");
        GameObject* spine = GameObject::Create("Spine");
        spine->transform()->SetParent(cat->transform(), false);
        GameObject* head = GameObject::Create("Head");
        head->transform()->SetParent(spine->transform(), false);
        head->transform()->SetLocalPosition({0, 1, 0});
        headBone = head->transform();
        return cat;
    }
    void TearDown() override { World::Get().Clear(); }

    // One frame in the engine's order: updates, animation sampling, late updates.
    void Frame(float dt) {
        // SampleAll has to stay between the updates and the late updates: a clip overwrites what
        // Update did to a bone, and LateUpdate has the last word.
        World& world = World::Get();
        world.RunStart();
        world.RunUpdate();
        world.RunRoutines();
        AnimationSystem::SampleAll(dt);
        world.RunLateUpdate();
        world.RunDestruction();
    }

    GameObject* root = nullptr;
    Transform* headBone = nullptr;
    std::unique_ptr<AnimationClip> clip;
};

TEST_F(AnimationComponentTest, PlaysTheDefaultClipOnBonesFoundByPath) {
    Animation* animation = nullptr;
    {
        // As a scene file is read: fields first, then Awake.
        World::ConstructionScope scope;
        animation = MakeCat()->AddComponent<Animation>();
        animation->clip = clip.get();
        // Replaces the clip's own Loop. At 2.25 s a looping clip would be back at 0.25 s with
        // height 1.25; clamped, it stays at 2.
        animation->initialWrapMode = WrapMode::ClampForever;
    }
    Frame(0.25f);
    EXPECT_TRUE(animation->IsPlaying("Nod")) << "playAutomatically starts the default clip";
    EXPECT_EQ(animation->EffectiveWrapMode((*animation)["Nod"]), WrapMode::ClampForever);
    EXPECT_NEAR(headBone->localPosition().y, 1.25f, 1e-5f);
    Frame(2.0f);
    EXPECT_NEAR(headBone->localPosition().y, 2.0f, 1e-5f) << "clamped at the end";
    EXPECT_NEAR(Angle(headBone->localRotation(), AngleAxis(40.0f, kVectorRight)), 0.0f, 0.01f);
}

TEST_F(AnimationComponentTest, LateUpdateChangesOverrideTheClipForTheFrame) {
    Animation* animation = root->AddComponent<Animation>();
    animation->AddClip(clip.get());
    auto* look = root->AddComponent<LookAtUp>();
    look->bone = headBone;
    animation->Play("Nod");
    Frame(0.5f);
    // The clip alone would have turned the head 20 degrees by now, so 90 shows that the late
    // update won.
    EXPECT_NEAR(Angle(headBone->localRotation(), AngleAxis(90.0f, kVectorRight)), 0.0f, 0.01f);
    EXPECT_NEAR(headBone->localPosition().y, 1.5f, 1e-5f)
        << "channels the game left alone follow the clip";
}

TEST_F(AnimationComponentTest, DisabledOrInactivePlayersDoNotAdvance) {
    Animation* animation = root->AddComponent<Animation>();
    animation->AddClip(clip.get());
    animation->Play("Nod");
    animation->SetEnabled(false);
    Frame(0.5f);
    // The object goes inactive before the component is enabled again, so the two are not both on
    // until SetActive(true) below.
    root->SetActive(false);
    animation->SetEnabled(true);
    Frame(0.5f);
    EXPECT_FLOAT_EQ((*animation)["Nod"].time, 0.0f);
    root->SetActive(true);
    Frame(0.5f);
    // Three half-second frames have run and only the last one counts. The Play call from before
    // the pause is still in force.
    EXPECT_FLOAT_EQ((*animation)["Nod"].time, 0.5f);
}

TEST_F(AnimationComponentTest, CopiesOfATemplatePlayOnTheirOwnBones) {
    Animation* animation = root->AddComponent<Animation>();
    animation->clip = clip.get();
    // Neither player starts by itself, so only the explicit Play on the copy can move a head.
    animation->playAutomatically = false;
    GameObject* copy = Object::Instantiate(root);
    auto* copyPlayer = copy->GetComponent<Animation>();
    ASSERT_NE(copyPlayer, nullptr);
    ASSERT_TRUE(copyPlayer->Play());
    Frame(0.5f);
    EXPECT_NEAR(copy->transform()->Find("Spine/Head")->localPosition().y, 1.5f, 1e-5f);
    EXPECT_NEAR(headBone->localPosition().y, 1.0f, 1e-5f) << "the original is untouched";
}

TEST_F(AnimationComponentTest, DestroyedBonesAreFoundAgainOrSkipped) {
    Animation* animation = root->AddComponent<Animation>();
    animation->AddClip(clip.get());
    animation->Play("Nod");
    // One frame runs with the head in place, so the bone destroyed next is one the player has
    // already moved.
    Frame(0.1f);
    LogCapture log;
    // headBone must not be used after this; the replacement is reached through its own pointer.
    Object::DestroyImmediate(headBone->gameObject());
    Frame(0.1f);
    EXPECT_TRUE(log.Contains("Spine/Head", Log::Level::Warning));
    GameObject* again = GameObject::Create("Head");
    again->transform()->SetParent(root->transform()->Find("Spine"), false);
    Frame(0.1f);
    // The new head was given no height, and the clip starts at 1, so a value above 1 means the
    // running clip has reached it.
    EXPECT_GT(again->transform()->localPosition().y, 1.0f);
}

}  // namespace
}  // namespace tv
