// The flying treat against a stand-in cat: an object named "Cat_Prefab" with the neck bone path,
// so the mouth is where the test puts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cat/CookieScript.h"
#include "framework/GameData.h"
#include "platform/animation/MaterialFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

// Builds a chain of plain objects in place of the cat and runs the frame phases by hand, so a test
// can place the neck freely and count the frames a treat lives.
class CookieTest : public testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        tv::Time::SetFixedStep(1.0f / 64.0f);
        tv::Time::Reset();
        tv::Time::SetTimeScale(1.0f);
        GameData::currentRoom = Room::LivingRoom;

        // "Cat_Prefab/CatRoot/.../CatNeck2"
        tv::Transform* tParent = nullptr;
        const std::string tPath = CookieScript::NECK_PATH;
        std::size_t tStart = 0;
        while (tStart <= tPath.size()) {
            // For the last part find returns npos, which min turns into the path's length; tStart
            // then passes the end and the loop stops.
            const std::size_t tEnd = std::min(tPath.find('/', tStart), tPath.size());
            tv::GameObject* const tBone =
                tv::GameObject::Create(tPath.substr(tStart, tEnd - tStart));
            if (tParent) tBone->transform()->SetParent(tParent);
            tParent = tBone->transform();
            tStart = tEnd + 1;
        }
        // The last part of the path is the neck, and the root above it is the object named by the
        // first part.
        neck = tParent;
        cat = tParent->root()->gameObject();
    }
    void TearDown() override {
        FreshGame();
        tv::Time::SetTimeScale(1.0f);
    }

    // Puts a treat at aFrom with a child for the script to lift. cookieChild is set before any
    // frame runs, so the script has it from its first update.
    CookieScript* Throw(const tv::Vector3& aFrom) {
        tv::GameObject* const tTreat = tv::GameObject::Create("Cookie_Prefab");
        tTreat->transform()->SetPosition(aFrom);
        child = tv::GameObject::Create("Cookie");
        child->transform()->SetParent(tTreat->transform(), false);
        CookieScript* const tScript = tTreat->AddComponent<CookieScript>();
        tScript->cookieChild = child;
        treat = tTreat;
        return tScript;
    }

    // Time advances first and destruction comes last, so a treat that destroys itself during an
    // update is already gone when this returns.
    void Frame() {
        tv::Time::BeginFrame();
        tv::World& tWorld = tv::World::Get();
        tWorld.RunStart();
        tWorld.RunUpdate();
        tWorld.RunRoutines();
        tWorld.RunLateUpdate();
        tWorld.RunDestruction();
    }
    // Frames until the treat is gone; -1 when it is still there after the limit.
    int FramesUntilGone(int aLimit = 200) {
        for (int i = 1; i <= aLimit; ++i) {
            Frame();
            if (!treat) return i;
        }
        return -1;
    }

    tv::GameObject* cat = nullptr;
    tv::Transform* neck = nullptr;
    // Turns false once the object is destroyed, which is how the tests notice the end of a flight.
    tv::Ref<tv::GameObject> treat;
    // A plain pointer that does not notice destruction; read it only while treat is still there.
    tv::GameObject* child = nullptr;
};

TEST_F(CookieTest, FlightFromThreeUnitsMovesAFixedStepAndArcsHalfAUnitHigh) {
    neck->SetPosition(tv::Vector3(0.0f, 0.45f, 0.0f));
    Throw({0.0f, 0.45f, 3.0f});

    Frame();
    ASSERT_TRUE(treat);
    EXPECT_NEAR(treat->transform()->position().z, 3.0f - 0.12f, 1e-4f);

    float tHighest = 0.0f;
    // Starts at 1 because one frame has already run for the check of the first step.
    int tFrames = 1;
    while (treat && tFrames < 100) {
        // The arc belongs to the child: its height above the flying object is the lift, while that
        // object keeps to the straight line.
        const float tLift = child->transform()->position().y - treat->transform()->position().y;
        tHighest = std::max(tHighest, tLift);
        EXPECT_NEAR(treat->transform()->position().y, 0.45f, 1e-4f)
            << "the flying object stays on the line";
        Frame();
        ++tFrames;
    }
    EXPECT_FALSE(treat) << "eaten";
    // 0.12 a frame from 3: within 0.2 of the mouth after 24 steps, so the 25th frame is its last.
    EXPECT_EQ(tFrames, 25);
    // The exact peak 0.5 lies between two frames' steps.
    EXPECT_NEAR(tHighest, 0.5f, 0.025f);
}

TEST_F(CookieTest, TreatGoesWhenPausedOrWhenTheCatIsGone) {
    struct Case {
        const char* what;
        bool pause;
    };
    for (const Case tCase : {Case{"pause", true}, Case{"cat gone", false}}) {
        SCOPED_TRACE(tCase.what);
        // Builds a new cat and world for each pass, because the pass before used up its treat and
        // may have left the game paused or without a cat.
        SetUp();
        neck->SetPosition(tv::Vector3(0.0f, 0.45f, 0.0f));
        Throw({0.0f, 0.45f, 3.0f});
        Frame();
        ASSERT_TRUE(treat);
        if (tCase.pause) {
            tv::Time::SetTimeScale(0.0f);
        } else {
            // Takes effect at once, so the cat is already missing when the next frame updates the
            // treat.
            tv::Object::DestroyImmediate(cat);
        }
        // With a limit of 1 a treat that survives the frame gives -1, so it has to vanish in the
        // very next one.
        EXPECT_EQ(FramesUntilGone(1), 1);
        tv::Time::SetTimeScale(1.0f);
    }
}

// The target takes x and z from the neck but its height from the room. In the kitchen the neck at
// 1.2 is 0.75 above the mouth at 0.45, so a distance test against the bone would not end the
// flight.
TEST_F(CookieTest, TreatEndsAtTheMouthHeightOfTheRoomEvenFarFromTheNeck) {
    struct Case {
        const char* what;
        Room room;
        tv::Vector3 neck;
        tv::Vector3 from;
        float mouthHeight;
    };
    const Case tCases[] = {
        {"living room", Room::LivingRoom, {0.5f, 0.45f, 0.0f}, {0.0f, 1.5f, 2.5f}, 0.45f},
        // The neck far above the mouth: the treat never comes within 0.2 of the bone itself.
        {"kitchen", Room::Kitchen, {0.5f, 1.2f, 0.0f}, {0.0f, 1.5f, 2.5f}, 0.45f},
        {"dressing room", Room::DressingRoom, {0.5f, 1.2f, 0.0f}, {0.0f, 1.5f, 2.5f}, 0.65f},
        // A long throw takes steps of about half a unit: a full step from 0.3 before the mouth
        // would land 0.3 past it, and back again, for ever.
        {"long throw", Room::LivingRoom, {0.0f, 3.0f, 0.0f}, {0.0f, 0.45f, 12.0f}, 0.45f},
    };
    for (const Case& tCase : tCases) {
        SCOPED_TRACE(tCase.what);
        SetUp();
        GameData::currentRoom = tCase.room;
        neck->SetPosition(tCase.neck);
        Throw(tCase.from);
        const tv::Vector3 tMouth(tCase.neck.x, tCase.mouthHeight, tCase.neck.z);
        const tv::Vector3 tThrow = tMouth - tCase.from;
        float tLastHeight = 0.0f;
        float tFarthestPast = 0.0f;
        int tFrames = 0;
        while (treat && tFrames < 200) {
            // Read before the frame runs, since the position is out of reach once the treat is
            // gone; the last value kept is where it ended.
            tLastHeight = treat->transform()->position().y;
            // The dot product of the remaining way and the throw turns negative once the treat has
            // passed the mouth, so the negated value is positive for an overshoot.
            tFarthestPast =
                std::max(tFarthestPast, -glm::dot(tMouth - treat->transform()->position(), tThrow));
            Frame();
            ++tFrames;
        }
        EXPECT_LT(tFarthestPast, 1e-4f) << "never past the mouth";
        EXPECT_FALSE(treat);
        EXPECT_LT(tFrames, 40);
        EXPECT_NEAR(tLastHeight, tCase.mouthHeight, 0.2f);
    }
}

TEST_F(CookieTest, TheTreatTemplateCarriesItsScriptAndVisibleModel) {
    tv::Resources::Install();
    tv::MaterialFile::Register();
    (void)tv::MeshFilter::StaticClass();
    (void)tv::MeshRenderer::StaticClass();
    const tv::GameObject* const tTemplate =
        tv::Resources::Load<tv::GameObject>("BundleAssets/Shared/Prefabs/Treat/Cookie_Prefab");
    ASSERT_NE(tTemplate, nullptr);
    tv::GameObject* const tTreat = tv::Object::Instantiate(tTemplate);
    const CookieScript* const tScript = tTreat->GetComponent<CookieScript>();
    ASSERT_NE(tScript, nullptr);
    ASSERT_NE(tScript->cookieChild.get(), nullptr);
    // The reference in the copy has to point to the copy's own child, not to the one in the
    // template.
    EXPECT_EQ(tScript->cookieChild->transform()->parent(), tTreat->transform());
}

}  // namespace
