// The game in its real window (under Xvfb on machines without a display), played through the
// pointer as a player plays it: what only the OpenGL device shows (the plain blob shadow) and
// what only a drag on the drawn room does (turning the dressing-room platform).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "cat/CatScript.h"
#include "cat/MouseScript.h"
#include "cat/ObjectProperties.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/DressingRoomScript.h"
#include "interface/InterfaceScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace {

constexpr float FRAME = GameBoot::FRAME;

class WindowPlay : public testing::Test {
protected:
    void SetUp() override {
        pGame.emplace(GameBoot::TempFolder("tv-window-play"),
                      GameBoot::Window(20240611u, 1280, 720, FRAME));
        try {
            pGame->Launch();
        } catch (const tv::DisplayError& e) {
            GTEST_SKIP() << e.what();
        }
        // Software GL makes every frame costly; the game logic runs the same without drawing.
        for (const auto& tSystem : pGame->engine().systems()) {
            if (auto* const tRender = dynamic_cast<tv::RenderSystem*>(tSystem.get())) {
                tRender->SetDrawEveryFrame(false);
            }
        }
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        Data::cheats = false;
        pGame.reset();
    }

    void Frames(int aCount) { pGame->Frames(aCount); }
    template <class F>
    bool FramesUntil(F aCondition, float aSeconds) {
        return pGame->FramesUntil(aCondition, aSeconds);
    }
    // One frame with these pointer events at its start.
    void PointerFrame(std::vector<tv::InputEvent> anEvents) {
        pGame->pointer().pending.push_back(std::move(anEvents));
        Frames(1);
    }

    static const tv::UICamera& InterfaceEvents() {
        return *tv::GameObject::Find("Interface/Camera")->GetComponent<tv::UICamera>();
    }
    static tv::Camera& MainCamera() {
        return *tv::GameObject::Find("Main Camera")->GetComponent<tv::Camera>();
    }

    // Clicks a shown button of the interface where it is drawn on top.
    void ClickButton(const std::string& aName) {
        std::optional<tv::Vector3> tPoint;
        FramesUntil(
            [&] {
                for (const tv::UIButton* const tButton :
                     ui->gameObject()->GetComponentsInChildren<tv::UIButton>()) {
                    const tv::GameObject* const tObject = tButton->gameObject();
                    const tv::Collider* const tCollider = tObject->GetComponent<tv::Collider>();
                    if (tObject->name() != aName || !tCollider) continue;
                    const tv::Vector3 tScreen =
                        InterfaceEvents().camera()->WorldToScreenPoint(tCollider->bounds().center);
                    if (InterfaceEvents().Pick({tScreen.x, tScreen.y}) != tObject) continue;
                    tPoint = tScreen;
                    return true;
                }
                return false;
            },
            3.0f);
        ASSERT_TRUE(tPoint) << aName << " is not shown on top anywhere";
        pGame->ClickAtScreen(tPoint->x, tPoint->y);
    }

    // Menu, a cat, and the kitchen, by the buttons.
    void StartAGame(int aCat) {
        ASSERT_NO_FATAL_FAILURE(ClickButton("StartButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("Cat" + std::to_string(aCat) + "SelectButton"));
        ASSERT_NE(Scripts::catScript.get(), nullptr);
        Frames(5);
    }
    void BackToTheMenu() {
        ASSERT_NO_FATAL_FAILURE(ClickButton("PauseButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("MainMenuButton"));
        Frames(2);
        ASSERT_EQ(Scripts::catScript.get(), nullptr);
    }

    static int EnabledBlobShadows() {
        int tCount = 0;
        for (const tv::GameObject* const tObject : tv::World::Get().objects()) {
            const tv::Projector* const tProjector = tObject->GetComponent<tv::Projector>();
            if (tObject->name() == "BlobShadowProjector" && !tObject->isDestroying() &&
                tProjector && tProjector->enabled() && tObject->activeInHierarchy()) {
                ++tCount;
            }
        }
        return tCount;
    }

    InterfaceScript* ui = nullptr;

private:
    std::optional<GameBoot> pGame;
};

// The OpenGL device gets the plain blob under the cat; each game has one, and none is left
// once its cat has gone.
TEST_F(WindowPlay, EachGameHasOneBlobShadowAndLeavesNoneBehind) {
    for (int tGame = 1; tGame <= 3; ++tGame) {
        SCOPED_TRACE("game " + std::to_string(tGame));
        ASSERT_NO_FATAL_FAILURE(StartAGame(tGame));
        EXPECT_EQ(EnabledBlobShadows(), 1);
        const tv::GameObject* const tBlob = tv::GameObject::Find("BlobShadowProjector");
        ASSERT_NE(tBlob, nullptr);
        const tv::Vector3 tCat = Scripts::catScript->transform()->position();
        EXPECT_LT(tv::Distance(tBlob->transform()->position(), tCat + tv::Vector3(0, 2, 0)), 1e-3f)
            << "the blob follows two units above the cat";
        ASSERT_NO_FATAL_FAILURE(BackToTheMenu());
        EXPECT_EQ(EnabledBlobShadows(), 0);
    }
}

// A drag on the dressing-room platform turns it and the cat with it, half a degree per pixel
// the wrong way round; the pointer shows a hand over the disc.
TEST_F(WindowPlay, DraggingOnThePlatformTurnsTheCat) {
    ASSERT_NO_FATAL_FAILURE(StartAGame(2));
    ui->OnButton("LivingRoomButton");
    Frames(5);
    ui->OnButton("DressingRoomButton");
    ASSERT_EQ(GameData::currentRoom, Room::DressingRoom);
    const auto* const tDressing = DressingRoomScript::Find();
    ASSERT_NE(tDressing, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return tDressing->catRotationDone; }, 5.0f))
        << "the cat turns to the camera first";
    Frames(10);

    // A point of the disc beside the cat, where the room's picking finds the platform.
    const tv::GameObject* const tPlatform =
        tv::GameObject::Find("Rooms_Prefab/DressingRoomParent/PlatformBase/Platform");
    ASSERT_NE(tPlatform, nullptr);
    const tv::Bounds tDisc = tPlatform->GetComponent<tv::Collider>()->bounds();
    std::optional<tv::Vector3> tPoint;
    for (const float tAcross : {0.8f, -0.8f, 0.6f, -0.6f}) {
        for (const float tDepth : {0.0f, -0.5f, 0.5f}) {
            const tv::Vector3 tWorld =
                tDisc.center +
                tv::Vector3(tDisc.extents.x * tAcross, tDisc.extents.y, tDisc.extents.z * tDepth);
            const tv::Vector3 tScreen = MainCamera().WorldToScreenPoint(tWorld);
            const tv::GameObject* const tOnTop = InterfaceEvents().Pick({tScreen.x, tScreen.y});
            if (tOnTop && tOnTop->name() != "Background") continue;
            tv::RaycastHit tHit;
            if (tv::Physics::Raycast(MainCamera().ScreenPointToRay(tScreen), tHit,
                                     MouseScript::RAY_LENGTH, Scripts::mouseScript->layermask) &&
                tHit.collider->gameObject() == tPlatform) {
                tPoint = tScreen;
                break;
            }
        }
        if (tPoint) break;
    }
    ASSERT_TRUE(tPoint) << "the platform is drawn somewhere the pointer reaches";

    PointerFrame({tv::InputEvent::Move(tPoint->x, tPoint->y)});
    Frames(1);
    EXPECT_EQ(Scripts::mouseScript->cursor.get(), Scripts::mouseScript->cursors["Point"].get())
        << "a hand over the disc";

    const float tYaw = Scripts::catScript->transform()->eulerAngles().y;
    const auto tTurnedSince = [](float aYaw) {
        return std::remainder(Scripts::catScript->transform()->eulerAngles().y - aYaw, 360.0f);
    };
    PointerFrame({tv::InputEvent::Press(0)});
    constexpr int kSteps = 10;
    constexpr float kPixels = 60.0f;
    for (int i = 1; i <= kSteps; ++i) {
        PointerFrame({tv::InputEvent::Move(tPoint->x + kPixels * static_cast<float>(i) / kSteps,
                                           tPoint->y)});
        // Step by step with the pointer, never a jump.
        EXPECT_NEAR(tTurnedSince(tYaw), -0.5f * kPixels * static_cast<float>(i) / kSteps, 1.0f)
            << "step " << i;
    }
    PointerFrame({tv::InputEvent::Release(0)});
    EXPECT_NEAR(tTurnedSince(tYaw), -0.5f * kPixels, 1.0f) << "the cat turned with the platform";

    // A second drag, back to the left, goes on from there.
    const float tBetween = Scripts::catScript->transform()->eulerAngles().y;
    const float tFrom = tPoint->x + kPixels;
    PointerFrame({tv::InputEvent::Move(tFrom, tPoint->y), tv::InputEvent::Press(0)});
    PointerFrame({tv::InputEvent::Move(tFrom - 20.0f, tPoint->y)});
    PointerFrame({tv::InputEvent::Release(0)});
    EXPECT_NEAR(tTurnedSince(tBetween), 10.0f, 1.0f);

    // After the release, moving on turns nothing.
    const float tAfter = Scripts::catScript->transform()->eulerAngles().y;
    PointerFrame({tv::InputEvent::Move(tPoint->x + 200.0f, tPoint->y)});
    Frames(2);
    EXPECT_NEAR(std::remainder(Scripts::catScript->transform()->eulerAngles().y - tAfter, 360.0f),
                0.0f, 1e-3f);
}

// Developer key I hides the in-game panel with its clothes bar, and brings both back.
TEST_F(WindowPlay, DeveloperKeyIHidesThePanelWithItsClothesBar) {
    ASSERT_NO_FATAL_FAILURE(StartAGame(4));
    ui->OnButton("DressingRoomButton");
    Frames(5);
    const tv::GameObject* const tPanel = ui->interfacePanel.get();
    const tv::GameObject* const tClothes = ui->dressingPanel.get();
    ASSERT_TRUE(tPanel && tClothes);
    ASSERT_TRUE(tPanel->activeInHierarchy());
    ASSERT_TRUE(tClothes->activeInHierarchy());

    Data::cheats = true;
    const auto tTapI = [this] {
        PointerFrame({tv::InputEvent::KeyDown(tv::KeyCode::I)});
        PointerFrame({tv::InputEvent::KeyUp(tv::KeyCode::I)});
        Frames(1);
    };
    tTapI();
    EXPECT_FALSE(tPanel->activeInHierarchy());
    EXPECT_FALSE(tClothes->activeInHierarchy()) << "the clothes bar goes with the panel";
    tTapI();
    Data::cheats = false;
    EXPECT_TRUE(tPanel->activeInHierarchy());
    EXPECT_TRUE(tClothes->activeInHierarchy()) << "and comes back with it in the dressing room";
}

}  // namespace
