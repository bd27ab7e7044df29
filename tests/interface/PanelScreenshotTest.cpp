// The in-game panel over a plain backdrop, drawn by the real renderer in a window (under Xvfb
// on machines without a display) and written to <build>/panel-shots/ for looking at. The size
// is 1280 x 720 unless TV_PANEL_SHOT_SIZE says otherwise (for example "1920x1080", on a display
// at least that large).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PanelFixture.h"
#include "framework/GameData.h"
#include "interface/InterfacePanelScript.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UIWidget.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

using namespace tv;

namespace {

// One window serves the whole suite and is reached through accessors that return references to
// function-local statics, so that the suite setup can fill in what every test later reads. If
// creating the window throws, the pointer stays null and the message is kept, and SetUp then skips
// each test with that message instead of failing it.
class PanelScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PanelFixture::LinkTemplateClasses();
        // Only the numbers that parse are stored: "1920x1080" sets both, while "1920" changes the
        // width and leaves the height at 720.
        if (const char* size = std::getenv("TV_PANEL_SHOT_SIZE"))
            std::sscanf(size, "%dx%d", &width(), &height());
        try {
            WindowOptions options;
            options.width = width();
            options.height = height();
            options.vsync = false;
            window() = std::make_unique<Window>(options);
            GraphicsDevice::UseOpenGL(*window());
        } catch (const DisplayError& e) {
            skipReason() = e.what();
        }
    }
    static void TearDownTestSuite() {
        // The device is switched away first, because the OpenGL one was set up on the window
        // destroyed next.
        GraphicsDevice::UseNull();
        window().reset();
    }
    static std::unique_ptr<Window>& window() {
        static std::unique_ptr<Window> w;
        return w;
    }
    static std::string& skipReason() {
        static std::string reason;
        return reason;
    }
    static int& width() {
        static int w = 1280;
        return w;
    }
    static int& height() {
        static int h = 720;
        return h;
    }

    void SetUp() override {
        if (!window()) GTEST_SKIP() << skipReason();
        FreshGame();
        // The fixed step and the fixed seed below make animation and random choices repeat from
        // run to run, whatever the speed of the machine.
        Time::SetFixedStep(1.0f / 64.0f);
        Time::Reset();
        Random::InitState(7u);
    }
    void TearDown() override { FreshGame(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().StepFrame();
    }
};

}  // namespace

TEST_F(PanelScreenshot, KitchenWithACloudAndTheWayOn) {
    // The state is filled in before the scene loads, so that the panel's scripts find it from
    // their first frame on.
    GameData::currentRoom = Room::Kitchen;
    GameData::happy = 0.8f;
    GameData::hungry = 0.35f;
    GameData::healthy = 0.6f;
    GameData::energy = 0.9f;
    GameData::xp = 0.25f;
    GameData::level = 2.0f;
    GameData::AmountOfCookies = 12;
    SceneLoader::LoadScene(std::filesystem::path(TV_SOURCE_DIR) /
                           "tests/interface/fixtures/PanelShot.scene.json");
    GameObject* const panelObject = GameObject::Find("Interface/Camera/InterfacePanel");
    ASSERT_NE(panelObject, nullptr);
    InterfacePanelScript* const panel = panelObject->GetComponent<InterfacePanelScript>();
    ASSERT_NE(panel, nullptr);
    Frames(1);
    panel->ShowCloud();
    panel->forwardButtons->SetActive(true);
    // 64 frames of 1/64 s give the cloud and the buttons one second of game time before the
    // picture is taken.
    Frames(64);

    RenderSystem system(RenderOptions{});
    system.OnRender();
    const std::unique_ptr<Texture2D> screen = RenderSystem::CaptureScreen();
    const std::filesystem::path folder = std::filesystem::path(TV_BUILD_DIR) / "panel-shots";
    std::filesystem::create_directories(folder);
    const std::string name =
        "panel-" + std::to_string(width()) + "x" + std::to_string(height()) + ".png";
    // The picture is written before the colour check, so it can be looked at even when that check
    // fails.
    ASSERT_TRUE(RenderSystem::WritePNG(*screen, (folder / name).string()));

    // The cloud is drawn where its widget stands (screen origin bottom left, interface (0, 0) in
    // the middle): the white cloud over the blue backdrop.
    const Vector3 cloudAt = panel->clouds->transform()->localPosition();
    // At 1280 x 720 this reads the pixel at (640 + x - 75, 360 + y), 75 pixels to the left of the
    // cloud's position. Red alone tells the two apart, being high in white and low in the blue
    // behind it.
    const Color centre = screen->GetPixel(static_cast<int>(width() / 2 + cloudAt.x - 75),
                                          static_cast<int>(height() / 2 + cloudAt.y));
    EXPECT_GT(centre.r, 0.9f);
}
