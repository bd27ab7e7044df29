// The sky the sky camera draws behind the rooms, on the real renderer in a window (under Xvfb on
// machines without a display): the generated dome must face its camera from inside, or only the
// camera's clear colour (red here) would show.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "camera/SkyBoxScript.h"
#include "platform/animation/MaterialFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;

class SkyTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The scene's mesh and material come from the generated files, as in the game.
        tv::Resources::Install();
        tv::MaterialFile::Register();
        try {
            tv::WindowOptions tOptions;
            tOptions.width = WIDTH;
            tOptions.height = HEIGHT;
            tOptions.vsync = false;
            Window() = std::make_unique<tv::Window>(tOptions);
            tv::GraphicsDevice::UseOpenGL(*Window());
        } catch (const tv::DisplayError& e) {
            SkipReason() = e.what();
        }
    }
    static void TearDownTestSuite() {
        tv::GraphicsDevice::UseNull();
        Window().reset();
    }
    static std::unique_ptr<tv::Window>& Window() {
        static std::unique_ptr<tv::Window> tWindow;
        return tWindow;
    }
    static std::string& SkipReason() {
        static std::string tReason;
        return tReason;
    }

    void SetUp() override {
        if (!Window()) GTEST_SKIP() << SkipReason();
        FreshGame();
        tv::Time::SetFixedStep(1.0f / 64.0f);
        tv::Time::Reset();
    }
    void TearDown() override {
        FreshGame();
        tv::Time::SetFixedStep(0.0f);
    }

    // The screen as the cameras leave it after one frame with the main camera at this pitch.
    static std::unique_ptr<tv::Texture2D> Draw(float aPitch) {
        tv::GameObject::Find("Main Camera")->transform()->SetEulerAngles({aPitch, 180.0f, 0.0f});
        tv::World::Get().StepFrame();
        tv::RenderSystem tSystem(tv::RenderOptions{});
        tSystem.OnRender();
        return tv::RenderSystem::CaptureScreen();
    }
};

TEST_F(SkyTest, TheDomeFillsTheViewFromPaleHorizonToDeepBlueOverhead) {
    tv::SceneLoader::LoadScene(std::filesystem::path(TV_SOURCE_DIR) /
                               "tests/camera/fixtures/Sky.scene.json");
    ASSERT_NE(tv::GameObject::Find("Sky"), nullptr);

    struct View {
        const char* name;
        float pitch;  // negative looks up
    };
    for (const View& tView : {View{"level", 0.0f}, View{"up", -70.0f}, View{"down", 40.0f}}) {
        SCOPED_TRACE(tView.name);
        const std::unique_ptr<tv::Texture2D> tScreen = Draw(tView.pitch);
        for (const int y : {2, HEIGHT / 2, HEIGHT - 3}) {
            for (const int x : {2, WIDTH / 2, WIDTH - 3}) {
                const tv::Color tPixel = tScreen->GetPixel(x, y);
                EXPECT_GT(tPixel.b, tPixel.r) << "sky, not the clear colour, at " << x << "," << y;
            }
        }
    }

    // Looking level the top of the view is higher in the sky, and deeper blue, than the middle.
    const std::unique_ptr<tv::Texture2D> tLevel = Draw(0.0f);
    const tv::Color tHorizon = tLevel->GetPixel(WIDTH / 2, HEIGHT / 2);
    const tv::Color tHigher = tLevel->GetPixel(WIDTH / 2, HEIGHT - 3);
    EXPECT_GT(tHorizon.r, tHigher.r + 0.05f);
    EXPECT_GT(tHorizon.r, 0.8f) << "a pale horizon";
}

}  // namespace
