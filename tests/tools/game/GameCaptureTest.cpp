// The shipped game in a real window (under xvfb-run without a display): store shots of the
// kitchen with the cat and the in-game panel, taken as the developer takes them. The shots are
// left in <build>/test-output/tools/GameCapture for a look.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/Data.h"
#include "framework/Scripts.h"
#include "interface/InterfaceScript.h"
#include "interface/ScreenFit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/EngineOptions.h"
#include "platform/render/Camera.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "platform/ui/UIRoot.h"
#include "support/GameBoot.h"
#include "tools/MultipleScreenShotData.h"
#include "tools/PemkoScreenCapture.h"

using namespace tabbyvale;

namespace fs = std::filesystem;

namespace {

class GameCapture : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the cases side by side and each counts its own shots.
        base = fs::path(TV_BUILD_DIR) / "test-output" / "tools" / "GameCapture" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(base);
        tv::EngineOptions options = GameBoot::Window(20240601u, 1280, 720);
        screenFile = base / "screen.png";
        // The last frame before the test body: while a capture runs, the cameras draw into it.
        options.screenshot = std::to_string(kSetUpFrames - 1) + ":" + screenFile.string();
        game.emplace(base / "data", options);
        try {
            game->Launch();
        } catch (const tv::DisplayError& e) {
            GTEST_SKIP() << e.what();
        }
        // Software GL makes every frame costly: only the last set-up frame (the one written to
        // screen.png) and the captures' own renders are drawn.
        tv::RenderSystem* render = nullptr;
        for (const auto& system : game->engine().systems())
            if (auto* const r = dynamic_cast<tv::RenderSystem*>(system.get())) render = r;
        ASSERT_NE(render, nullptr);
        render->SetDrawEveryFrame(false);
        ASSERT_NO_FATAL_FAILURE(game->EnterGame());
        InterfaceScript* ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
        ui->OnButton("StartButton");
        Frames(1);
        ui->OnButton("Cat1SelectButton");
        // The camera glides to the kitchen and the panel fades in.
        Frames(kGlideFrames - 1);
        render->SetDrawEveryFrame(true);
        Frames(1);
        ASSERT_NE(PemkoScreenCapture::instance(), nullptr) << "start-up creates the tool";
    }

    void TearDown() override { game.reset(); }

    void Frames(int aCount) { game->Frames(aCount); }
    void CaptureAndWait(Modes aMode) {
        PemkoScreenCapture::currentMode = aMode;
        PemkoScreenCapture::TakeCurrentModeScreenShot();
        for (int i = 0; i < 30 && PemkoScreenCapture::busy(); ++i) Frames(1);
        ASSERT_FALSE(PemkoScreenCapture::busy());
    }

    static std::unique_ptr<tv::Texture2D> ReadPng(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto image = std::make_unique<tv::Texture2D>(1, 1);
        if (!image->LoadImage(bytes)) return nullptr;
        return image;
    }

    // Frames run before the test body: start-up's, the scene load, the start and the glide.
    static constexpr int kGlideFrames = 192;
    static constexpr int kSetUpFrames = 1 + 2 + 1 + kGlideFrames;

    fs::path base;
    fs::path screenFile;
    std::optional<GameBoot> game;
};

// Colours told apart at 5 bits a channel, on a grid of sample points.
int DistinctColours(const tv::Texture2D& anImage) {
    std::set<int> seen;
    for (int y = 0; y < anImage.height(); y += 7) {
        for (int x = 0; x < anImage.width(); x += 7) {
            const tv::Color c = anImage.GetPixel(x, y);
            seen.insert((static_cast<int>(c.r * 31.0f) << 10) |
                        (static_cast<int>(c.g * 31.0f) << 5) | static_cast<int>(c.b * 31.0f));
        }
    }
    return static_cast<int>(seen.size());
}

// The share of black sample points: what no pass drew into stays black.
float BlackShare(const tv::Texture2D& anImage) {
    int black = 0, all = 0;
    for (int y = 0; y < anImage.height(); y += 5) {
        for (int x = 0; x < anImage.width(); x += 5, ++all) {
            const tv::Color c = anImage.GetPixel(x, y);
            if (c.r + c.g + c.b < 0.02f) ++black;
        }
    }
    return static_cast<float>(black) / static_cast<float>(all);
}

// The mean difference per channel between the screen's pixels in a rectangle and the shot's
// pixels where they land at aScale from the lower left (interface anchored to that corner).
float Difference(const tv::Texture2D& aShot, const tv::Texture2D& aScreen, int x0, int y0, int x1,
                 int y1, float aScale) {
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x, ++count) {
            const tv::Color a = aScreen.GetPixel(x, y);
            const tv::Color b =
                aShot.GetPixel(static_cast<int>((static_cast<float>(x) + 0.5f) * aScale),
                               static_cast<int>((static_cast<float>(y) + 0.5f) * aScale));
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    }
    return static_cast<float>(sum / (3.0 * count));
}

TEST_F(GameCapture, AndroidModeWritesEveryListedSizeShowingTheGame) {
    // First a shot at the screen's own size, taken right after the frame whose screen image is
    // written: the two agree, up to the cat and the cloud's tweens moving on by a frame.
    CaptureAndWait(Modes::Default);
    const auto screen = ReadPng(screenFile);
    const auto same = ReadPng(base / "data" / "ScreenShots" / "Vostrelle 1280x720 001.png");
    ASSERT_TRUE(screen && same);
    ASSERT_EQ(same->width(), 1280);
    ASSERT_EQ(same->height(), 720);
    EXPECT_LT(Difference(*same, *screen, 0, 0, 1280, 720, 1.0f), 0.02f);

    const auto list = MultipleScreenShotData::Load("Data/Android");
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->screenShotData.empty());
    CaptureAndWait(Modes::Android);

    int files = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(base / "data" / "ScreenShots" / "Android")) {
        if (entry.path().extension() == ".png") ++files;
    }
    EXPECT_EQ(files, static_cast<int>(list->screenShotData.size()));
    for (const ScreenShotData& shot : list->screenShotData) {
        const std::string tag = std::to_string(shot.width) + "x" + std::to_string(shot.height);
        const auto image = ReadPng(base / "data" / "ScreenShots" / "Android" / tag /
                                   ("Vostrelle " + tag + " 001.png"));
        ASSERT_TRUE(image) << tag;
        EXPECT_EQ(image->width(), shot.width);
        EXPECT_EQ(image->height(), shot.height);
        // The kitchen, the cat, the sky above the walls and the panel, not a blank.
        EXPECT_GT(DistinctColours(*image), 200) << tag;
        EXPECT_LT(BlackShare(*image), 0.005f) << tag;
        // The treat button in the lower left, at the shot's interface scale (the same interface
        // height on every screen), times the in-game panel's own fit to a shot narrower than
        // the panel (a phone held upright).
        const tv::GameObject* const panel = tv::GameObject::Find("Interface/Camera/InterfacePanel");
        const ScreenFit* const fit = panel ? panel->GetComponent<ScreenFit>() : nullptr;
        ASSERT_NE(fit, nullptr);
        const float interfaceWidth =
            static_cast<float>(shot.width) * 720.0f / static_cast<float>(shot.height);
        const float scale =
            static_cast<float>(shot.height) / 720.0f * fit->ScaleFor(interfaceWidth);
        EXPECT_LT(Difference(*image, *screen, 30, 25, 140, 75, scale), 0.06f) << tag;
    }
}

// The blob under the cat: it follows two units above the cat and darkens the floor round its
// feet in the shot (the same shot without it is lighter there).
TEST_F(GameCapture, TheCatStandsOnItsBlobShadow) {
    const tv::GameObject* cat = tv::GameObject::Find("Cat_Prefab");
    tv::GameObject* blob = tv::GameObject::Find("BlobShadowProjector");
    ASSERT_TRUE(cat && blob);
    auto* projector = blob->GetComponent<tv::Projector>();
    ASSERT_NE(projector, nullptr);
    EXPECT_TRUE(projector->isActiveAndEnabled());
    EXPECT_LT(glm::distance(blob->transform()->position(),
                            cat->transform()->position() + tv::Vector3(0, 2, 0)),
              1e-3f);

    CaptureAndWait(Modes::Default);
    projector->SetEnabled(false);
    CaptureAndWait(Modes::Default);
    projector->SetEnabled(true);
    const auto with = ReadPng(base / "data" / "ScreenShots" / "Vostrelle 1280x720 001.png");
    const auto without = ReadPng(base / "data" / "ScreenShots" / "Vostrelle 1280x720 002.png");
    ASSERT_TRUE(with && without);

    const tv::Vector3 feet = tv::Camera::main()->WorldToScreenPoint(cat->transform()->position());
    const auto brightness = [&](const tv::Texture2D& anImage) {
        double sum = 0.0;
        int count = 0;
        for (int y = static_cast<int>(feet.y) - 30; y < static_cast<int>(feet.y) + 30; ++y) {
            for (int x = static_cast<int>(feet.x) - 60; x < static_cast<int>(feet.x) + 60;
                 ++x, ++count) {
                const tv::Color c = anImage.GetPixel(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
            }
        }
        return sum / count;
    };
    EXPECT_LT(brightness(*with), brightness(*without) - 0.05);
}

// The quality button switches the camera's occlusion and bloom: the shots before and after it
// differ across the room, and the low setting comes back exactly.
TEST_F(GameCapture, TheQualityButtonChangesThePicture) {
    tv::Component* const post =
        tv::Camera::main()->gameObject()->GetComponent("PostProcessingBehaviour");
    ASSERT_NE(post, nullptr) << "the game camera carries the post-processing";
    auto* const behaviour = dynamic_cast<tv::Behaviour*>(post);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(behaviour->enabled()) << "on computers the post-processing is on";
    InterfaceScript* ui = Scripts::interfaceScript.get();
    ASSERT_NE(ui, nullptr);
    const bool high = Data::highDetails;
    CaptureAndWait(Modes::Default);
    ui->OnButton("QualityButton");
    EXPECT_NE(Data::highDetails, high);
    Frames(2);
    CaptureAndWait(Modes::Default);
    ui->OnButton("QualityButton");
    Frames(2);
    CaptureAndWait(Modes::Default);
    const auto first = ReadPng(base / "data" / "ScreenShots" / "Vostrelle 1280x720 001.png");
    const auto toggled = ReadPng(base / "data" / "ScreenShots" / "Vostrelle 1280x720 002.png");
    const auto back = ReadPng(base / "data" / "ScreenShots" / "Vostrelle 1280x720 003.png");
    ASSERT_TRUE(first && toggled && back);
    // The room under the interface bar and above the buttons.
    EXPECT_GT(Difference(*toggled, *first, 100, 160, 1180, 600, 1.0f), 0.01f)
        << "the two quality settings draw the same picture";
    EXPECT_LT(Difference(*back, *first, 100, 160, 1180, 600, 1.0f), 0.002f)
        << "toggling twice does not restore the picture";
}

}  // namespace
