// How large the cat stands in each room, and that no view shows the void, in the game's own
// window (under Xvfb on machines without a display) at 16:9 and 4:3. The game is played as a
// player meets it: a cat chosen on the menu, rooms switched by the dispatcher, the photo taken by
// its button. The cat's height on the screen is its posed bounds' vertical extent seen by the
// main camera; the void is whatever the camera behind the rooms would draw: the frame is drawn
// twice with the void painted in two colours, and any pixel that differs lets the void through,
// wholly or in part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cat/CatScript.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/InterfaceScript.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace fs = std::filesystem;

namespace {

constexpr float FRAME = GameBoot::FRAME;
const tv::Color kVoid(1.0f, 0.0f, 1.0f, 1.0f);
const tv::Color kOtherVoid(0.0f, 1.0f, 0.0f, 1.0f);

struct Size {
    int width;
    int height;
};

class Framing : public testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        pGame.emplace(GameBoot::TempFolder("tv-framing"),
                      GameBoot::Window(20240611u, GetParam().width, GetParam().height, FRAME));
        try {
            pGame->Launch();
        } catch (const tv::DisplayError& e) {
            GTEST_SKIP() << e.what();
        }
        for (const auto& tSystem : pGame->engine().systems()) {
            if (auto* const tRender = dynamic_cast<tv::RenderSystem*>(tSystem.get()))
                pRender = tRender;
        }
        ASSERT_NE(pRender, nullptr);
        pRender->SetDrawEveryFrame(false);
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
        ui->OnButton("StartButton");
        Frames(1);
        ui->OnButton("Cat2SelectButton");
        Frames(1);
        cat = Scripts::catScript.get();
        ASSERT_NE(cat, nullptr);
    }
    void TearDown() override { pGame.reset(); }

    void Frames(int aCount) { pGame->Frames(aCount); }
    static int FramesFor(float aSeconds) { return static_cast<int>(aSeconds / FRAME + 0.5f); }

    static tv::Camera& MainCamera() {
        return *tv::GameObject::Find("Main Camera")->GetComponent<tv::Camera>();
    }

    // The cat's height on the screen as a share of the screen's height: the vertical extent of
    // its posed bounds, through their middle, as the main camera projects it.
    float CatHeightShare() const {
        const tv::Transform* const tMesh = cat->transform()->Find("CatMesh");
        const tv::Renderer* const tRenderer =
            tMesh ? tMesh->gameObject()->GetComponent<tv::Renderer>() : nullptr;
        if (!tRenderer) {
            ADD_FAILURE() << "the cat has no CatMesh renderer";
            return 0.0f;
        }
        const tv::Bounds tBounds = tRenderer->bounds();
        const tv::Vector3 tTop =
            MainCamera().WorldToScreenPoint(tBounds.center + tv::Vector3(0, tBounds.extents.y, 0));
        const tv::Vector3 tFoot =
            MainCamera().WorldToScreenPoint(tBounds.center - tv::Vector3(0, tBounds.extents.y, 0));
        return (tTop.y - tFoot.y) / static_cast<float>(tv::Screen::height());
    }

    // The frame as the room camera alone draws it, with the void painted kVoid: the sky camera
    // clears to it and the sky dome is hidden, the interface is not drawn. The cat is in it:
    // nothing behind the room may show through the cat either, its whiskers' thin edges
    // included.
    std::unique_ptr<tv::Texture2D> ShootRoom(const tv::Color& aVoid = kVoid) {
        tv::GameObject* const tSkyCamera = tv::GameObject::Find("Sky Camera");
        tv::GameObject* const tSky = tv::GameObject::Find("Sky");
        tv::GameObject* const tInterface = tv::GameObject::Find("Interface/Camera");
        EXPECT_TRUE(tSkyCamera && tSky && tInterface);
        if (!tSkyCamera || !tSky || !tInterface) return nullptr;
        tv::Camera* const tBehind = tSkyCamera->GetComponent<tv::Camera>();
        const tv::Color tWas = tBehind->backgroundColor;
        tBehind->backgroundColor = aVoid;
        tSky->SetActive(false);
        tv::Camera* const tUi = tInterface->GetComponent<tv::Camera>();
        tUi->SetEnabled(false);
        pRender->Draw();
        std::unique_ptr<tv::Texture2D> tShot = tv::RenderSystem::CaptureScreen();
        tUi->SetEnabled(true);
        tSky->SetActive(true);
        tBehind->backgroundColor = tWas;
        return tShot;
    }
    // Where the void shows through the frame `aShot` (drawn with kVoid): how many pixels change
    // when the void is painted another colour, and the first of them (origin bottom left).
    std::string VoidPixels(const tv::Texture2D& aShot) {
        const std::unique_ptr<tv::Texture2D> tOther = ShootRoom(kOtherVoid);
        if (!tOther) return "no second frame";
        int tCount = 0;
        std::string tFirst;
        for (int y = 0; y < aShot.height(); ++y)
            for (int x = 0; x < aShot.width(); ++x) {
                const tv::Color a = aShot.GetPixel(x, y), b = tOther->GetPixel(x, y);
                const float tDiff =
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (tDiff > 1.5f / 255.0f && tCount++ == 0)
                    tFirst = " from " + std::to_string(x) + ", " + std::to_string(y);
            }
        return tCount == 0 ? "none" : std::to_string(tCount) + " pixels" + tFirst;
    }
    void Keep(const std::string& aName) {
        pRender->Draw();
        Keep(*tv::RenderSystem::CaptureScreen(), aName);
    }
    void Keep(const tv::Texture2D& aShot, const std::string& aName) {
        const fs::path tFolder = fs::path(TV_BUILD_DIR) / "framing-shots";
        fs::create_directories(tFolder);
        const std::string tSize =
            std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
        EXPECT_TRUE(
            tv::RenderSystem::WritePNG(aShot, (tFolder / (aName + "-" + tSize + ".png")).string()));
    }
    // The room's camera and the cat at rest: no void, and the cat at least this large.
    void ExpectFramed(const std::string& aView, float aLeast) {
        SCOPED_TRACE(aView);
        Keep(aView);
        EXPECT_GE(CatHeightShare(), aLeast)
            << "the cat stands " << CatHeightShare() * 100.0f << " % of the screen high";
        const std::unique_ptr<tv::Texture2D> tShot = ShootRoom();
        ASSERT_NE(tShot, nullptr);
        const std::string tVoid = VoidPixels(*tShot);
        EXPECT_EQ(tVoid, "none") << "the void shows";
        if (tVoid != "none") Keep(*tShot, aView + "-void");
    }
    void ToRoom(const std::string& aButton, Room aRoom) {
        ui->OnButton(aButton);
        Frames(FramesFor(2.5f));
        ASSERT_EQ(GameData::currentRoom, aRoom);
    }

    InterfaceScript* ui = nullptr;
    CatScript* cat = nullptr;
    std::optional<GameBoot> pGame;
    tv::RenderSystem* pRender = nullptr;
};

}  // namespace

TEST_P(Framing, TheCatIsLargeInEveryRoomAndNoViewShowsTheVoid) {
    Frames(FramesFor(2.5f));
    ASSERT_EQ(GameData::currentRoom, Room::Kitchen);
    ExpectFramed("kitchen", 0.25f);
    ToRoom("LivingRoomButton", Room::LivingRoom);
    ExpectFramed("living-room", 0.25f);
    ToRoom("DressingRoomButton", Room::DressingRoom);
    ExpectFramed("dressing-room", 1.0f / 3.0f);
    ui->OnButton("ResultsButton");
    Frames(FramesFor(1.0f));
    ExpectFramed("photo", 1.0f / 3.0f);
    // With high details the room camera's picture, effects and all, is laid over the sky
    // camera's by its alpha: the cat's whiskers must not let the sky through there either.
    ui->OnButton("ResultsRetryButton");
    ui->OnButton("QualityButton");
    ASSERT_TRUE(Data::highDetails);
    Frames(FramesFor(1.0f));
    ExpectFramed("dressing-room-high-details", 1.0f / 3.0f);
}

// The living-room camera turns after the cat wherever it goes: while it wanders on its own
// (after 11 s without a click) and while it is petted, it stays large, and the turned camera
// never looks past the room.
TEST_P(Framing, TheLivingRoomCameraFollowsTheCatWithoutShowingTheVoid) {
    ToRoom("LivingRoomButton", Room::LivingRoom);
    Keep("living-room-follow");  // drawn once, so that the cat's renderer has its parts
    float tLeast = 1.0f;
    int tShots = 0;
    for (int i = 0; i < FramesFor(24.0f); ++i) {
        Frames(1);
        tLeast = std::min(tLeast, CatHeightShare());
        if (i % FramesFor(3.0f) == 0) {
            const std::unique_ptr<tv::Texture2D> tShot = ShootRoom();
            ASSERT_NE(tShot, nullptr);
            EXPECT_EQ(VoidPixels(*tShot), "none")
                << "the void shows " << i * FRAME << " s into the living room";
            ++tShots;
        }
    }
    // The wander area's far corner, (1.5, -2.5), is 3.4 from the camera: a seventh of the screen.
    EXPECT_GE(tLeast, 1.0f / 7.0f)
        << "the wandering cat shrinks to " << tLeast * 100.0f << " % of the screen";
    const tv::Vector3 tSpawn =
        tv::GameObject::Find("RoomsDummies_Prefab/LivingRoom/CatSpawn")->transform()->position();
    EXPECT_GT(tv::Distance(cat->transform()->position(), tSpawn), 0.2f)
        << "the cat has wandered off";

    // A click on the cat brings it to the petting spot in front of the camera.
    const tv::Vector3 tOnCat =
        MainCamera().WorldToScreenPoint(cat->transform()->position() + tv::Vector3(0, 0.15f, 0));
    pGame->ClickAtScreen(tOnCat.x, tOnCat.y);
    ASSERT_EQ(cat->currentState, CatScript::PET_CAT) << "the click reached the cat";
    Frames(FramesFor(4.0f));
    Keep("petting");
    EXPECT_GE(CatHeightShare(), 0.3f)
        << "petted, the cat stands " << CatHeightShare() * 100.0f << " % high";
    const std::unique_ptr<tv::Texture2D> tShot = ShootRoom();
    ASSERT_NE(tShot, nullptr);
    EXPECT_EQ(VoidPixels(*tShot), "none") << "the void shows while petting";
    EXPECT_GT(tShots, 5);
}

// Sent to its basket (a click on it), the cat lies down to sleep close enough to stay a large
// part of the picture.
TEST_P(Framing, TheSleepingCatIsLargeInItsBasket) {
    ToRoom("LivingRoomButton", Room::LivingRoom);
    Keep("living-room-basket");  // drawn once, so that the cat's renderer has its parts
    const tv::GameObject* const tBasket =
        tv::GameObject::Find("Rooms_Prefab/LivingRoomParent/CatBasket");
    ASSERT_NE(tBasket, nullptr);
    const tv::Collider* const tCollider = tBasket->GetComponent<tv::Collider>();
    ASSERT_NE(tCollider, nullptr);
    const tv::Vector3 tAt = MainCamera().WorldToScreenPoint(tCollider->bounds().center);
    pGame->ClickAtScreen(tAt.x, tAt.y);
    ASSERT_EQ(cat->currentState, CatScript::USE_INTERACTIVEOBJECT)
        << "the click reached the basket";
    bool tSlept = false;
    for (int i = 0; i < FramesFor(15.0f) && !tSlept; ++i) {
        Frames(1);
        tSlept = cat->Anim().IsPlaying("SleepIdle1_Animation");
    }
    ASSERT_TRUE(tSlept) << "the cat fell asleep in its basket";
    Frames(FramesFor(0.5f));
    Keep("sleeping");
    EXPECT_GE(CatHeightShare(), 0.1f)
        << "asleep, the cat is " << CatHeightShare() * 100.0f << " % of the screen high";
    const std::unique_ptr<tv::Texture2D> tShot = ShootRoom();
    ASSERT_NE(tShot, nullptr);
    EXPECT_EQ(VoidPixels(*tShot), "none") << "the void shows while the cat sleeps";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Framing, testing::Values(Size{1280, 720}, Size{1024, 768}),
                         [](const testing::TestParamInfo<Size>& anInfo) {
                             return std::to_string(anInfo.param.width) + "x" +
                                    std::to_string(anInfo.param.height);
                         });
