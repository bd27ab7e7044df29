// The screenshot tool on the headless device: names, the mode keys, the files of a capture and
// everything a capture changes being put back.
#include "ScreenCaptureFixture.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SystemInfo.h"
#include "platform/scene/AssetPaths.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "rendering/CameraRescaleScript.h"
#include "tools/MultipleScreenShotData.h"
#include "tools/PemkoCanvasScaler.h"
#include "tools/PemkoScreenCaptureSettings.h"
#include "tools/PemkoScreenCaptureUtils.h"

using namespace tabbyvale;

using namespace tv;
namespace fs = std::filesystem;

namespace {

// Test fixture for the tool without a real window. Each test starts on the null graphics device
// with a 1280 x 720 screen and drives the tool through its static calls, the simulated keys and
// frames stepped by hand, then looks at the files written under base and at the state of the
// world.
class ScreenCapture : public ::testing::Test, public ScreenCaptureFixture {
protected:
    // The 1280 x 720 size is relied on further down: it is part of the expected name "Vostrelle
    // 1280x720 001.png" and gives the canvas scale 720 / 1080. A change here has to be carried
    // over to both.
    void SetUp() override {
        GraphicsDevice::UseNull(1280, 720);
        SetUpCapture(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { TearDownCapture(); }

    // The MainCamera tag matters: a capture started without such a camera only logs "No main
    // camera". The fixture therefore adds none by itself, and each test that needs one calls this.
    static Camera* MainCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        return object->AddComponent<Camera>();
    }

    // A world in which a capture has something of everything to change and put back: the
    // dynamic resolution, a camera target, anti-aliasing off, a culling mask without the canvas
    // layer, a canvas with its own scaler, and a time scale that is neither 0 nor 1.
    struct Staged {
        Camera* camera;
        CanvasScaler* ownScaler;
        // Owns the texture the camera draws into. The staged value has to outlive the capture and
        // ExpectRestored, which compares the camera's target with this pointer.
        std::unique_ptr<RenderTexture> target;
    };
    Staged Stage() {
        // Returning the struct by value is fine for the pointer given to the camera below: moving
        // a unique_ptr leaves the texture at the same address.
        Staged staged{MainCamera(), nullptr, std::make_unique<RenderTexture>(64, 32, 24)};
        staged.camera->gameObject()->AddComponent<CameraRescaleScript>();
        staged.camera->allowMSAA = false;
        // Layer 0 only. The canvas below lies on layer 5, so a capture has to widen the mask from
        // 1 to 1 | 32 = 33 to include it, and has to take that bit away again.
        staged.camera->cullingMask = 1u;
        staged.camera->targetTexture = staged.target.get();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->SetLayer(5);
        canvasObject->AddComponent<Canvas>();
        staged.ownScaler = canvasObject->AddComponent<CanvasScaler>();
        // A capture sets the scale to 0 and the usual value is 1, so only a scale that was really
        // saved and put back reads 0.5 afterwards.
        Time::SetTimeScale(0.5f);
        return staged;
    }
    // Compares the world with the values Stage() set up, several of which are repeated here as
    // constants (0.5, mask 1, one rescale script), so the two functions have to change together.
    static void ExpectRestored(const Staged& staged) {
        EXPECT_EQ(Time::timeScale(), 0.5f);
        EXPECT_EQ(staged.camera->targetTexture.get(), staged.target.get());
        EXPECT_FALSE(staged.camera->allowMSAA);
        EXPECT_EQ(staged.camera->cullingMask, 1u);
        // Counting the components catches both mistakes at once: a script that was not put back
        // gives 0, one put back twice gives 2.
        EXPECT_EQ(staged.camera->GetComponents<CameraRescaleScript>().size(), 1u);
        EXPECT_FALSE(GameObject::Find("BackgroundHolder"));
        const GameObject* canvasObject = staged.ownScaler->gameObject();
        // The capture's own scaler has to be gone and the canvas's original one enabled again,
        // otherwise the canvas would have two scalers or none at work.
        EXPECT_FALSE(canvasObject->GetComponent<PemkoCanvasScaler>());
        EXPECT_TRUE(staged.ownScaler->enabled());
        EXPECT_EQ(canvasObject->GetComponent<Canvas>()->renderMode, RenderMode::ScreenSpaceOverlay);
        EXPECT_EQ(RenderTexture::active(), nullptr);
    }
};

TEST_F(ScreenCapture, PadsAndCountsNamesPastExistingFiles) {
    struct Case {
        int value, amount;
        const char* expected;
    };
    // The amount is a least width, not a fixed one: 5 at width 2 becomes "05", while 1234 at width
    // 3 stays whole. The fill is zeros in every case, also with 'x' as the third argument.
    for (const Case& c :
         {Case{5, 2, "05"}, Case{7, 3, "007"}, Case{1234, 3, "1234"}, Case{42, 0, "42"}}) {
        EXPECT_EQ(PemkoScreenCaptureUtils::PadLeft(c.value, c.amount, 'x'), c.expected) << c.value;
    }
    // Without further arguments the width is two digits.
    EXPECT_EQ(PemkoScreenCaptureUtils::PadLeft(3), "03");

    const std::string folder = (base / "names").string();
    fs::create_directories(folder);
    EXPECT_EQ(PemkoScreenCaptureUtils::GetUniqueCountedFileName(folder, "Vostrelle", 1),
              "Vostrelle 001");
    // With 001 and 002 both taken, the counter has to step past each of them and arrive at 003.
    std::ofstream(fs::path(folder) / "Vostrelle 001.png") << "x";
    std::ofstream(fs::path(folder) / "Vostrelle 002.png") << "x";
    EXPECT_EQ(PemkoScreenCaptureUtils::GetUniqueCountedFileName(folder, "Vostrelle", 1),
              "Vostrelle 003");
    // The count belongs to the whole name before it. "Vostrelle 1080x1920" has no files yet and
    // starts at 001, although plain "Vostrelle" is already at 003. An empty resolution leaves no
    // gap in the name, and without arguments there is no counter at all.
    EXPECT_EQ(PemkoScreenCapture::GetFileName(folder, "1080x1920", true),
              "Vostrelle 1080x1920 001.png");
    EXPECT_EQ(PemkoScreenCapture::GetFileName(folder, "", true), "Vostrelle 003.png");
    EXPECT_EQ(PemkoScreenCapture::GetFileName(), "Vostrelle.png");

    // Never over an existing file.
    EXPECT_FALSE(PemkoScreenCaptureUtils::WriteNewFile(folder + "/Vostrelle 001.png", {1, 2, 3}));
    // The return value alone would not show a file that was opened and emptied before the refusal,
    // so the old content is read back too.
    std::ifstream kept(fs::path(folder) / "Vostrelle 001.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "x");
}

// Inside the game's own data folder, never beside it in a folder other programs share.
TEST_F(ScreenCapture, FoldersLieInsideTheDataFolder) {
    // The paths are compared as text, so the expected root is made absolute and normalised first.
    const std::string root = fs::absolute(base / "data").lexically_normal().string();
    // An empty resolution still leaves its separator, hence the double slash. Default and
    // AllMobile have no folder of their own, while Android adds one between ScreenShots and the
    // resolution.
    EXPECT_EQ(PemkoScreenCapture::GetScreenShotPath(), root + "/ScreenShots//");
    EXPECT_EQ(PemkoScreenCapture::GetScreenShotPath(Modes::AllMobile), root + "/ScreenShots//");
    EXPECT_EQ(PemkoScreenCapture::GetScreenShotPath(Modes::Android, "1080x1920"),
              root + "/ScreenShots/Android/1080x1920/");
    // Asking for the path is enough to have the folder on disk; the test itself does not create
    // it.
    EXPECT_TRUE(fs::is_directory(base / "data" / "ScreenShots" / "Android" / "1080x1920"));
    EXPECT_FALSE(fs::exists(base / "ScreenShots"));

    auto list = MultipleScreenShotData::Parse(
        R"({"uniqueFolderNamePerResolution": false, "screenShotData": [{"width": 10, "height": 20}]})");
    // UpdatePaths works the paths out afresh from the flag at each call: the same 10 x 20 entry
    // first gets the shared iOS folder and then, with the flag on, its own iOS/10x20.
    list->UpdatePaths(Modes::iOS, true);
    EXPECT_EQ(list->screenShotData.at(0).path, root + "/ScreenShots/iOS//");
    list->uniqueFolderNamePerResolution = true;
    list->UpdatePaths(Modes::iOS, true);
    EXPECT_EQ(list->screenShotData.at(0).path, root + "/ScreenShots/iOS/10x20/");

    // Three kinds of bad input end in the same exception: text that is not JSON, a size without
    // its height, and an orientation with an unknown name.
    for (const char* bad :
         {"not json", R"({"screenShotData": [{"width": 1}]})", R"({"orientation": "Up"})"}) {
        EXPECT_THROW(MultipleScreenShotData::Parse(bad), std::invalid_argument) << bad;
    }
}

TEST_F(ScreenCapture, BothStoreListsHoldRealSizes) {
    for (const char* name : {"Data/iOS", "Data/Android"}) {
        auto list = MultipleScreenShotData::Load(name);
        ASSERT_TRUE(list) << name;
        EXPECT_TRUE(list->uniqueFolderNamePerResolution);
        // An empty list would skip the loop below and pass without a single size being checked.
        ASSERT_FALSE(list->screenShotData.empty()) << name;
        for (const ScreenShotData& shot : list->screenShotData) {
            // Taking the shorter side makes the check independent of orientation: 1080 x 1920 and
            // 1920 x 1080 both give 1080.
            EXPECT_GE(std::min(shot.width, shot.height), 1080) << name << " " << shot.name;
        }
    }
}

// The cycle starts from Default, so the fourth press is the one that closes it.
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
    const Staged staged = Stage();
    PemkoScreenCapture::TakeScreenShot();
    // These checks run before any frame does: the call itself has to set the busy flag, stop time
    // and prepare camera and canvas. Writing the file is left to the frames that follow.
    EXPECT_TRUE(PemkoScreenCapture::isBusy);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(staged.camera->allowMSAA) << "shots are taken with anti-aliasing";
    EXPECT_FALSE(staged.camera->GetComponent<CameraRescaleScript>());
    EXPECT_FALSE(staged.ownScaler->enabled());
    Frames(3);
    ASSERT_FALSE(PemkoScreenCapture::isBusy);
    // The first shot is still on disk as 001, so this one has to be counted as 002.
    Tap(KeyCode::SysReq);  // the key, in Default mode
    Frames(2);

    const fs::path folder = base / "data" / "ScreenShots";
    EXPECT_TRUE(fs::exists(folder / "Vostrelle 1280x720 001.png"));
    EXPECT_TRUE(fs::exists(folder / "Vostrelle 1280x720 002.png"));
    EXPECT_EQ(CountPngs(folder), 2);
    ExpectRestored(staged);
}

TEST_F(ScreenCapture, SizesBeyondTheLargestTextureAreSkippedAndLogged) {
    // The list puts a width one too large, a height one too large and a zero width between two
    // good sizes. A refused entry must therefore neither end the run nor stop the last size from
    // being taken.
    const int max = SystemInfo::maxTextureSize();
    const fs::path assets = base / "assets";
    fs::create_directories(assets / "Data");
    std::ofstream(assets / "Data" / "Oversized.json")
        << R"({"uniqueFolderNamePerResolution": true, "screenShotData": [)"
        << R"({"width": 64, "height": 32}, {"width": )" << max + 1 << R"(, "height": 16},)"
        << R"({"width": 16, "height": )" << max + 1 << R"(}, {"width": 0, "height": 16},)"
        << R"({"width": 32, "height": 64}]})";
    AssetPaths::AddRoot(assets);
    const Staged staged = Stage();
    const LogCapture log;

    PemkoScreenCapture::TakeScreenShots(Modes::Android, "Oversized");
    // The frame limit turns a capture that never finishes into a failed assertion below instead of
    // a test that hangs.
    for (int i = 0; i < 20 && PemkoScreenCapture::busy(); ++i) Frames(1);
    // Done before the assertion, because a failing ASSERT leaves the function at once and would
    // skip the reset.
    AssetPaths::ResetRoots();
    ASSERT_FALSE(PemkoScreenCapture::busy());

    // The sizes around the refused ones are still taken.
    const fs::path android = base / "data" / "ScreenShots" / "Android";
    EXPECT_TRUE(fs::exists(android / "64x32" / "Vostrelle 64x32 001.png"));
    EXPECT_TRUE(fs::exists(android / "32x64" / "Vostrelle 32x64 001.png"));
    EXPECT_EQ(CountPngs(android), 2);
    for (const std::string& tag :
         {std::to_string(max + 1) + "x16", "16x" + std::to_string(max + 1), std::string("0x16")}) {
        EXPECT_TRUE(log.Contains("Skipped " + tag, Log::Level::Error)) << tag;
    }
    ExpectRestored(staged);
}

TEST_F(ScreenCapture, AllMobileTakesTheIOSListThenTheAndroidList) {
    const Staged staged = Stage();
    PemkoScreenCapture::TakeAllMobileScreenShots();
    for (int i = 0; i < 60 && PemkoScreenCapture::busy(); ++i) Frames(1);
    ASSERT_FALSE(PemkoScreenCapture::busy());

    // Every size of both store lists, each in its own folder.
    int total = 0;
    for (const char* store : {"iOS", "Android"}) {
        const auto list = MultipleScreenShotData::Load(std::string("Data/") + store);
        ASSERT_NE(list, nullptr) << store;
        ASSERT_FALSE(list->screenShotData.empty()) << store;
        for (const ScreenShotData& shot : list->screenShotData) {
            const std::string size = std::to_string(shot.width) + "x" + std::to_string(shot.height);
            EXPECT_TRUE(fs::exists(base / "data" / "ScreenShots" / store / size /
                                   ("Vostrelle " + size + " 001.png")))
                << store << " " << size;
        }
        total += static_cast<int>(list->screenShotData.size());
    }
    // CountPngs looks into subfolders as well, so an equal total shows that nothing was written
    // besides the listed sizes.
    EXPECT_EQ(CountPngs(base / "data" / "ScreenShots"), total);
    ExpectRestored(staged);
}

TEST_F(ScreenCapture, RequestsDuringACaptureAreIgnored) {
    MainCamera();
    GameObject::Create("Canvas")->AddComponent<Canvas>();  // a pass that waits for the frame's end
    Time::SetTimeScale(0.75f);
    PemkoScreenCapture::TakeScreenShot();
    ASSERT_TRUE(PemkoScreenCapture::isBusy);
    // All three ways to start a capture by call are tried while the first one is still running;
    // the single file counted below shows that none of them was queued for later.
    PemkoScreenCapture::TakeScreenShot();
    PemkoScreenCapture::TakeScreenShots(Modes::Android);
    PemkoScreenCapture::TakeAllMobileScreenShots();
    Frames(3);
    EXPECT_FALSE(PemkoScreenCapture::busy());
    EXPECT_EQ(CountPngs(base / "data" / "ScreenShots"), 1);
    EXPECT_EQ(Time::timeScale(), 0.75f);  // not the 0 a second run would have saved

    // The keys as well: the Android list takes a frame per size, and Shift + Tab and SysReq
    // are released within it.
    PemkoScreenCapture::TakeScreenShots(Modes::Android);
    // The keys are fed in by hand so that presses and releases fall on chosen frames. The two busy
    // assertions keep the test honest: if the capture were already over, the keys would be tested
    // against an idle tool.
    InputState& input = Input::state();
    input.BeginFrame();
    for (const KeyCode key : {KeyCode::LeftShift, KeyCode::Tab, KeyCode::SysReq})
        input.Apply(InputEvent::KeyDown(key));
    Frames(1);
    ASSERT_TRUE(PemkoScreenCapture::isBusy);
    input.BeginFrame();
    for (const KeyCode key : {KeyCode::Tab, KeyCode::SysReq}) input.Apply(InputEvent::KeyUp(key));
    Frames(1);
    ASSERT_TRUE(PemkoScreenCapture::isBusy);
    input.BeginFrame();
    input.Apply(InputEvent::KeyUp(KeyCode::LeftShift));
    // Five frames in all are given to the Android list, at a frame per size. A longer list needs
    // more here.
    Frames(3);
    EXPECT_FALSE(PemkoScreenCapture::busy());
    EXPECT_EQ(PemkoScreenCapture::currentMode, Modes::Default);
    EXPECT_FALSE(PemkoScreenCapture::instance()->showCurrentMode);
    const int sizes =
        static_cast<int>(MultipleScreenShotData::Load("Data/Android")->screenShotData.size());
    EXPECT_EQ(CountPngs(base / "data" / "ScreenShots" / "Android"), sizes);
    // The one extra file is the Default shot from the first half of the test.
    EXPECT_EQ(CountPngs(base / "data" / "ScreenShots"), 1 + sizes)
        << "no Default shot from the key";
    EXPECT_EQ(Time::timeScale(), 0.75f);
}

TEST_F(ScreenCapture, CapturesThatCannotRunChangeNothing) {
    const fs::path assets = base / "assets";
    fs::create_directories(assets / "Data");
    std::ofstream(assets / "Data" / "Broken.json") << R"({"screenShotData": [{"width": 10}]})";
    AssetPaths::AddRoot(assets);
    struct Case {
        const char* what;
        void (*call)();
        const char* logged;  // null: silently nothing
    };
    // No case has a main camera. The list cases must still log the fault of their list, not the
    // missing camera.
    for (const Case& c :
         {Case{"no main camera", [] { PemkoScreenCapture::TakeScreenShot(); }, "No main camera"},
          Case{"no such list", [] { PemkoScreenCapture::TakeScreenShots(Modes::iOS, "Missing"); },
               "No shot list Data/Missing"},
          Case{"a broken list",
               [] { PemkoScreenCapture::TakeScreenShots(Modes::Android, "Broken"); },
               "Malformed shot list"},
          Case{"a mode without a list",
               [] { PemkoScreenCapture::TakeScreenShots(Modes::AllMobile); }, nullptr}}) {
        Time::SetTimeScale(0.5f);
        // A new log for each case, so that a message from an earlier one cannot satisfy the check.
        const LogCapture log;
        c.call();
        Frames(2);
        EXPECT_FALSE(PemkoScreenCapture::busy()) << c.what;
        EXPECT_EQ(Time::timeScale(), 0.5f) << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged, Log::Level::Error)) << c.what;
        }
    }
    AssetPaths::ResetRoots();
    EXPECT_EQ(CountPngs(base / "data" / "ScreenShots"), 0);
}

TEST_F(ScreenCapture, StatesComeBackWhenTheCaptureIsCutShort) {
    Camera* camera = MainCamera();
    camera->gameObject()->AddComponent<CameraRescaleScript>();
    camera->cullingMask = 1u;
    GameObject::Create("Canvas")->AddComponent<Canvas>()->gameObject()->SetLayer(5);
    PemkoScreenCapture::TakeScreenShot();
    ASSERT_TRUE(PemkoScreenCapture::isBusy);
    EXPECT_EQ(camera->cullingMask, 1u | (1u << 5));

    // Destroying the tool's object in mid-capture has to put everything back before this call
    // returns, as no frame runs between it and the checks.
    Object::DestroyImmediate(PemkoScreenCapture::parentObject.get());
    EXPECT_FALSE(PemkoScreenCapture::isBusy);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(camera->cullingMask, 1u);
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
    EXPECT_TRUE(camera->GetComponent<CameraRescaleScript>());
    EXPECT_FALSE(GameObject::Find("BackgroundHolder"));
    // Gives any work left over from the cancelled capture the chance to run; it must not write a
    // file.
    Frames(2);
    EXPECT_EQ(CountPngs(base / "data" / "ScreenShots"), 0);
}

TEST_F(ScreenCapture, ScalerMatchesWidthOrHeightExpandsAndShrinks) {
    struct Case {
        Vector2 size;
        ScreenMatchMode mode;
        float match, expected;
    };
    const Vector2 reference{1920.0f, 1080.0f};
    // For 1080 x 1920 the ratios to the reference are 0.5625 in width and 1.778 in height. Match 0
    // takes the width, match 1 the height, Expand the smaller and Shrink the larger. Between the
    // ends the blend is geometric: 3840 x 1080 has ratios 2 and 1, and match 0.5 gives the square
    // root of 2, about 1.414, not 1.5.
    for (const Case& c :
         {Case{{1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
          Case{{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1920.0f / 1080.0f},
          Case{{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1080.0f / 1920.0f},
          Case{{3840, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
          Case{{1080, 1920}, ScreenMatchMode::Expand, 0.0f, 1080.0f / 1920.0f},
          Case{{1080, 1920}, ScreenMatchMode::Shrink, 0.0f, 1920.0f / 1080.0f}}) {
        EXPECT_NEAR(PemkoCanvasScaler::ScaleFor(c.size, reference, c.mode, c.match), c.expected,
                    1e-4f)
            << c.size.x << "x" << c.size.y;
    }
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    auto* scaler = PemkoScreenCapture::SwitchToPemkoCanvasScaler(canvas);
    EXPECT_EQ(scaler->m_Canvas, canvas);
    EXPECT_NEAR(canvas->scaleFactor, 720.0f / 1080.0f, 1e-4f);  // the 1280 x 720 screen by height
    // On the 1280 x 720 screen both ratios are 0.667, so only this size tells them apart: 2160 /
    // 1080 = 2 by height, against 0.5625 by width.
    scaler->OverrideScreenSize(1080, 2160);
    EXPECT_NEAR(canvas->scaleFactor, 2.0f, 1e-4f);
    PemkoScreenCapture::RestoreCanvasScaler();
    EXPECT_FALSE(canvasObject->GetComponent<PemkoCanvasScaler>());
}

}  // namespace

// The settings come from the built-in resources when the asset is there; an asset that does not
// load is logged and the tool goes on with settings made in memory.
TEST_F(ScreenCapture, SettingsComeFromTheResourcesAssetOrAreMadeInMemory) {
    // Both the settings object and the loaded resources are dropped, so that the next Instance()
    // has to load instead of returning what an earlier test left.
    PemkoScreenCaptureSettings::Reset();
    Resources::UnloadAll();
    PemkoScreenCaptureSettings& loaded = PemkoScreenCaptureSettings::Instance();
    EXPECT_TRUE(PemkoScreenCaptureSettings::FromResources());
    EXPECT_EQ(loaded.name(), PemkoScreenCaptureSettings::kAssetName);
    EXPECT_EQ(&PemkoScreenCaptureSettings::Instance(), &loaded) << "loaded once";

    // An asset of the same name in an added root takes the place of the built-in one. It is
    // readable JSON, but "resolution" is not a setting the tool knows, and that is enough to
    // refuse it.
    const fs::path assets = base / "assets";
    fs::create_directories(assets);
    std::ofstream(assets / (std::string(PemkoScreenCaptureSettings::kAssetName) +
                            PemkoScreenCaptureSettings::kAssetExtension))
        << R"({"resolution": 4})";
    AssetPaths::AddRoot(assets);
    PemkoScreenCaptureSettings::Reset();
    Resources::UnloadAll();
    const LogCapture log;
    PemkoScreenCaptureSettings& made = PemkoScreenCaptureSettings::Instance();
    AssetPaths::ResetRoots();
    EXPECT_FALSE(PemkoScreenCaptureSettings::FromResources());
    EXPECT_TRUE(log.Contains("is not a setting of the screenshot tool", Log::Level::Error));
    // The settings made in memory are kept like loaded ones: a second call returns the same object
    // and does not try the asset again.
    EXPECT_EQ(&PemkoScreenCaptureSettings::Instance(), &made);
    // Drops the settings made in memory, so that a later test in this process loads the built-in
    // asset again.
    PemkoScreenCaptureSettings::Reset();
    Resources::UnloadAll();
}
