/*
 * Checks the names ObjectProperties gives its kinds and cursors, and how AnimationScript plays a
 * queue of clips on the cat. The queue is filled first, SetAnimation then starts it, and from
 * there the script moves on by itself as frames pass.
 */
#include "cat/AnimationScript.h"
#include "cat/CatBehaviourFixture.h"
#include "cat/ObjectProperties.h"

using namespace tabbyvale;

namespace {

TEST(ObjectPropertiesTest, NamesTheKindsAndCursorsAsTheGameSpellsThem) {
    EXPECT_EQ(ObjectProperties::NameOf(ObjectProperties::CAT), "Cat");
    EXPECT_EQ(ObjectProperties::NameOf(ObjectProperties::INTERACTIVEOBJECT), "Interactiveobject");
    EXPECT_EQ(ObjectProperties::NameOf(ObjectProperties::FLOOR), "Floor");
    EXPECT_EQ(ObjectProperties::NameOf(ObjectProperties::DOOR), "Door");
    const char* const tCursors[] = {"Click", "Grab1", "Grab2", "Normal", "Pet",
                                    "Point", "Tap1",  "Tap2",  "Tap4",   "None"};
    // The cast ties each name to its enumerator's number, so reordering the cursors without the
    // names fails here.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ObjectProperties::NameOf(static_cast<ObjectProperties::cursor>(i)), tCursors[i]);
    }
    const ObjectProperties tDefaults;
    EXPECT_EQ(tDefaults.GetObjectType(), "Cat");
    EXPECT_EQ(tDefaults.GetMouseOverType(), "Point");
    EXPECT_EQ(tDefaults.GetMouseClickType(), "Point");
    EXPECT_EQ(tDefaults.GetMouseNormalType(), "None");
}

class AnimationScriptTest : public CatBehaviourFixture {};

TEST_F(AnimationScriptTest, PlaysTheQueueInTurnAndKeepsTheLastClip) {
    catScript->currentState = CatScript::COOKIE;  // the cat's own clips stay out of the way
    auto* const tScript = cat->AddComponent<AnimationScript>();
    Frame();
    tScript->QueueAnimation({"Dance1_Animation", 0.5f});
    tScript->QueueAnimation({"Dance2_Animation", 0.25f});
    tScript->QueueAnimation({"Dance3_Animation", 0.1f});
    // Starts with the first queued clip. The checks follow at 0.25, 0.75, 2.25 and 4.25 seconds in
    // all.
    tScript->SetAnimation("Dance1_Animation");
    Seconds(0.25f);
    EXPECT_TRUE(anim->IsPlaying("Dance1_Animation"));
    EXPECT_EQ(anim->GetState("Dance1_Animation")->wrapMode, tv::WrapMode::Loop);
    Seconds(0.5f);
    EXPECT_TRUE(anim->IsPlaying("Dance2_Animation"));
    Seconds(1.5f);
    EXPECT_TRUE(anim->IsPlaying("Dance3_Animation"));
    EXPECT_FALSE(anim->IsPlaying("Dance2_Animation"));
    Seconds(2.0f);
    EXPECT_TRUE(anim->IsPlaying("Dance3_Animation")) << "the last entry stays";
    // The queue has run out, so no current name is left although the last clip is still playing.
    EXPECT_EQ(tScript->GetCurrentAnimation(), "");

    // An additive clip on its own layer adds to the pose below, so the dance must keep playing.
    tScript->AddAnimationToLayer("Happy1_Animation", 2);
    const tv::AnimationState* const tLayered = anim->GetState("Happy1_Animation");
    EXPECT_EQ(tLayered->layer, 2);
    EXPECT_EQ(tLayered->blendMode, tv::AnimationBlendMode::Additive);
    EXPECT_TRUE(anim->IsPlaying("Happy1_Animation"));
    EXPECT_TRUE(anim->IsPlaying("Dance3_Animation")) << "another layer";
}

}  // namespace
