#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "cat/CatScript.h"
#include "cat/CatVars.h"
#include "cat/MedalsManager.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "framework/TextLoader.h"
#include "framework/UserData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

// The seven values of a cat record, in the order "Plays", "Happy", "Hungry", "Healthy",
// "Energy", "XP", "Level".
using CatValues = std::array<float, 7>;
inline constexpr std::array<const char*, 7> kCatKeys = {"Plays",  "Happy", "Hungry", "Healthy",
                                                        "Energy", "XP",    "Level"};

// The game's own configuration texts, a preferences store in a fresh folder, the medals
// manager, and the cat: an object with CatVars and CatScript and a "CatMesh" child with a
// renderer, whose six skin materials the fixture owns. Frames are 1/64 s.
class CatFixture : public testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        tv::Time::SetFixedStep(1.0f / 64.0f);
        tv::Time::Reset();
        tv::Time::SetTimeScale(1.0f);

        pPrefsDir = std::filesystem::temp_directory_path() /
                    ("tv-cat-" + std::to_string(::getpid()) + "-" +
                     testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(pPrefsDir);
        tv::Prefs::Open(pPrefsDir);

        Data::Init(ConfigAsset("GlobalsData.txt"), ConfigAsset("SharedData.txt"));
        Scripts::medalsManager = std::make_shared<MedalsManager>();

        tv::GameObject* const tCat = tv::GameObject::Create("Cat");
        catVars = tCat->AddComponent<CatVars>();
        catScript = tCat->AddComponent<CatScript>();
        tv::GameObject* const tMesh = tv::GameObject::Create("CatMesh");
        tMesh->transform()->SetParent(tCat->transform());
        meshRenderer = tMesh->AddComponent<tv::MeshRenderer>();
        for (std::size_t i = 0; i < materials.size(); ++i) {
            materials[i] = std::make_unique<tv::Material>(nullptr);
            catScript->CatMaterial[i] = materials[i].get();
        }
    }

    void TearDown() override {
        FreshGame();
        tv::Time::SetTimeScale(1.0f);
        tv::Prefs::Close();
        std::filesystem::remove_all(pPrefsDir);
    }

    static std::string ConfigAsset(const std::string& aName) {
        std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static DicDict CatActions() { return Data::Shared->At("CatActions")->d(); }

    // Puts a row of amounts into "CatActions" under the name.
    static void SetActionRow(const std::string& anAction, const CatValues& anAmounts) {
        const DicDict tRow = DicEntry::NewDict();
        for (std::size_t i = 0; i < kCatKeys.size(); ++i) {
            tRow->Set(kCatKeys[i], DicEntry::New(anAmounts[i]));
        }
        CatActions()->Set(anAction, DicEntry::New(tRow));
    }

    static void SetValues(const DicDict& aRecord, const CatValues& aValues) {
        for (std::size_t i = 0; i < kCatKeys.size(); ++i) {
            aRecord->At(kCatKeys[i])->f(aValues[i]);
        }
    }

    static CatValues ValuesOf(const DicDict& aRecord) {
        CatValues tValues{};
        for (std::size_t i = 0; i < kCatKeys.size(); ++i) {
            tValues[i] = aRecord->At(kCatKeys[i])->f();
        }
        return tValues;
    }

    static CatValues Mirrors() {
        return {GameData::plays,  GameData::happy, GameData::hungry, GameData::healthy,
                GameData::energy, GameData::xp,    GameData::level};
    }

    static void ExpectValues(const CatValues& anActual, const CatValues& anExpected) {
        for (std::size_t i = 0; i < kCatKeys.size(); ++i) {
            EXPECT_NEAR(anActual[i], anExpected[i], 1e-5f) << kCatKeys[i];
        }
    }

    // The progress as the preferences store holds it; empty when nothing was stored.
    static DicDict StoredProgress() {
        const DicDict tStored = DicEntry::NewDict();
        const std::string tText = tv::Prefs::GetString(UserData::kSaveKey);
        if (!tText.empty()) {
            TextLoader::LoadText(tText, tStored);
        }
        return tStored;
    }

    static int MedalCounter(int aMedal) {
        return GameData::medalProgression->At("Medal" + std::to_string(aMedal))->i();
    }

    // Selects the cat and binds it as a game start does.
    void StartWith(const std::string& aCat) {
        GameData::cat = aCat;
        catScript->SetCatVars();
    }

    // Frames of the engine's clock, each followed by the cat's needs tick. Only the clock runs:
    // the needs do not depend on the rest of the cat's frame.
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) {
            tv::Time::BeginFrame();
            catScript->RunNeedsTick();
        }
    }

    CatVars* catVars = nullptr;
    CatScript* catScript = nullptr;
    tv::MeshRenderer* meshRenderer = nullptr;
    std::array<std::unique_ptr<tv::Material>, 6> materials;

private:
    std::filesystem::path pPrefsDir;
};
