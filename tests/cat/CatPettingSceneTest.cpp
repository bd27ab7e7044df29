// A pet from the first click to the "Pet" action in a scene of its own, run by the engine with
// its animation, physics, audio and input systems: the scene's pointer component picks the
// click and measures the strokes, which come from a replay script.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "audio/GlobalAudio.h"
#include "cat/CatActions.h"
#include "cat/CatBehaviourFixture.h"
#include "cat/CatScript.h"
#include "cat/MedalsManager.h"
#include "cat/MouseScript.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "framework/TextLoader.h"
#include "framework/UserData.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneManager.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

// The game around the cat, as far as a pet needs it: the registry entries and the started
// game. The scene's pointer component does the picking, hands the click to the cat and
// measures the pointer's travel for the stroke.
class TestCatGame : public tv::Behaviour {
    TV_CLASS(TestCatGame, tv::Behaviour)

public:
    void Awake() override {
        gameObject()->AddComponent<GameScript>()->GameStarted = true;
        Scripts::audioManager = tv::GameObject::Find("GameAudio")->GetComponent<GlobalAudio>();
    }
    void Start() override { Scripts::catScript->SetCatVars(); }
};

TV_REGISTER_CLASS(TestCatGame) {}

namespace {

class CatPettingSceneTest : public testing::Test {
protected:
    void SetUp() override {
        LinkCatTemplateClasses();
        (void)TestCatGame::StaticClass();
        (void)MouseScript::StaticClass();
        FreshGame();
        pDir = std::filesystem::temp_directory_path() /
               ("tv-catpettingscene-" + std::to_string(::getpid()));
        std::filesystem::remove_all(pDir);
        std::filesystem::create_directories(pDir);
        tv::Prefs::Open(pDir / "prefs");
        Data::Init(Asset("GlobalsData.txt"), Asset("SharedData.txt"));
        Scripts::medalsManager = std::make_shared<MedalsManager>();
        GameData::currentRoom = Room::LivingRoom;
        GameData::cat = "Cat1";
    }
    void TearDown() override {
        tv::SceneManager::Reset();
        tv::AssetPaths::ResetRoots();
        tv::Prefs::Close();
        std::filesystem::remove_all(pDir);
    }
    static std::string Asset(const std::string& aName) {
        std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path pDir;
};

TEST_F(CatPettingSceneTest, APetFromTheFirstClickToThePetAction) {
    tv::EngineOptions tOptions;
    tOptions.headless = true;
    tOptions.fixedDt = 1.0f / 64.0f;
    tOptions.seed = 7u;
    tOptions.assets = {std::string(TV_SOURCE_DIR) + "/tests/cat/scenes"};
    tv::Engine tEngine(tOptions);
    tEngine.Emplace<tv::AnimationSystem>();
    tEngine.Emplace<tv::PhysicsSystem>();
    tEngine.Emplace<tv::AudioSystem>(
        tv::AudioDevice::Settings{.forceLoopback = true, .outputWav = {}});
    tEngine.Startup();

    CatScript* const tCat = Scripts::catScript.get();
    ASSERT_NE(tCat, nullptr);
    ASSERT_NE(Scripts::mouseScript.get(), nullptr) << "the scene's pointer";
    const tv::Camera* const tCamera =
        tv::GameObject::Find("Main Camera")->GetComponent<tv::Camera>();
    const tv::Vector3 tSpawn = tCat->transform()->position();
    const float tXp = GameData::cat1->At("XP")->f();

    // Click the cat where it sits, then stroke it on its petting spot from about 4 s on.
    const tv::Vector3 tAtSpawn =
        tCamera->WorldToScreenPoint(tSpawn + tv::Vector3(0.0f, 0.35f, 0.0f));
    const tv::Vector3 tOnSpot =
        tCamera->WorldToScreenPoint(CatScript::PETTING_SPOT + tv::Vector3(0.0f, 0.4f, 0.1f));
    std::string tReplay = "10 move " + std::to_string(tAtSpawn.x) + " " +
                          std::to_string(tAtSpawn.y) + "\n10 press\n11 release\n260 move " +
                          std::to_string(tOnSpot.x) + " " + std::to_string(tOnSpot.y) +
                          "\n260 press\n";
    for (int tFrame = 261; tFrame <= 560; ++tFrame) {
        const float tWiggle = (tFrame % 2 == 0) ? 6.0f : -6.0f;
        tReplay += std::to_string(tFrame) + " move " + std::to_string(tOnSpot.x + tWiggle) + " " +
                   std::to_string(tOnSpot.y + tWiggle) + "\n";
    }
    tReplay += "561 release\n";
    const std::filesystem::path tReplayFile = pDir / "pet.replay";
    std::ofstream(tReplayFile) << tReplay;
    tv::InputSystem::Options tInput;
    tInput.replayFile = tReplayFile;
    tEngine.Emplace<tv::InputSystem>(tInput);

    bool tPetted = false;
    for (int i = 0; i < 64 * 40; ++i) {
        tEngine.RunFrame();
        tPetted = tPetted || tCat->currentState == CatScript::PET_CAT;
        if (tPetted && tCat->currentState != CatScript::PET_CAT) break;
    }

    ASSERT_TRUE(tPetted) << "the click reached the cat";
    EXPECT_EQ(tCat->currentState, CatScript::IDLE);
    EXPECT_FALSE(tCat->NoActionAllowed);
    EXPECT_GE(tCat->catActions->happyness, 200.0f) << "stroked to the end, not given up";
    EXPECT_LT(tv::Distance(tCat->transform()->position(), tSpawn), 0.021f);
    // The needs: one "Pet" on top of the ticks (which add no XP), mirrored and stored.
    EXPECT_NEAR(GameData::xp, tXp + 0.05f, 1e-5f);
    EXPECT_EQ(GameData::xp, GameData::cat1->At("XP")->f());
    EXPECT_EQ(GameData::happy, GameData::cat1->At("Happy")->f());
    const DicDict tStored = DicEntry::NewDict();
    TextLoader::LoadText(tv::Prefs::GetString(UserData::kSaveKey), tStored);
    const DicDict tStoredCat = tStored->At("Cat1")->d();
    for (const auto& [tKey, tMirror] :
         {std::pair{"XP", GameData::xp}, std::pair{"Happy", GameData::happy},
          std::pair{"Healthy", GameData::healthy}}) {
        EXPECT_NEAR(tStoredCat->At(tKey)->f(), tMirror, 1e-6f) << tKey;
    }
    tEngine.Shutdown();
}

}  // namespace
