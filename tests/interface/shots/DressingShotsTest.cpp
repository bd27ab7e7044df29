// The cat selection and the dressed cat on the dressing-room platform, drawn by the real
// renderer in a window (under Xvfb on machines without a display) from the shipped scenes, and
// written to <build>/dressing-shots/ for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cat/CatScript.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/DressingRoomScript.h"
#include "interface/InterfaceScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "platform/ui/UIAssets.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace fs = std::filesystem;
using tv::Color;

namespace {

constexpr float FRAME = GameBoot::FRAME;

// Boots a whole game for a test and takes it down again after it, so what one test wears, collects
// or resets in GameData starts from a fresh launch in the next.
class DressingShots : public testing::Test {
protected:
    void SetUp() override {
        pGame.emplace(GameBoot::TempFolder("tv-dressing-shots"),
                      GameBoot::Window(20240605u, 1280, 720, FRAME));
        // A machine that cannot open a window throws DisplayError here, and the test counts as
        // skipped. Other exceptions are not caught, so a broken launch still fails. GoogleTest
        // runs TearDown after a skip too.
        try {
            pGame->Launch();
        } catch (const tv::DisplayError& e) {
            GTEST_SKIP() << e.what();
        }
        // The engine owns its systems, so pRender is only borrowed and must not be used after
        // pGame is reset.
        for (const auto& tSystem : pGame->engine().systems()) {
            if (auto* const tRender = dynamic_cast<tv::RenderSystem*>(tSystem.get()))
                pRender = tRender;
        }
        ASSERT_NE(pRender, nullptr);
        // Only the frames a test looks at are drawn (software GL makes every frame costly).
        pRender->SetDrawEveryFrame(false);
        // A fatal check inside EnterGame would only return from EnterGame. The wrapper makes it
        // end SetUp as well, so the test body does not run on a game that was never entered.
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
    }

    void TearDown() override { pGame.reset(); }

    void Frames(int aCount) { pGame->Frames(aCount); }
    // Adding a half before the cast rounds to the nearest frame: a quotient of 24.99 gives 25,
    // where plain truncation would give 24.
    static int FramesFor(float aSeconds) { return static_cast<int>(aSeconds / FRAME + 0.5f); }
    // Frames until the screens' fade overlays have gone (each destroys itself at its end).
    void FramesUntilFadesEnd() {
        // The wait is capped at five seconds' worth of frames and ends quietly at the cap, so a
        // fade that never goes shows up in the caller's checks rather than as a hang. Without a
        // fade panel only the two closing frames run.
        const tv::GameObject* const tFades = tv::GameObject::Find("Interface/Camera/FadePanel");
        for (int i = 0; i < FramesFor(5.0f) && tFades && tFades->transform()->childCount() > 0; ++i)
            Frames(1);
        Frames(2);
    }

    // Draws the current frame and reads it back (bottom row first).
    std::unique_ptr<tv::Texture2D> Shoot() {
        // Automatic drawing is off, so the frame has to be drawn before it is read back. No game
        // frame is run here: two shots with no Frames call between them differ only by what the
        // test changed in between.
        pRender->Draw();
        return tv::RenderSystem::CaptureScreen();
    }
    static void Keep(const tv::Texture2D& aShot, const std::string& aName) {
        const fs::path tFolder = fs::path(TV_BUILD_DIR) / "dressing-shots";
        fs::create_directories(tFolder);
        // A failed write is reported but does not end the test, so the checks after it still run.
        EXPECT_TRUE(tv::RenderSystem::WritePNG(aShot, (tFolder / aName).string()));
    }
    // Pixels where two shots of the same frame differ clearly.
    static int Changed(const tv::Texture2D& a, const tv::Texture2D& b) {
        // Takes its size from the first shot, so the second must be at least as large; shots of
        // the same window are.
        int tCount = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const Color p = a.GetPixel(x, y);
                const Color q = b.GetPixel(x, y);
                // The three channel differences are summed before the comparison, and the result
                // adds 0 or 1. A grey of 0.50 against 0.53 sums to 0.09 and is not counted;
                // against 0.54 it sums to 0.12 and is.
                tCount += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
            }
        }
        return tCount;
    }

    // Dereferences what it finds without a check, so the interface must already be loaded, as it
    // is once SetUp has entered the game.
    static const tv::Camera& UiCamera() {
        return *tv::GameObject::Find("Interface/Camera")->GetComponent<tv::Camera>();
    }
    // A press on the middle of an interface object in one frame, the release in the next.
    void Click(const std::string& aPath) {
        const tv::GameObject* const tObject = tv::GameObject::Find(aPath);
        ASSERT_NE(tObject, nullptr) << aPath;
        // The object's position is projected through the interface camera to screen pixels, so the
        // click goes the way of a real pointer and finds the button only if it can be hit there.
        const tv::Vector3 tAt = UiCamera().WorldToScreenPoint(tObject->transform()->position());
        pGame->ClickAtScreen(tAt.x, tAt.y);
    }
    // Into the dressing room with cat 3; the screens' fades are over.
    void ToTheDressingRoom() {
        // Calls the button handler by name, with no pointer position involved. The frames in
        // between let one screen change take effect before the next button is pressed.
        ui->OnButton("StartButton");
        Frames(1);
        ui->OnButton("Cat3SelectButton");
        Frames(1);
        ui->OnButton("LivingRoomButton");
        Frames(FramesFor(0.5f));
        ui->OnButton("DressingRoomButton");
        FramesUntilFadesEnd();
        // This ends only the helper, not the calling test, but the failure is recorded all the
        // same.
        ASSERT_EQ(GameData::currentRoom, Room::DressingRoom);
    }

    InterfaceScript* ui = nullptr;

private:
    // Optional so that the game can be built in SetUp and destroyed in TearDown, and resetting it
    // is harmless if it was never filled.
    std::optional<GameBoot> pGame;
    tv::RenderSystem* pRender = nullptr;
};

// Averages a square of 2 * aRadius + 1 pixels a side, so radius 2 covers 25 pixels, which evens
// out single-pixel noise from scaling. Coordinates are not clamped: the caller keeps the square
// inside the texture. Alpha is left out and returned as 1.
Color Mean(const tv::Texture2D& aTexture, int aX, int aY, int aRadius) {
    Color tSum(0, 0, 0, 0);
    int tCount = 0;
    for (int y = aY - aRadius; y <= aY + aRadius; ++y) {
        for (int x = aX - aRadius; x <= aX + aRadius; ++x) {
            const Color c = aTexture.GetPixel(x, y);
            tSum = Color(tSum.r + c.r, tSum.g + c.g, tSum.b + c.b, 1);
            ++tCount;
        }
    }
    return Color(tSum.r / tCount, tSum.g / tCount, tSum.b / tCount, 1);
}

// Ranges from 0 for equal colours to 3 for black against white; alpha does not count.
float Difference(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

TEST_F(DressingShots, CatSelectionShowsEachCatsFace) {
    // The play counts are set before the selection screen is opened. Cats 2 and 5 are the ones
    // expected to carry a star at the end.
    GameData::cat2->Set("Plays", DicEntry::New(3.0f));
    GameData::cat5->Set("Plays", DicEntry::New(12.0f));
    FramesUntilFadesEnd();
    ui->OnButton("StartButton");
    FramesUntilFadesEnd();
    const std::unique_ptr<tv::Texture2D> tShot = Shoot();
    Keep(*tShot, "cat-select.png");

    // Each button shows its portrait where the scene puts it: the forehead on screen has the
    // colour of the portrait's forehead in the atlas, and the six cats differ.
    const tv::UIAtlas& tAtlas = tv::UIAssets::Atlas();
    // The portrait's reference colours come from the atlas file itself, not from the screen. The
    // lambda returns a value, so it can only use EXPECT; an ASSERT needs a function returning
    // void.
    const std::unique_ptr<tv::Texture2D> tAtlasImage = [&] {
        auto tImage = std::make_unique<tv::Texture2D>(1, 1);
        const fs::path tPath = tv::UIAtlas::DefaultPath().parent_path() / tAtlas.Texture();
        std::ifstream in(tPath, std::ios::binary);
        const std::vector<uint8_t> tBytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
        EXPECT_TRUE(tImage->LoadImage(tBytes)) << tPath;
        return tImage;
    }();
    std::vector<Color> tForeheads;
    for (int tCat = 1; tCat <= 6; ++tCat) {
        SCOPED_TRACE("Cat" + std::to_string(tCat));
        const std::string tButton =
            "Interface/Camera/CatSelectPanel/Cat" + std::to_string(tCat) + "SelectButton";
        const tv::GameObject* const tPortrait = tv::GameObject::Find(tButton + "/Portrait");
        ASSERT_NE(tPortrait, nullptr);
        const tv::AtlasSprite* const tSprite =
            tAtlas.Find("Cat" + std::to_string(tCat) + "Portrait");
        ASSERT_NE(tSprite, nullptr);
        // The forehead: 34 % of the way down the portrait, in the middle.
        const tv::Vector3 tMiddle =
            UiCamera().WorldToScreenPoint(tPortrait->transform()->position());
        // A point 46 local units above the portrait's middle. Projecting both points gives that
        // distance in screen pixels, whatever the window size or interface scale.
        const tv::Vector3 tTop =
            UiCamera().WorldToScreenPoint(tPortrait->transform()->TransformPoint({0, 46, 0}));
        const float tHalf = tTop.y - tMiddle.y;
        // Screen y grows upwards. The middle lies at 50 % of the height, and 0.32 of the upper
        // half is another 16 %, which gives 34 % from the top, the same spot as in the atlas.
        const Color tOnScreen = Mean(*tShot, static_cast<int>(tMiddle.x),
                                     static_cast<int>(tMiddle.y + tHalf * 0.32f), 2);
        // Sprite positions count from the top of the atlas, GetPixel rows from the bottom. In an
        // atlas 1024 high, a sprite at y 100 with height 200 has its forehead at 168 from the top,
        // which is row 855.
        const int tAtlasY = tAtlasImage->height() - 1 - (tSprite->y + tSprite->height * 34 / 100);
        const Color tDrawn = Mean(*tAtlasImage, tSprite->x + tSprite->width / 2, tAtlasY, 4);
        // The tolerance leaves room for scaling and filtering between the atlas and the screen.
        EXPECT_LT(Difference(tOnScreen, tDrawn), 0.2f)
            << "screen " << tOnScreen.r << " " << tOnScreen.g << " " << tOnScreen.b << ", portrait "
            << tDrawn.r << " " << tDrawn.g << " " << tDrawn.b;
        // Compares with the cats already seen, so after six cats all 15 pairs have been checked. A
        // portrait used twice by mistake fails here.
        for (const Color& tOther : tForeheads) EXPECT_GT(Difference(tOnScreen, tOther), 0.1f);
        tForeheads.push_back(tOnScreen);
    }
    // Stars only on the cats that were played.
    for (int tCat = 1; tCat <= 6; ++tCat) {
        // A hidden star would not be found by the plain Find, so the search includes inactive
        // objects.
        const tv::GameObject* const tStar = tv::GameObject::FindIncludingInactive(
            "Interface/Camera/CatSelectPanel/Cat" + std::to_string(tCat) + "SelectButton/Star");
        ASSERT_NE(tStar, nullptr);
        EXPECT_EQ(tStar->activeInHierarchy(), tCat == 2 || tCat == 5) << tCat;
    }
}

TEST_F(DressingShots, CollectingTheFreeTreatsHidesTheButton) {
    // The offer and the starting count are set before the selection screen opens, so the screen
    // comes up with the collect button on it.
    GameData::freeKittyTreat = true;
    GameData::AmountOfCookies = 3;
    FramesUntilFadesEnd();
    ui->OnButton("StartButton");
    FramesUntilFadesEnd();
    const std::string tPanel = "Interface/Camera/CatSelectPanel/";
    ASSERT_TRUE(tv::GameObject::Find(tPanel + "CookieCollectButton"));
    Click(tPanel + "CookieCollectButton");
    // Three treats in hand plus the five free ones.
    EXPECT_EQ(GameData::AmountOfCookies, 8);
    // Find passes over inactive objects, so a null result here means hidden, while the ASSERT
    // before the click showed that the button was there.
    EXPECT_EQ(tv::GameObject::Find(tPanel + "CookieCollectButton"), nullptr) << "hidden once taken";
    const tv::GameObject* const tCounter = tv::GameObject::Find(tPanel + "CookieImage/Label");
    ASSERT_NE(tCounter, nullptr);
    EXPECT_EQ(tCounter->GetComponent<tv::UILabel>()->text, "8");
}

TEST_F(DressingShots, DressingButtonsAreOnTheScreenAndEachTshirtHasItsTexture) {
    ToTheDressingRoom();
    // T-shirt buttons 1 to 8 each have a texture, so no number is left without one.
    const DressingRoomScript* const tRoom = DressingRoomScript::Find();
    ASSERT_NE(tRoom, nullptr);
    ASSERT_EQ(tRoom->textureTshirts.size(), 8u);
    for (const tv::Ref<tv::Texture2D>& tTexture : tRoom->textureTshirts) {
        // A texture reference can be set and still point to the shared placeholder, so a null
        // check alone would let a missing picture through.
        EXPECT_TRUE(tTexture && tTexture.get() != tv::Texture2D::Placeholder());
    }

    const tv::GameObject* const tPanel = tv::GameObject::Find("Interface/Camera/DressingPanel");
    ASSERT_NE(tPanel, nullptr);
    const std::vector<tv::UIButton*> tButtons = tPanel->GetComponentsInChildren<tv::UIButton>();
    // 8 hats, 8 collars, 8 t-shirts, undress, show off, save, reset cat.
    EXPECT_EQ(tButtons.size(), 28u);
    for (const tv::UIButton* const tButton : tButtons) {
        const tv::Collider* const tCollider = tButton->gameObject()->GetComponent<tv::Collider>();
        ASSERT_NE(tCollider, nullptr) << tButton->gameObject()->name();
        const tv::Bounds tBounds = tCollider->bounds();
        // Two opposite corners are enough, as they hold the smallest and largest x and y of the
        // box. A centre of (100, 50) with extents (30, 10) gives (70, 40) and (130, 60).
        for (const float tSide : {-1.0f, 1.0f}) {
            const tv::Vector3 tCorner = UiCamera().WorldToScreenPoint(
                tBounds.center + tBounds.extents * tv::Vector3(tSide, tSide, 0.0f));
            EXPECT_TRUE(tCorner.x >= 0 && tCorner.y >= 0 && tCorner.x <= tv::Screen::width() &&
                        tCorner.y <= tv::Screen::height())
                << tButton->gameObject()->name() << " reaches " << tCorner.x << ", " << tCorner.y;
        }
    }
}

TEST_F(DressingShots, DressedCatOnThePlatform) {
    ToTheDressingRoom();
    const std::string tPanel = "Interface/Camera/DressingPanel/";
    // Real clicks rather than OnButton calls, so this also shows that the buttons can be hit. The
    // record keeps the name of the pressed button as the name of the item.
    Click(tPanel + "HatsBackground/Hat3Button");
    Click(tPanel + "CollarsBackground/Collar2Button");
    Click(tPanel + "Tshirt1Button");
    EXPECT_EQ(GameData::currentCatSpecific->At("Hat")->s(), "Hat3Button");
    EXPECT_EQ(GameData::currentCatSpecific->At("Collar")->s(), "Collar2Button");
    EXPECT_EQ(GameData::currentCatSpecific->At("Tshirt")->s(), "Tshirt1Button");
    DressingRoomScript* const tRoom = DressingRoomScript::Find();
    ASSERT_NE(tRoom, nullptr);
    // Gives the cat time to finish turning, so that the shots below show it in its final
    // direction.
    Frames(FramesFor(3.0f));
    EXPECT_TRUE(tRoom->catRotationDone) << "the cat has turned to the camera";

    // The reference for both comparisons below. No game frame runs until the photo, so the cat's
    // pose stays the same in all three shots.
    const std::unique_ptr<tv::Texture2D> tDressed = Shoot();
    Keep(*tDressed, "dressed-cat.png");

    // What is worn is drawn: without the hat's renderers, or without the t-shirt texture, the
    // same frame looks different.
    const tv::GameObject* const tCat = tv::GameObject::Find(CatScript::OBJECT_NAME);
    ASSERT_NE(tCat, nullptr);
    // The hat hangs on the skull at the end of the bone chain. Exactly one child means one hat is
    // worn, not several on top of each other.
    const tv::Transform* const tHatAnchor = tCat->transform()->Find(
        "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1/CatNeck2/CatScull/"
        "Hat");
    ASSERT_NE(tHatAnchor, nullptr);
    ASSERT_EQ(tHatAnchor->childCount(), 1);
    std::vector<tv::Renderer*> tHat =
        tHatAnchor->GetChild(0)->gameObject()->GetComponentsInChildren<tv::Renderer>();
    ASSERT_FALSE(tHat.empty());
    for (tv::Renderer* const tPart : tHat) tPart->SetEnabled(false);
    const std::unique_ptr<tv::Texture2D> tNoHat = Shoot();
    // Switched on again before the t-shirt check, or the missing hat would count as a difference
    // there too.
    for (tv::Renderer* const tPart : tHat) tPart->SetEnabled(true);
    EXPECT_GT(Changed(*tDressed, *tNoHat), 100) << "the hat is hidden";

    tv::Renderer* const tMesh =
        tCat->transform()->Find("CatMesh")->gameObject()->GetComponent<tv::Renderer>();
    ASSERT_NE(tMesh, nullptr);
    // Kept so that it can be put back after the shot; the photo at the end needs the cat fully
    // dressed.
    tv::Texture* const tShirt = tMesh->material()->GetTexture("_Texture2");
    ASSERT_NE(tShirt, nullptr);
    tMesh->material()->SetTexture("_Texture2", tv::Texture2D::Clear());
    const std::unique_ptr<tv::Texture2D> tNoShirt = Shoot();
    tMesh->material()->SetTexture("_Texture2", tShirt);
    EXPECT_GT(Changed(*tDressed, *tNoShirt), 100) << "the t-shirt is hidden";

    // The photo of the dressed cat, closer up.
    ui->OnButton("ResultsButton");
    // Time for the results screen to come up. This picture is only written for looking at; nothing
    // in it is compared.
    Frames(FramesFor(2.0f));
    Keep(*Shoot(), "dressed-cat-photo.png");
}

TEST_F(DressingShots, ResetCatButtonResetsTheCatsRecord) {
    ToTheDressingRoom();
    const std::string tPanel = "Interface/Camera/DressingPanel/";
    // The hat, level and happiness are moved to chosen values first, and the hat is checked, so
    // that the reset has something to undo.
    Click(tPanel + "HatsBackground/Hat2Button");
    GameData::currentCat->At("Level")->f(4.0f);
    GameData::currentCat->At("Happy")->f(0.1f);
    ASSERT_EQ(GameData::currentCatSpecific->At("Hat")->s(), "Hat2Button");

    Click(tPanel + "ResetCatButton");
    // The expected values are read from the game's own reset actions, so tuning those numbers in
    // the data does not break the test.
    const DicDict& tActions = Data::Shared->At("CatActions")->d();
    for (const char* tKey : {"Level", "Happy"}) {
        EXPECT_FLOAT_EQ(GameData::currentCat->At(tKey)->f(),
                        tActions->At("Reset")->d()->At(tKey)->f())
            << tKey;
    }
    EXPECT_EQ(GameData::currentCatSpecific->At("Hat")->s(),
              tActions->At("ResetSpecific")->d()->At("Hat")->s());
}
