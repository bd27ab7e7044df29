/*
 * Checks the loading stage: the bar and splash of the loading scene, lookups of assets that do not
 * exist, and the downloads that BundleLoader runs one after another. LoaderScript works frame by
 * frame: the bar fills, the splash follows if Data::splash is set, and then the Game scene is
 * asked for. The tests step the clock and the world together and stop at that pending request.
 * Each test has a temporary folder as its data path and writes the bundles it needs there, while
 * the scene comes from the source assets.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/BundleLoader.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/Loader.h"
#include "framework/LoaderScript.h"
#include "platform/app/Application.h"
#include "platform/app/Download.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIWidget.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace fs = std::filesystem;

namespace {

class LoadingTest : public testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        tv::SceneManager::Reset();
        tv::SceneManager::LoadSceneList();
        tv::Application::Reset();
        tv::Time::SetFixedStep(1.0f / 64.0f);
        tv::Time::Reset();
        // The table is static and BundleLoader skips names found in it, so entries left by another
        // test would change what is fetched.
        Data::stringToBundle.clear();
        Data::splash = false;
        // The process number and the test's name keep runs side by side from sharing, and then
        // deleting, one folder.
        pFolder = fs::temp_directory_path() /
                  ("tv-loading-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(pFolder / "Project Assets" / "Bundles" / "Maps");
        tv::Application::SetDataPath(pFolder);
    }
    void TearDown() override {
        FreshGame();
        tv::SceneManager::Reset();
        tv::Application::Reset();
        tv::Time::SetFixedStep(0.0f);
        fs::remove_all(pFolder);
    }

    void WriteBundle(const std::string& aName, std::size_t aBytes) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before a download reads it.
        std::ofstream(pFolder / "Project Assets" / "Bundles" / "Maps" /
                          (aName + tv::Download::kContentBundleExtension),
                      std::ios::binary)
            << std::string(aBytes, 'b');
    }

    // The game's loading scene, next to a start-up object as after start-up.
    static LoaderScript* LoadLoadingScene() {
        // Has to exist before the scene loads: without it the loader object goes away and the
        // StartUp scene is asked for instead.
        tv::GameObject::Create("StartUp");
        tv::SceneLoader::LoadScene(std::string(TV_SOURCE_ASSETS) + "/Scenes/Loading.scene.json");
        tv::GameObject* const tLoader = tv::GameObject::Find("Loader");
        return tLoader ? tLoader->GetComponent<LoaderScript>() : nullptr;
    }
    // Frames until a scene load is asked for, at most aLimit.
    static int FramesUntilSceneLoad(int aLimit) {
        for (int tFrame = 1; tFrame <= aLimit; ++tFrame) {
            // The clock moves first, so that the components work with the time of the new frame.
            tv::Time::BeginFrame();
            tv::World::Get().StepFrame();
            if (tv::SceneManager::HasPendingLoad()) return tFrame;
        }
        // Frame counts start at 1, so -1 cannot be taken for one; callers check that the result is
        // above 0.
        return -1;
    }

    fs::path pFolder;
};

TEST_F(LoadingTest, WithoutSplashTheBarsEndLoadsTheGame) {
    LoaderScript* const tLoader = LoadLoadingScene();
    ASSERT_NE(tLoader, nullptr);
    EXPECT_TRUE(tLoader->loaderCamera->activeSelf());
    tv::World::Get().StepFrame();
    EXPECT_TRUE(tLoader->loaderPanel->activeSelf());
    // 640 frames are ten seconds of game time. This is a cap against waiting forever, not the
    // expected length.
    EXPECT_GT(FramesUntilSceneLoad(64 * 10), 0);
    EXPECT_EQ(tv::SceneManager::PendingSceneName(), "Game");
    EXPECT_FALSE(tLoader->loaderPanel->activeSelf());
    EXPECT_FALSE(tLoader->splashPanel->activeSelf());
}

TEST_F(LoadingTest, TheBarFillsAsTheGameAssetsLoadAndEndsOnceAllAreLoaded) {
    LoaderScript* const tLoader = LoadLoadingScene();
    ASSERT_NE(tLoader, nullptr);
    tv::World::Get().StepFrame();
    ASSERT_GT(tLoader->assetsToLoad(), 0u)
        << "the game scene names templates, meshes and materials";
    tv::Transform* const tBar = tLoader->loadingBar->transform();
    const tv::UIWidget* const tFillWidget = tLoader->loadingBar->GetComponent<tv::UIWidget>();
    ASSERT_NE(tFillWidget, nullptr);
    const float tFull = 600.0f;  // the track's inner width
    float tLast = 0.0f;
    // Starts at 1 because the step above was already a frame of the bar.
    int tFrames = 1;
    for (; tFrames < 64 * 10 && !tv::SceneManager::HasPendingLoad(); ++tFrames) {
        tv::Time::BeginFrame();
        tv::World::Get().StepFrame();
        // The fill grows in width and is never stretched, so its rounded ends keep their shape:
        // never narrower than it is high.
        EXPECT_EQ(tBar->localScale().x, 1.0f) << "frame " << tFrames;
        EXPECT_GE(tFillWidget->width, tFillWidget->height) << "frame " << tFrames;
        // The share of the track that is filled: a width of 300 gives 0.5.
        const float tFill = static_cast<float>(tFillWidget->width) / tFull;
        // The bar may stand still but not run back; the small margin allows for float rounding.
        EXPECT_GE(tFill, tLast - 1e-6f) << "frame " << tFrames;
        if (tLoader->assetsLoaded() < tLoader->assetsToLoad()) {
            // A full bar has to mean that everything is loaded, so it stays short of the end while
            // an asset is outstanding.
            EXPECT_LT(tFill, 1.0f) << "frame " << tFrames;
        }
        tLast = tFill;
    }
    ASSERT_TRUE(tv::SceneManager::HasPendingLoad());
    EXPECT_EQ(tLoader->assetsLoaded(), tLoader->assetsToLoad());
    EXPECT_FLOAT_EQ(tLast, 1.0f);
    // Shown long enough not to flash, and not held for a fixed tween once loaded.
    EXPECT_GE(tFrames, static_cast<int>(LoaderScript::MIN_BAR_SECONDS * 64));
    // 64 steps make one second, so both limits are in game time and do not depend on the speed of
    // the machine.
    EXPECT_LT(tFrames, 64);
}

TEST_F(LoadingTest, WithSplashTheGameWaitsForTheSplashTween) {
    Data::splash = true;
    LoaderScript* const tLoader = LoadLoadingScene();
    ASSERT_NE(tLoader, nullptr);
    tv::World::Get().StepFrame();
    // Until the bar's tween ends, then until the splash's.
    for (int tFrame = 0; tFrame < 64 * 10 && tLoader->loaderPanel->activeSelf(); ++tFrame) {
        tv::Time::BeginFrame();
        tv::World::Get().StepFrame();
    }
    // The loop also ends at its frame limit; this tells whether the bar really finished.
    EXPECT_FALSE(tLoader->loaderPanel->activeSelf());
    EXPECT_TRUE(tLoader->splashPanel->activeSelf());
    EXPECT_FALSE(tv::SceneManager::HasPendingLoad());
    // More than one further frame, so the splash stays up for a while and is not passed over at
    // once.
    EXPECT_GT(FramesUntilSceneLoad(64 * 10), 1);
    EXPECT_EQ(tv::SceneManager::PendingSceneName(), "Game");
    EXPECT_FALSE(tLoader->splashPanel->activeSelf());
}

TEST_F(LoadingTest, OpenedOnItsOwnTheLoadingScreenSendsThePlayerToStartUp) {
    const tv::LogCapture tLog;
    GameData::enableLogging = true;
    tv::SceneLoader::LoadScene(std::string(TV_SOURCE_ASSETS) + "/Scenes/Loading.scene.json");
    GameData::enableLogging = false;
    // No frame has been stepped, so the loader looks for the start-up object during the load
    // itself, and is gone by the time LoadScene returns.
    EXPECT_EQ(tv::GameObject::Find("Loader"), nullptr);
    EXPECT_TRUE(tLog.Contains("LoaderScript cannot find StartUpCode. Switching to StartUp scene!"));
    EXPECT_EQ(tv::SceneManager::PendingSceneName(), "StartUp");
}

TEST_F(LoadingTest, OpenURLTakesAddressesDirectlyAndKeysThroughTheTable) {
    // Set before the first address is opened, and left set for the rest of the process.
    setenv("TV_NO_BROWSER", "1", 1);
    LoaderScript* const tLoader = LoadLoadingScene();
    ASSERT_NE(tLoader, nullptr);
    struct Case {
        const char* url;
        std::string opened;
    };
    // A full address is passed on unchanged, and a key that the table lacks falls back to the
    // loader's home page.
    const Case tCases[] = {
        {"https://example.org/page", "https://example.org/page"},
        {"NoSuchBrandingKey", tLoader->homePageURL},
        // Only http and https reach the browser.
        {"javascript:alert(1).x", ""},
    };
    for (const Case& tCase : tCases) {
        SCOPED_TRACE(tCase.url);
        // Forgets the address opened last; otherwise the refused one would seem to have opened the
        // address of the case before.
        tv::Application::Reset();
        tLoader->OpenURL(tCase.url);
        EXPECT_EQ(tv::Application::lastOpenedURL(), tCase.opened);
    }
    tv::Application::Reset();
    tLoader->OnButton(std::string("BrandingButton"));
    EXPECT_TRUE(tv::Application::lastOpenedURL().starts_with("https://"));
}

TEST_F(LoadingTest, AMissingAssetGivesNullAndCreatesNothing) {
    // The count catches a lookup that creates an object first and then returns null without
    // removing it.
    const std::size_t tObjects = tv::World::Get().objects().size();
    EXPECT_EQ(Loader::LoadGameObject("Shared", "Effects/NoSuchEffect"), nullptr);
    EXPECT_EQ(Loader::LoadChildObject("Shared", "Effects/NoSuchEffect", "Child"), nullptr);
    EXPECT_EQ(Loader::LoadObject("Shared", "Nothing/Here"), nullptr);
    EXPECT_EQ(Loader::LoadTexture("Shared", "Nothing"), nullptr);
    EXPECT_EQ(Loader::LoadMaterial("Shared", "Nothing"), nullptr);
    EXPECT_EQ(Loader::LoadAudio("Shared", "Nothing_SFX"), nullptr);
    EXPECT_EQ(tv::World::Get().objects().size(), tObjects);
}

TEST_F(LoadingTest, ProgressCountsFinishedBundlesAndTheRunningOne) {
    WriteBundle("One", 10);
    // Two pieces long, so that this download takes two updates and its halfway point can be seen.
    WriteBundle("Two", 2 * tv::Download::kDefaultPieceBytes);
    WriteBundle("Three", 10);
    BundleLoader tLoader;
    // With nothing added yet the progress is a plain 0, not the result of a division by zero.
    EXPECT_EQ(tLoader.getProgress(), 0.0f);
    for (const char* tName : {"One", "Two", "Three"}) tLoader.addDownload("Maps", tName);
    tLoader.startDownloads();
    EXPECT_FALSE(tLoader.update());  // "One" started
    EXPECT_FALSE(tLoader.update());  // "One" done, "Two" started
    EXPECT_FALSE(tLoader.update());  // half of "Two"
    // One bundle finished and half of the second, out of three: (1 + 0.5) / 3 = 0.5.
    EXPECT_FLOAT_EQ(tLoader.getProgress(), 0.5f);
    EXPECT_FALSE(tLoader.update());  // "Two" done, "Three" started
    EXPECT_TRUE(tLoader.update());
    EXPECT_FLOAT_EQ(tLoader.getProgress(), 1.0f);
    EXPECT_EQ(tLoader.failedCount(), 0);
    ASSERT_TRUE(Data::stringToBundle.contains("Two"));
    EXPECT_EQ(Data::stringToBundle["Two"]->bytes().size(), 2 * tv::Download::kDefaultPieceBytes);

    BundleLoader::UnloadAll();
    // Unloading leaves the entries in the table. If it removed them, the subscript would insert a
    // null pointer and the call through it would fail.
    EXPECT_TRUE(Data::stringToBundle["Two"]->unloaded());
}

TEST_F(LoadingTest, BundlesAlreadyPresentAreNotFetchedAgain) {
    BundleLoader tLoader;
    tLoader.addDownload("Maps", "Shared");
    tLoader.addDownload("Maps", "World");
    for (const char* tName : {"Shared", "World"}) {
        // The entries appear after addDownload but before startDownloads, so presence must not be
        // settled when a bundle is added. The address leads nowhere, as it is not meant to be
        // fetched.
        Data::stringToBundle[tName] = std::make_shared<tv::Download>("file:///nowhere");
    }
    tLoader.startDownloads();
    // Finished on the first update. Having nothing left to fetch is fine as long as something was
    // added; an empty loader throws instead.
    EXPECT_TRUE(tLoader.update());
}

TEST_F(LoadingTest, AFailedDownloadIsLoggedAndNotCountedAsPresent) {
    WriteBundle("There", 10);
    BundleLoader tLoader;
    // The missing bundle comes first, so the test also shows that a failure does not stop the ones
    // behind it.
    tLoader.addDownload("Maps", "Missing");
    tLoader.addDownload("Maps", "There");
    tLoader.startDownloads();
    const tv::LogCapture tLog;
    GameData::enableLogging = true;
    // Limits the loop below, so that a loader that never finishes fails the test instead of
    // hanging it.
    int tFrames = 0;
    while (!tLoader.update() && tFrames < 10) ++tFrames;
    GameData::enableLogging = false;
    EXPECT_EQ(tLoader.failedCount(), 1);
    EXPECT_FALSE(Data::stringToBundle.contains("Missing"));
    EXPECT_TRUE(Data::stringToBundle.contains("There"));
    EXPECT_TRUE(tLog.Contains("Could not download bundle Missing", tv::Log::Level::Error));
}

TEST_F(LoadingTest, StartingWithNothingToFetchIsAnError) {
    BundleLoader tLoader;
    EXPECT_THROW(
        {
            try {
                tLoader.startDownloads();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "There were no downloads! How can this be?");
                // Thrown on so that EXPECT_THROW can check the type; the inner handler is there
                // for the message alone.
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
