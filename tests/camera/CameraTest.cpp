/*
 * Steps a small hand-built world at a fixed 1/64 s per frame and compares the camera's eased
 * position, rotation and field of view with values worked out from that step. The fixture supplies
 * a living-room spawn point and a game object whose started flag, together with the current room,
 * decides whether the camera eases at all. Tests set both before they place a camera, because
 * placing it already runs one frame. The later tests cover the static camera registry, its
 * emptying on retry and quit, and the sky camera that follows the main one.
 */
#include <gtest/gtest.h>

#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "camera/SkyBoxScript.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameScript.h"
#include "framework/LevelScript.h"
#include "framework/Loader.h"
#include "framework/Scripts.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

// The living-room pose the rooms give the camera.
const tv::Vector3 SPAWN_POSITION{0.0f, 1.55f, 2.9f};
const tv::Vector3 SPAWN_EULER{15.0f, 180.0f, 0.0f};

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        // 1/64 is exact in binary floating point, so the step adds no rounding of its own to the
        // expected values.
        tv::Time::SetFixedStep(1.0f / 64.0f);
        tv::Time::Reset();
        // The list is static and lives on between tests, so each test starts by emptying it.
        CameraManager::cameraList.clear();
        GameData::currentRoom = Room::LivingRoom;
        Data::scene = "Menu";
        // The room dummies: the camera looks up LivingRoom/CameraSpawn.
        tv::GameObject* const tRoom = tv::GameObject::Create("LivingRoom");
        tv::GameObject* const tSpawn = tv::GameObject::Create("CameraSpawn");
        tSpawn->transform()->SetParent(tRoom->transform());
        tSpawn->transform()->SetPosition(SPAWN_POSITION);
        tSpawn->transform()->SetEulerAngles(SPAWN_EULER);
        pGame = tv::GameObject::Create("Game")->AddComponent<GameScript>();
    }
    // The time step is global too; setting it back to 0 keeps the 1/64 s step from reaching later
    // tests in the same process.
    void TearDown() override {
        FreshGame();
        tv::Time::SetFixedStep(0.0f);
    }

    // A camera at the spawn pose with all three targets there, as a room switch leaves it.
    CameraScript* MakePlacedCamera() {
        tv::GameObject* const tObject = tv::GameObject::Create("Main Camera");
        tObject->transform()->SetPosition(SPAWN_POSITION);
        tObject->transform()->SetEulerAngles(SPAWN_EULER);
        tObject->AddComponent<tv::Camera>()->fieldOfView = 60.0f;
        CameraScript* const tScript = tObject->AddComponent<CameraScript>();
        // While the game is playing in the living room this frame also eases once. Position and
        // rotation are already at their targets, but the field of view changes, so a test that
        // reads it has to count this frame or set the value afterwards.
        tv::World::Get().StepFrame();  // Start: the living-room spawn
        return tScript;
    }
    static void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) {
            tv::Time::BeginFrame();
            tv::World::Get().StepFrame();
        }
    }

    // Owned by the "Game" object in the world, not by the fixture.
    GameScript* pGame = nullptr;
};

// 64 frames make one simulated second. The field of view is not checked, since without a
// SmoothZoom call it drifts towards 0 even for a camera at rest.
TEST_F(CameraTest, ThePlacedCameraStandsStill) {
    pGame->GameStarted = true;
    CameraScript* const tCamera = MakePlacedCamera();
    EXPECT_EQ(Scripts::cameraScript.get(), tCamera);
    EXPECT_EQ(tCamera->pNewPosition, SPAWN_POSITION);
    Frames(64);
    EXPECT_NEAR(tv::Distance(tCamera->transform()->position(), SPAWN_POSITION), 0.0f, 1e-5f);
    EXPECT_LT(tv::Angle(tCamera->transform()->rotation(), tv::EulerToQuaternion(SPAWN_EULER)),
              0.01f);
}

TEST_F(CameraTest, TheCameraEasesOnlyInTheLivingRoomWhilePlaying) {
    struct Case {
        Room room;
        bool started;
        bool moves;
    };
    for (const Case& tCase :
         {Case{Room::LivingRoom, true, true}, Case{Room::Kitchen, true, false},
          Case{Room::DressingRoom, true, false}, Case{Room::LivingRoom, false, false}}) {
        SCOPED_TRACE(std::string(RoomName(tCase.room)) +
                     (tCase.started ? " playing" : " not playing"));
        // Room and flag must be set before the camera is placed. Otherwise the placing frame would
        // run under the previous case: after the first one that is a playing living room, and the
        // Kitchen case would no longer find exactly 60 degrees.
        GameData::currentRoom = tCase.room;
        pGame->GameStarted = tCase.started;
        CameraScript* const tCamera = MakePlacedCamera();
        const tv::Quaternion tBefore = tCamera->transform()->rotation();
        tCamera->SmoothRotateTo(tv::Vector3{2.0f, 0.25f, -1.0f});
        tCamera->SmoothMoveTo(SPAWN_POSITION + tv::Vector3{1.0f, 0.0f, 0.0f});
        Frames(1);
        const float tTurned = tv::Angle(tBefore, tCamera->transform()->rotation());
        const float tMoved = tv::Distance(tCamera->transform()->position(), SPAWN_POSITION);
        if (tCase.moves) {
            EXPECT_GT(tTurned, 0.0f);
            // 1/64 s x 0.1 of the remaining metre.
            EXPECT_NEAR(tMoved, 0.1f / 64.0f, 1e-5f);
            // Two eased frames (the placing one too), drifting towards the zoom target 0.
            const float tKeep = 1.0f - 0.1f / 64.0f;
            // With a factor of 0.9984375 per frame, 60 becomes about 59.813 after two frames.
            EXPECT_NEAR(tCamera->GetComponent<tv::Camera>()->fieldOfView, 60.0f * tKeep * tKeep,
                        1e-3f);
        } else {
            // Exact comparison is meant here: a camera that does not ease must leave the values
            // untouched, not merely close.
            EXPECT_EQ(tTurned, 0.0f);
            EXPECT_EQ(tMoved, 0.0f);
            EXPECT_EQ(tCamera->GetComponent<tv::Camera>()->fieldOfView, 60.0f);
        }
        // Destroyed at once, so the next case begins without this camera in the world.
        tv::Object::DestroyImmediate(tCamera->gameObject());
    }
}

// The limit applies to the starting value, before the easing step. From 20 the zoom starts at 50
// and reaches 50 + 10 x 0.0015625 = 50.015625; from 140 it starts at 100 and reaches 99.9375.
TEST_F(CameraTest, TheZoomEasesFromAFieldOfViewHeldBetween50And100) {
    struct Case {
        float fieldOfView, easedFrom;
    };
    pGame->GameStarted = true;
    for (const Case& c : {Case{20.0f, 50.0f}, Case{50.0f, 50.0f}, Case{75.0f, 75.0f},
                          Case{100.0f, 100.0f}, Case{140.0f, 100.0f}}) {
        SCOPED_TRACE(c.fieldOfView);
        CameraScript* const tCamera = MakePlacedCamera();
        tv::Camera* const tLens = tCamera->GetComponent<tv::Camera>();
        tCamera->SmoothZoom(60.0f);
        // Set only after placing, because the placing frame would already have held and eased a
        // value given earlier.
        tLens->fieldOfView = c.fieldOfView;
        Frames(1);
        // One eased frame: 1/64 s x 0.1 of the way to the zoom target.
        EXPECT_NEAR(tLens->fieldOfView, c.easedFrom + (60.0f - c.easedFrom) * 0.1f / 64.0f, 1e-3f);
        tv::Object::DestroyImmediate(tCamera->gameObject());
    }
}

TEST_F(CameraTest, SmoothRotateToLooksAtThePoint) {
    CameraScript* const tCamera = MakePlacedCamera();
    tCamera->SmoothRotateTo(SPAWN_POSITION + tv::Vector3{0.0f, 0.0f, -5.0f});
    // The target angles are read instead of the transform, as no frame has run since the call to
    // ease towards them. For a unit vector, z near -1 also means that x and y are near 0, so the
    // spawn pose's 15 degree tilt must be gone.
    const tv::Vector3 tForward =
        tv::EulerToQuaternion(tCamera->pNewEulerRotation) * tv::kVectorForward;
    EXPECT_NEAR(tForward.z, -1.0f, 1e-4f);
}

TEST_F(CameraTest, TheManagerCopiesTheTemplateAndFindsTheActiveCamera) {
    tv::GameObject* const tFirst = CameraManager::AddCamera();
    tv::GameObject* const tSecond = CameraManager::AddCamera();
    ASSERT_NE(tFirst, nullptr);
    EXPECT_FALSE(tFirst->isTemplate());
    EXPECT_NE(tFirst->GetComponent<CameraScript>(), nullptr);
    EXPECT_EQ(CameraManager::activeCamera.get(), tFirst);
    // The two statics need not belong to the same camera: activeCamera stays with the first copy,
    // while activeCameraScript comes from the one added last.
    EXPECT_EQ(CameraManager::activeCameraScript.get(), tSecond->GetComponent<CameraScript>());
    EXPECT_EQ(CameraManager::GetActiveCamera(), tFirst);
    tFirst->SetActive(false);
    tSecond->SetActive(false);
    // With both copies inactive the answer is the second one, not null; null is expected once the
    // list is empty, as the retry and quit test shows.
    EXPECT_EQ(CameraManager::GetActiveCamera(), tSecond);
}

TEST_F(CameraTest, RetryAndQuitDestroyTheRegisteredCameras) {
    Data::scene = "Level";
    LevelScript* const tLevel = tv::GameObject::Create("Level")->AddComponent<LevelScript>();
    for (const bool tRetry : {true, false}) {
        // A Ref is needed because it reads as null once its object is destroyed, where a raw
        // pointer would dangle.
        tv::Ref<tv::GameObject> tCamera = CameraManager::AddCamera();
        if (tRetry) {
            tLevel->RetryGame();
        } else {
            tLevel->QuitGame();
        }
        tv::World::Get().RunDestruction();
        EXPECT_EQ(tCamera.get(), nullptr);
        EXPECT_TRUE(CameraManager::cameraList.empty());
        EXPECT_EQ(CameraManager::GetActiveCamera(), nullptr);
    }
}

TEST_F(CameraTest, TheSkyCameraDrawsTheSkyFirstAndTurnsWithTheMainCamera) {
    CameraScript* const tMain = MakePlacedCamera();
    tv::GameObject* const tSkyObject = tv::GameObject::Create("SkyCamera");
    SkyBoxScript* const tSky = tSkyObject->AddComponent<SkyBoxScript>();
    // Only the script was added above, so the sky object's camera has to come from the script
    // itself.
    const tv::Camera* const tSkyCamera = tSkyObject->GetComponent<tv::Camera>();
    ASSERT_NE(tSkyCamera, nullptr);
    // A single bit in the mask limits this camera to the Skybox layer.
    EXPECT_EQ(tSkyCamera->cullingMask, 1u << tv::LayerMask::NameToLayer("Skybox"));
    EXPECT_EQ(tSkyCamera->depth, -2.0f);
    EXPECT_EQ(tSkyCamera->nearClipPlane, 100.0f);
    EXPECT_EQ(tSkyCamera->farClipPlane, 4000.0f);

    Frames(1);  // not linked yet: nothing to follow, nothing breaks
    tSky->LinkToCamera(tMain->GetComponent<tv::Camera>());
    // Linking copies the field of view at once, without waiting for a frame. It is still exactly
    // 60 because this test never starts the game, so the main camera has not eased.
    EXPECT_EQ(tSkyCamera->fieldOfView, 60.0f);
    tMain->transform()->SetEulerAngles({10.0f, 90.0f, 0.0f});
    Frames(1);
    EXPECT_LT(tv::Angle(tSkyObject->transform()->rotation(), tMain->transform()->rotation()),
              0.01f);
}

}  // namespace
