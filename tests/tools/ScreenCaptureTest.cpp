// The screenshot tool on the headless device: names, the mode keys, the files of a capture and
// everything a capture changes being put back.
#include "ScreenCaptureFixture.h"

#include <fstream>
#include <stdexcept>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "rendering/CameraRescaleScript.h"
#include "tools/MultipleScreenShotData.h"
#include "tools/PemkoCanvasScaler.h"
#include "tools/PemkoScreenCaptureUtils.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

class ScreenCapture : public ::testing::Test, public ScreenCaptureFixture {
protected:
    void SetUp() override {
        GraphicsDevice::UseNull(1280, 720);
        SetUpCapture(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { TearDownCapture(); }

    static Camera* MainCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        return object->AddComponent<Camera>();
    }
};

TEST_F(ScreenCapture, PadsAndCountsNamesPastExistingFiles) {
    struct Case {
        int value, amount;
        const char* expected;
    };
    for (const Case& c : {Case{5, 2, "05"}, Case{7, 3, "007"}, Case{1234, 3, "1234"}, Case{42, 0, "42"}}) {
        EXPECT_EQ(PemkoScreenCaptureUtils::PadLeft(c.value, c.amount, 'x'), c.expected) << c.value;
    }
    EXPECT_EQ(PemkoScreenCaptureUtils::PadLeft(3), "03");

    const std::string folder = (base / "names").string();
    fs::create_directories(folder);
    EXPECT_EQ(PemkoScreenCaptureUtils::GetUniqueCountedFileName(folder, "Vostrelle", 1), "Vostrelle 001");
    std::ofstream(fs::path(folder) / "Vostrelle 001.png") << "x";
    std::ofstream(fs::path(folder) / "Vostrelle 002.png") << "x";
    EXPECT_EQ(PemkoScreenCaptureUtils::GetUniqueCountedFileName(folder, "Vostrelle", 1), "Vostrelle 003");
    EXPECT_EQ(PemkoScreenCapture::GetFileName(folder, "1080x1920", true), "Vostrelle 1080x1920 001.png");
    EXPECT_EQ(PemkoScreenCapture::GetFileName(folder, "", true), "Vostrelle 003.png");
    EXPECT_EQ(PemkoScreenCapture::GetFileName(), "Vostrelle.png");

    // Never over an existing file.
    EXPECT_FALSE(PemkoScreenCaptureUtils::WriteNewFile(folder + "/Vostrelle 001.png", {1, 2, 3}));
    std::ifstream kept(fs::path(folder) / "Vostrelle 001.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "x");
}

TEST_F(ScreenCapture, FoldersLieNextToTheDataFolder) {
    const std::string root = fs::absolute(base).lexically_normal().string();
    EXPECT_EQ(PemkoScreenCapture::GetScreenShotPath(), root + "/ScreenShots//");
    EXPECT_EQ(PemkoScreenCapture::GetScreenShotPath(Modes::AllMobile), root + "/ScreenShots//");
    EXPECT_EQ(PemkoScreenCapture::GetScreenShotPath(Modes::Android, "1080x1920"),
              root + "/ScreenShots/Android/1080x1920/");
    EXPECT_TRUE(fs::is_directory(base / "ScreenShots" / "Android" / "1080x1920"));

    auto list = MultipleScreenShotData::Parse(
        R"({"uniqueFolderNamePerResolution": false, "screenShotData": [{"width": 10, "height": 20}]})");
    list->UpdatePaths(Modes::iOS, true);
    EXPECT_EQ(list->screenShotData.at(0).path, root + "/ScreenShots/iOS//");
    list->uniqueFolderNamePerResolution = true;
    list->UpdatePaths(Modes::iOS, true);
    EXPECT_EQ(list->screenShotData.at(0).path, root + "/ScreenShots/iOS/10x20/");

    for (const char* bad : {"not json", R"({"screenShotData": [{"width": 1}]})", R"({"orientation": "Up"})"}) {
        EXPECT_THROW(MultipleScreenShotData::Parse(bad), std::invalid_argument) << bad;
    }
}

TEST_F(ScreenCapture, BothStoreListsHoldRealSizes) {
    for (const char* name : {"Data/iOS", "Data/Android"}) {
        auto list = MultipleScreenShotData::Load(name);
        ASSERT_TRUE(list) << name;
        EXPECT_TRUE(list->uniqueFolderNamePerResolution);
        ASSERT_FALSE(list->screenShotData.empty()) << name;
        for (const ScreenShotData& shot : list->screenShotData) {
            EXPECT_GE(std::min(shot.width, shot.height), 1080) << name << " " << shot.name;
        }
    }
}

TEST_F(ScreenCapture, ShiftTabCyclesTheModesAndWrapsAfterFourPresses) {
    const Modes expected[] = {Modes::iOS, Modes::Android, Modes::AllMobile, Modes::Default};
    for (const Modes mode : expected) {
        Tap(KeyCode::Tab, KeyCode::LeftShift);
        EXPECT_EQ(PemkoScreenCapture::currentMode, mode);
    }
    Tap(KeyCode::Tab);  // without Shift
    EXPECT_EQ(PemkoScreenCapture::currentMode, Modes::Default);
    EXPECT_TRUE(PemkoScreenCapture::instance()->showCurrentMode);
    Frames(12);  // one second of real time
    EXPECT_FALSE(PemkoScreenCapture::instance()->showCurrentMode);
}

TEST_F(ScreenCapture, DefaultCaptureCountsOnAndRestoresEveryState) {
    Camera* camera = MainCamera();
    camera->gameObject()->AddComponent<CameraRescaleScript>();
    camera->allowMSAA = false;
    camera->cullingMask = 1u;
    RenderTexture target(64, 32, 24);
    camera->targetTexture = &target;
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->SetLayer(5);
    canvasObject->AddComponent<Canvas>();
    auto* ownScaler = canvasObject->AddComponent<CanvasScaler>();
    Time::SetTimeScale(0.5f);

    PemkoScreenCapture::TakeScreenShot();
    EXPECT_TRUE(PemkoScreenCapture::isBusy);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(camera->GetComponent<CameraRescaleScript>());
    EXPECT_FALSE(ownScaler->enabled());
    Frames(3);
    ASSERT_FALSE(PemkoScreenCapture::isBusy);
    Tap(KeyCode::SysReq);  // the key, in Default mode
    Frames(2);

    const fs::path folder = base / "ScreenShots";
    EXPECT_TRUE(fs::exists(folder / "Vostrelle 1280x720 001.png"));
    EXPECT_TRUE(fs::exists(folder / "Vostrelle 1280x720 002.png"));
    EXPECT_EQ(CountPngs(folder), 2);

    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(camera->targetTexture.get(), &target);
    EXPECT_FALSE(camera->allowMSAA);
    EXPECT_EQ(camera->cullingMask, 1u);
    EXPECT_EQ(camera->GetComponents<CameraRescaleScript>().size(), 1u);
    EXPECT_FALSE(GameObject::Find("BackgroundHolder"));
    EXPECT_FALSE(canvasObject->GetComponent<PemkoCanvasScaler>());
    EXPECT_TRUE(ownScaler->enabled());
    EXPECT_EQ(canvasObject->GetComponent<Canvas>()->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(ScreenCapture, RequestsDuringACaptureAreIgnored) {
    MainCamera();
    GameObject::Create("Canvas")->AddComponent<Canvas>();  // a pass that waits for the frame's end
    Time::SetTimeScale(0.75f);
    PemkoScreenCapture::TakeScreenShot();
    ASSERT_TRUE(PemkoScreenCapture::isBusy);
    PemkoScreenCapture::TakeScreenShot();
    PemkoScreenCapture::TakeScreenShots(Modes::Android);
    PemkoScreenCapture::TakeAllMobileScreenShots();
    Frames(3);
    EXPECT_FALSE(PemkoScreenCapture::busy());
    EXPECT_EQ(CountPngs(base / "ScreenShots"), 1);
    EXPECT_EQ(Time::timeScale(), 0.75f);  // not the 0 a second run would have saved
}

TEST_F(ScreenCapture, StatesComeBackWhenTheCaptureIsCutShort) {
    Camera* camera = MainCamera();
    camera->gameObject()->AddComponent<CameraRescaleScript>();
    camera->cullingMask = 1u;
    GameObject::Create("Canvas")->AddComponent<Canvas>()->gameObject()->SetLayer(5);
    PemkoScreenCapture::TakeScreenShot();
    ASSERT_TRUE(PemkoScreenCapture::isBusy);
    EXPECT_EQ(camera->cullingMask, 1u | (1u << 5));

    Object::DestroyImmediate(PemkoScreenCapture::parentObject.get());
    EXPECT_FALSE(PemkoScreenCapture::isBusy);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(camera->cullingMask, 1u);
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
    EXPECT_TRUE(camera->GetComponent<CameraRescaleScript>());
    EXPECT_FALSE(GameObject::Find("BackgroundHolder"));
    Frames(2);
    EXPECT_EQ(CountPngs(base / "ScreenShots"), 0);
}

TEST_F(ScreenCapture, ScalerMatchesWidthOrHeightExpandsAndShrinks) {
    struct Case {
        Vector2 size;
        ScreenMatchMode mode;
        float match, expected;
    };
    const Vector2 reference{1920.0f, 1080.0f};
    for (const Case& c : {Case{{1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
                          Case{{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1920.0f / 1080.0f},
                          Case{{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1080.0f / 1920.0f},
                          Case{{3840, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
                          Case{{1080, 1920}, ScreenMatchMode::Expand, 0.0f, 1080.0f / 1920.0f},
                          Case{{1080, 1920}, ScreenMatchMode::Shrink, 0.0f, 1920.0f / 1080.0f}}) {
        EXPECT_NEAR(PemkoCanvasScaler::ScaleFor(c.size, reference, c.mode, c.match), c.expected, 1e-4f)
            << c.size.x << "x" << c.size.y;
    }
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    auto* scaler = PemkoScreenCapture::SwitchToPemkoCanvasScaler(canvas);
    EXPECT_EQ(scaler->m_Canvas, canvas);
    EXPECT_NEAR(canvas->scaleFactor, 720.0f / 1080.0f, 1e-4f);  // the 1280 x 720 screen by height
    scaler->OverrideScreenSize(1080, 2160);
    EXPECT_NEAR(canvas->scaleFactor, 2.0f, 1e-4f);
    PemkoScreenCapture::RestoreCanvasScaler();
    EXPECT_FALSE(canvasObject->GetComponent<PemkoCanvasScaler>());
}

}  // namespace
