/*
 * Boots the engine headless on an empty save folder, follows one frame from the start-up scene to
 * the loading scene, then loads the start-up scene again and expects its objects to exist once.
 * World, script pointers and preferences are shared by the whole process, so the order matters:
 * preferences open before the engine starts and close after it is gone, and the folder is deleted
 * last.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "audio/GlobalAudio.h"
#include "framework/Data.h"
#include "framework/DicEntry.h"
#include "framework/FPSCounter.h"
#include "framework/Scripts.h"
#include "framework/StartUpCode.h"
#include "framework/TextLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/Systems.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace fs = std::filesystem;

namespace {

// Counts exact name matches over the world's whole object list, since a lookup by name returns a
// single object and would hide a duplicate.
int CountNamed(const std::string& aName) {
    int count = 0;
    for (const tv::GameObject* object : tv::World::Get().objects()) {
        if (object->name() == aName) ++count;
    }
    return count;
}

// The shipped scenes and configuration through the headless engine, on a first start.
TEST(StartUpScene, BootsOnceAndSurvivesBeingLoadedAgain) {
    const fs::path data =
        fs::temp_directory_path() / ("tv-startup-scene-" + std::to_string(::getpid()));
    // A failed ASSERT returns before the cleanup at the end, so a folder left under a reused
    // process id is cleared here.
    fs::remove_all(data);
    tv::Prefs::Open(data);
    FreshGame();

    tv::EngineOptions options;
    options.headless = true;
    options.fixedDt = 0.02f;
    {
        // The inner block destroys the engine before the preferences close.
        tv::Engine engine(options);
        tv::RegisterSystems(engine);
        engine.Startup();
        EXPECT_EQ(tv::SceneManager::GetActiveScene().name, "StartUp");
        EXPECT_EQ(tv::SceneManager::GetActiveScene().buildIndex, 0);
        tv::GameObject* const audio = tv::GameObject::Find("GameAudio");
        ASSERT_NE(audio, nullptr);
        EXPECT_NE(audio->GetComponent<tv::AudioListener>(), nullptr);
        ASSERT_NE(Scripts::audioManager.get(), nullptr);
        EXPECT_EQ(Scripts::audioManager.get(), audio->GetComponent<GlobalAudio>());

        // Every scene is on the disk, so the first frame initialises and asks for "Loading".
        engine.RunFrame();
        EXPECT_NE(Scripts::inputManager, nullptr);
        EXPECT_TRUE(FPSCounter::initialized);
        EXPECT_EQ(tv::SceneManager::GetActiveScene().name, "Loading");

        const DicDict stored = DicEntry::NewDict();
        // Parses the saved text into a new dictionary, so the check covers what was stored, not
        // the game's memory.
        TextLoader::LoadText(tv::Prefs::GetString("Save"), stored);
        for (const std::string& name : Data::saveList) {
            EXPECT_TRUE(stored->ContainsKey(name)) << name;
        }

        tv::SceneManager::LoadScene("StartUp");
        // The first boot left for "Loading" within one frame; here the start-up scene must still
        // be active after two.
        engine.RunFrame();
        engine.RunFrame();
        EXPECT_EQ(tv::SceneManager::GetActiveScene().name, "StartUp");
        EXPECT_EQ(CountNamed("StartUp"), 1);
        EXPECT_EQ(CountNamed("GameAudio"), 1);
        EXPECT_EQ(CountNamed("_FPSCounter"), 1);
        // A count of one would not reveal a manager pointer left on a discarded duplicate.
        EXPECT_EQ(Scripts::audioManager.get(),
                  tv::GameObject::Find("GameAudio")->GetComponent<GlobalAudio>());
        engine.Shutdown();
    }
    FreshGame();
    tv::Prefs::Close();
    fs::remove_all(data);
}

}  // namespace
