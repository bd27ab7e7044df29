/*
 * Runs a StartUpCode component from a small scene text through its creation, its waiting frames
 * and its one-time initialisation. LoadStartUp builds the object, World::StepFrame drives it, and
 * the outcome is read back from process-wide state such as Data, GameData and Scripts. Because
 * that state outlives a test, the fixtures put resets around each one. Creation reads the
 * configuration and may throw, while the start sequence runs in a later frame once the listed
 * scenes exist. Derived fixtures record the order of the service hooks and compare device and
 * client combinations.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/Data.h"
#include "framework/FPSCounter.h"
#include "framework/GameData.h"
#include "framework/GameServices.h"
#include "framework/Languages.h"
#include "framework/Scripts.h"
#include "framework/StartUpCode.h"
#include "platform/app/Application.h"
#include "platform/app/RuntimePlatform.h"
#include "platform/core/FatalError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace fs = std::filesystem;

namespace {

// The start-up component without the engine loop: a world stepped frame by frame, an asset
// folder of its own searched before the game's, and an empty preferences store.
class StartUpTest : public testing::Test {
protected:
    // The folder name joins the process id and the test name, so test processes running side by
    // side keep apart. A parameterised test's name holds a slash, which makes the folder one level
    // deeper; create_directories makes the missing parents too.
    void SetUp() override {
        pFolder = fs::temp_directory_path() /
                  ("tv-startup-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pFolder);
        fs::create_directories(assets() / "Scenes");
        fs::create_directories(assets() / "Config");
        fs::create_directories(pFolder / "prefs");
        tv::Prefs::Open(pFolder / "prefs");

        FreshGame();
        tv::Resources::UnloadAll();
        tv::Resources::Install();
        tv::AssetPaths::AddRoot(assets());
        tv::SceneManager::Reset();
        tv::Application::Reset();
        tv::Time::SetFixedStep(0.02f);
        tv::Time::Reset();
    }
    // These settings belong to the process and not to the fixture, so they are undone here for
    // whatever test runs next. The preferences are closed and the asset root dropped before the
    // folder under them is deleted.
    void TearDown() override {
        FreshGame();
        tv::Resources::UnloadAll();
        tv::AssetPaths::ResetRoots();
        tv::SceneManager::Reset();
        tv::Application::Reset();
        tv::Time::SetFixedStep(0.0f);
        tv::Prefs::Close();
        fs::remove_all(pFolder);
    }

    fs::path assets() const { return pFolder / "assets"; }

    // Binary mode keeps line ends as given, which the tests that write carriage returns and count
    // characters rely on. The temporary stream closes at the end of the statement, so the file is
    // complete when this returns.
    void Write(const std::string& aRelativePath, const std::string& aText) const {
        std::ofstream(assets() / aRelativePath, std::ios::binary) << aText;
    }

    // The game's scene list with the fourth scene's file missing until WriteFourthScene.
    void ListWithLateFourthScene() const {
        Write("Scenes/SceneList.json", R"({"scenes": ["StartUp", "Loading", "Game", "Late"]})");
        tv::SceneManager::LoadSceneList();
    }
    void WriteFourthScene() const { Write("Scenes/Late.scene.json", R"({"objects": []})"); }

    // A start-up object as the first scene holds it, with the given scene settings.
    static StartUpCode* LoadStartUp(const std::string& aClient = "PemkoGames",
                                    bool anIsMobile = false,
                                    const std::string& aGlobals = "Config/GlobalsData") {
        // The arguments go into the JSON without escaping and must hold no quotes or backslashes.
        // isMobile is written bare, as a JSON boolean, not as a string.
        const std::string scene =
            R"({"objects": [{"name": "StartUp", "components": [{"class": "StartUpCode",
                "globalsText": ")" +
            aGlobals + R"(", "sharedText": "Config/SharedData", "client": ")" + aClient +
            R"(", "isMobile": )" + (anIsMobile ? "true" : "false") + "}]}]}";
        const auto roots = tv::SceneLoader::LoadSceneText(scene, "StartUp.scene.json");
        return roots.empty() ? nullptr : roots.front()->GetComponent<StartUpCode>();
    }

    static int CountNamed(const std::string& aName) {
        int count = 0;
        for (const tv::GameObject* object : tv::World::Get().objects()) {
            // An object being destroyed may still stand in the world's list, so it is left out and
            // a duplicate that has removed itself does not count.
            if (object->name() == aName && !object->isDestroying()) ++count;
        }
        return count;
    }

private:
    fs::path pFolder;
};

TEST_F(StartUpTest, InitialisationWaitsForTheFourScenesAndRunsOnce) {
    ListWithLateFourthScene();
    ASSERT_NE(LoadStartUp(), nullptr);
    // Created: the configuration is read and the sound object is there.
    EXPECT_EQ(Data::versionNumber, "1.0.0");
    EXPECT_EQ(CountNamed("GameAudio"), 1);

    for (int frame = 0; frame < 3; ++frame) tv::World::Get().StepFrame();
    EXPECT_EQ(Scripts::inputManager, nullptr);
    EXPECT_FALSE(FPSCounter::initialized);
    EXPECT_FALSE(tv::SceneManager::HasPendingLoad());

    // The scene list is not loaded again: the file turning up is enough for the next frame to go
    // ahead.
    WriteFourthScene();
    tv::World::Get().StepFrame();
    EXPECT_NE(Scripts::inputManager, nullptr);
    EXPECT_TRUE(FPSCounter::initialized);
    EXPECT_EQ(tv::SceneManager::PendingSceneName(), "Loading");
    EXPECT_EQ(tv::Application::targetFrameRate(), 60);
    EXPECT_TRUE(tv::Application::runInBackground());
    // The first start stored the progress.
    EXPECT_TRUE(tv::Prefs::HasKey("Save"));

    // Never a second time, whether by the frame or by a direct call.
    Scripts::inputManager.reset();
    // The first initialisation filled inputManager, so clearing it makes it a probe: a second run
    // would fill it again.
    tv::World::Get().StepFrame();
    tv::GameObject::Find("StartUp")->GetComponent<StartUpCode>()->Initialize();
    EXPECT_EQ(Scripts::inputManager, nullptr);
}

TEST_F(StartUpTest, ASecondStartUpObjectRemovesItself) {
    StartUpCode* const first = LoadStartUp();
    ASSERT_NE(first, nullptr);
    tv::World::Get().StepFrame();
    LoadStartUp("Zuvo");
    tv::World::Get().StepFrame();

    EXPECT_EQ(CountNamed("StartUp"), 1);
    EXPECT_EQ(CountNamed("GameAudio"), 1);
    EXPECT_EQ(tv::GameObject::Find("StartUp")->GetComponent<StartUpCode>(), first);
    // The copy neither read the configuration nor changed the client.
    EXPECT_EQ(GameData::client, GameData::Clients::PemkoGames);
    // Both survive a scene change.
    tv::World::Get().DestroySceneObjects();
    EXPECT_EQ(CountNamed("StartUp"), 1);
    EXPECT_EQ(CountNamed("GameAudio"), 1);
}

TEST_F(StartUpTest, UnreadableConfigurationEndsTheGameNamingTheFileAndLine) {
    const auto errorOf = [](const std::string& aGlobals) -> std::string {
        try {
            LoadStartUp("PemkoGames", false, aGlobals);
        } catch (const tv::FatalError& error) {
            return error.what();
        }
        return "no error";
    };
    const std::string stopped = "start-up stopped, the configuration could not be read: ";

    Write("Config/Broken.txt", "// settings\nScene Menu\nKey ,5\n");
    // Lines count from 1, characters from 0 over the whole text: the first two lines take 12 and
    // 11 characters with their line breaks, so the third starts at 23 and its comma, four further
    // on, is character 27.
    EXPECT_EQ(errorOf("Config/Broken"),
              stopped + "Broken.txt, line 3: Missing value at character 27");
    EXPECT_EQ(CountNamed("GameAudio"), 0);
    for (int frame = 0; frame < 3; ++frame) tv::World::Get().StepFrame();
    EXPECT_EQ(Scripts::inputManager, nullptr);
    EXPECT_FALSE(tv::SceneManager::HasPendingLoad());

    // The shared text, read second, is named too.
    FreshGame();
    tv::Resources::UnloadAll();
    Write("Config/SharedData.txt", "Cats_Begin\r\nCat1 [#Skin:1\r\n");
    EXPECT_EQ(errorOf("Config/GlobalsData"),
              stopped + "SharedData.txt, line 2: Did not read ] in the following 1 [#Skin:1\r\n");
}

TEST_F(StartUpTest, AFailingStepDoesNotRunTheSequenceAgain) {
    // Data.Init never reads this key; the start step of GameData does, and throws.
    std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/GlobalsData.txt");
    std::string globals, line;
    while (std::getline(in, line)) {
        // rfind with position 0 tests for a prefix, and the space after the key keeps a longer key
        // that starts the same way.
        if (line.rfind("EnableTwoPlayerButton ", 0) != 0) globals += line + "\n";
    }
    Write("Config/NoTwoPlayer.txt", globals);
    ASSERT_NE(LoadStartUp("PemkoGames", false, "Config/NoTwoPlayer"), nullptr);

    tv::LogCapture log;
    tv::World::Get().StepFrame();
    // StepFrame returns normally although the step threw: the exception ends up in the error log.
    // inputManager is set by then, which shows that the sequence had begun before the throw.
    EXPECT_TRUE(log.Contains("EnableTwoPlayerButton", tv::Log::Level::Error));
    ASSERT_NE(Scripts::inputManager, nullptr);

    Scripts::inputManager.reset();
    log.Clear();
    tv::World::Get().StepFrame();
    EXPECT_EQ(Scripts::inputManager, nullptr);
    EXPECT_FALSE(log.Contains("EnableTwoPlayerButton"));
}

// The hooks are lambdas without captures and append to this shared list, which outlives a test and
// so is cleared in SetUp.
std::vector<std::string> hooksRun;

class StartUpServicesTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        hooksRun.clear();
        GameServices::createMedalsManager = [] {
            hooksRun.push_back("medals");
            return std::shared_ptr<MedalsBaseManager>();
        };
        GameServices::setVisuals = [] { hooksRun.push_back("visuals"); };
        GameServices::initializeHTMLHelper = [] { hooksRun.push_back("page"); };
        GameServices::initializeAdvertisements = [] { hooksRun.push_back("adverts"); };
        GameServices::initializeAdNetworkClient = [] { hooksRun.push_back("adapter"); };
        GameServices::initializeScreenCapture = [] { hooksRun.push_back("screenshots"); };
        GameServices::unloadContentBundles = [] { hooksRun.push_back("bundles"); };
    }
    // The hooks are kept outside the fixture and would go on writing to hooksRun in later tests.
    // Five are set to null and two to the real functions, before the base class resets the game.
    void TearDown() override {
        GameServices::createMedalsManager = nullptr;
        GameServices::setVisuals = &Options::SetVisuals;
        GameServices::initializeHTMLHelper = nullptr;
        GameServices::initializeAdvertisements = nullptr;
        GameServices::initializeAdNetworkClient = nullptr;
        GameServices::initializeScreenCapture = nullptr;
        GameServices::unloadContentBundles = &BundleLoader::UnloadAll;
        StartUpTest::TearDown();
    }
};

TEST_F(StartUpServicesTest, ServicesStartInOrderAndTheAdapterOnlyOnPhones) {
    LoadStartUp("PemkoGames");
    tv::World::Get().StepFrame();
    EXPECT_EQ(hooksRun,
              (std::vector<std::string>{"medals", "visuals", "page", "adverts", "screenshots"}));
    hooksRun.clear();
    tv::World::Get().SendApplicationQuit();
    EXPECT_EQ(hooksRun, std::vector<std::string>{"bundles"});
}

TEST_F(StartUpServicesTest, TheMakersPhoneBuildStartsTheAdapter) {
    LoadStartUp("None", true);
    tv::World::Get().StepFrame();
    EXPECT_EQ(hooksRun, (std::vector<std::string>{"medals", "visuals", "page", "adverts", "adapter",
                                                  "screenshots"}));
}

// The platform, forcedMobile and sceneClient go in; the members after them are the expected
// results.
struct DeviceCase {
    // Also used as the test's name suffix, so it must be unique and hold letters, digits or
    // underscores alone.
    const char* name;
    // nullopt leaves the platform unforced, so those rows take the platform of the machine running
    // the tests.
    std::optional<tv::RuntimePlatform> platform;
    bool forcedMobile;
    const char* sceneClient;
    bool mobile;
    const char* platformName;
    bool clickLinks;
    GameData::Clients client;
    const char* branding;
    const char* language;
};

class StartUpDeviceTest : public StartUpTest, public testing::WithParamInterface<DeviceCase> {};

TEST_P(StartUpDeviceTest, PhoneOrTabletAndTheClient) {
    const DeviceCase& c = GetParam();
    tv::Application::SetPlatformOverride(c.platform);
    StartUpCode* const startUp = LoadStartUp(c.sceneClient, c.forcedMobile);
    ASSERT_NE(startUp, nullptr);
    // The globals text opens links; only a phone or the unbranded build closes them.
    ASSERT_TRUE(Data::clickLinks);

    // Called directly, without a frame, so the device and client choice is tested apart from the
    // rest of the sequence. Languages::Init comes after it because the expected language follows
    // the client chosen here.
    startUp->SetupNewStuff();
    Languages::Init();
    EXPECT_EQ(GameData::isMobile, c.mobile);
    EXPECT_EQ(Data::platform, c.platformName);
    EXPECT_EQ(Data::clickLinks, c.clickLinks);
    EXPECT_EQ(GameData::client, c.client);
    EXPECT_EQ(Data::branding, c.branding);
    EXPECT_EQ(Languages::currentLanguage, c.language);
}

using tv::RuntimePlatform;
using Clients = GameData::Clients;
// On a desktop the client of the scene stands, and None closes the links. On a phone, real or
// forced, the platform name is Android even for an iPhone, the links are closed and the client
// becomes PemkoGames whatever the scene says: the IPhoneIsAndroid row goes in as Zuvo and comes
// out as PemkoGames.
INSTANTIATE_TEST_SUITE_P(
    Devices, StartUpDeviceTest,
    testing::Values(DeviceCase{"DesktopZuvo", RuntimePlatform::LinuxPlayer, false, "Zuvo", false,
                               "PC", true, Clients::Zuvo, "Zuvo", "English (US) Pemko"},
                    DeviceCase{"DesktopMaker", std::nullopt, false, "PemkoGames", false, "PC", true,
                               Clients::PemkoGames, "PemkoGames", "English (US) PemkoGames"},
                    DeviceCase{"DesktopUnbranded", std::nullopt, false, "None", false, "PC", false,
                               Clients::None, "None", "English (US)"},
                    DeviceCase{"IPhoneIsAndroid", RuntimePlatform::IPhonePlayer, false, "Zuvo",
                               true, "Android", false, Clients::PemkoGames, "PemkoGames",
                               "English (US) PemkoGames"},
                    DeviceCase{"Android", RuntimePlatform::Android, false, "None", true, "Android",
                               false, Clients::PemkoGames, "PemkoGames", "English (US) PemkoGames"},
                    DeviceCase{"ForcedMobileOnDesktop", std::nullopt, true, "Zuvo", true, "Android",
                               false, Clients::PemkoGames, "PemkoGames",
                               "English (US) PemkoGames"}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

}  // namespace
