#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "audio/GlobalAudio.h"
#include "cat/CatActions.h"
#include "cat/CatScript.h"
#include "cat/CatVars.h"
#include "cat/Door.h"
#include "cat/Interactiveobject.h"
#include "cat/MedalsManager.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/BoneMeshRenderer.h"
#include "platform/animation/MaterialFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ReplayScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/TemplateLibrary.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

// An interactive object the test steps by hand: the real component with an empty table, its
// own Update held (disabled) so that only the cat and the test move its step; it counts the
// aborts the cat asks for.
class TestInteractiveobject : public Interactiveobject {
    TV_CLASS(TestInteractiveobject, Interactiveobject)
public:
    void ResetObject() override { ++aborts; }
    int aborts = 0;
};

// What the cat tells the parts above it (the camera, the interface, the dressing room), heard
// through their signals.
struct UpwardCalls {
    UpwardCalls() {
        pTurnTo = GameEvents::cameraTurnTo.Connect(
            [this](const tv::Vector3& aPoint) { cameraTargets.push_back(aPoint); });
        pCalls.push_back(GameEvents::catFacedTreat.Connect([this] { ++treatFacings; }));
        pCalls.push_back(GameEvents::catTurnEnded.Connect([this] { ++turnEnds; }));
        pCalls.push_back(GameEvents::catReset.Connect([this] { ++resets; }));
    }

    std::vector<tv::Vector3> cameraTargets;
    int treatFacings = 0;
    int turnEnds = 0;
    int resets = 0;

private:
    Signal<tv::Vector3>::Connection pTurnTo;
    std::vector<Signal<>::Connection> pCalls;
};

inline void LinkCatTemplateClasses() {
    // Classes that only the templates name must be linked in by name.
    (void)tv::Rigidbody::StaticClass();
    (void)tv::BoxCollider::StaticClass();
    (void)tv::BoneMeshRenderer::StaticClass();
    (void)tv::Animation::StaticClass();
    (void)tv::ParticleSystem::StaticClass();
    (void)tv::ParticleSystemRenderer::StaticClass();
    // And the loaders of clips and materials.
    static auto* volatile sClipLoader = &tv::AnimationClip::LoadResource;
    (void)sClipLoader;
    tv::MaterialFile::Register();
}

// The cat from its game template in a living room of dummies: the real animation player and
// clips, the audio manager on the loopback device, the configuration texts, a preferences store
// in a fresh folder and a camera at the living-room viewpoint. Frames are 1/64 s and follow the
// engine's order; pointer input comes from a replay script.
class CatBehaviourFixture : public testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 64.0f;
    static inline const tv::Vector3 kCameraPosition{0.0f, 1.0f, 3.0f};
    static inline const tv::Vector3 kLivingRoomSpawn{0.0f, 0.0f, -1.8f};

    static void SetUpTestSuite() { LinkCatTemplateClasses(); }

    void SetUp() override {
        FreshGame();
        tv::Physics::ResetTriggers();
        tv::Time::SetFixedStep(FRAME);
        tv::Time::Reset();
        tv::Time::SetTimeScale(1.0f);
        tv::Random::InitState(20240601u);
        tv::Resources::Install();
        tv::Screen::SetHeadlessSize(1280, 720);
        tv::Input::state().ReleaseAll();
        ASSERT_TRUE(tv::AudioDevice::Get().Open({.forceLoopback = true, .outputWav = {}}));

        pPrefsDir = std::filesystem::temp_directory_path() /
                    ("tv-catbehaviour-" + std::to_string(::getpid()) + "-" +
                     testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(pPrefsDir);
        tv::Prefs::Open(pPrefsDir);
        Data::Init(ConfigAsset("GlobalsData.txt"), ConfigAsset("SharedData.txt"));
        Data::sfx = true;
        Data::muteAllSound = false;
        Scripts::medalsManager = std::make_shared<MedalsManager>();
        GameData::currentRoom = Room::LivingRoom;
        GameData::cat = "Cat1";

        tv::GameObject* const tAudioHost = tv::GameObject::Create("GameAudio");
        tAudioHost->AddComponent<tv::AudioListener>();
        audio = tAudioHost->AddComponent<GlobalAudio>();
        Scripts::audioManager = audio;

        camera = tv::GameObject::Create("Main Camera");
        camera->AddComponent<tv::Camera>();
        camera->transform()->SetPosition(kCameraPosition);
        camera->transform()->SetRotation(tv::LookRotation(tv::Vector3(0.0f, -0.3f, -1.0f)));

        tv::GameObject* const tDummies = tv::GameObject::Create("RoomsDummies_Prefab");
        for (const Room tRoom : {Room::LivingRoom, Room::Kitchen, Room::DressingRoom}) {
            tv::GameObject* const tRoomObject =
                tv::GameObject::Create(std::string(RoomName(tRoom)));
            tRoomObject->transform()->SetParent(tDummies->transform());
            tv::GameObject* const tSpawn = tv::GameObject::Create("CatSpawn");
            tSpawn->transform()->SetParent(tRoomObject->transform());
            tSpawn->transform()->SetPosition(
                tRoom == Room::LivingRoom ? kLivingRoomSpawn : tv::Vector3(10.0f, 0.0f, -1.0f));
        }

        // A started game: the cat and the pointer act only then.
        tv::GameObject::Create("Game")->AddComponent<GameScript>()->GameStarted = true;
        upward = std::make_unique<UpwardCalls>();

        const tv::GameObject* const tTemplate =
            tv::TemplateLibrary::Get("BundleAssets/Shared/Prefabs/Cat_Prefab");
        ASSERT_NE(tTemplate, nullptr);
        cat = tv::Object::Instantiate(tTemplate);
        catScript = cat->GetComponent<CatScript>();
        actions = cat->GetComponent<CatActions>();
        anim = cat->GetComponent<tv::Animation>();
        ASSERT_NE(catScript, nullptr);
        ASSERT_NE(actions, nullptr);
        ASSERT_NE(anim, nullptr);
        cat->transform()->SetPosition(kLivingRoomSpawn);
        catScript->SetCatVars();
        // The components' first-frame set-up.
        Frame();
        ClearSounds();
    }

    void TearDown() override {
        upward.reset();
        FreshGame();
        tv::TemplateLibrary::Clear();
        tv::Physics::ResetTriggers();
        tv::Input::state().ReleaseAll();
        tv::AudioDevice::Get().Close();
        tv::Prefs::Close();
        std::filesystem::remove_all(pPrefsDir);
    }

    static std::string ConfigAsset(const std::string& aName) {
        std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Pointer input for the coming frames, in the replay format ("5 move 640 360", "5 press").
    void Script(const std::string& aText) {
        pInput = std::make_unique<tv::ScriptedInput>(tv::ReplayScript::Parse(aText, "test"));
    }

    // One frame in the engine's order; the sounds started during it are added to `started`.
    void Frame() {
        tv::Time::BeginFrame();
        tv::InputState& tInput = tv::Input::state();
        tInput.BeginFrame();
        if (pInput) {
            for (const tv::InputEvent& tEvent :
                 pInput->TakeDue(tv::Time::frameCount(), tv::Time::unscaledTimeAsDouble())) {
                tInput.Apply(tEvent);
            }
        }
        tv::World& tWorld = tv::World::Get();
        tWorld.RunStart();
        tWorld.RunUpdate();
        tWorld.RunRoutines();
        tv::AnimationSystem::SampleAll(tv::Time::deltaTime());
        tWorld.RunLateUpdate();
        tv::Physics::UpdateTriggers();
        CollectSounds();
        tv::AudioSystem::UpdateSources(tv::Time::deltaTime());
        tWorld.RunDestruction();
    }
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) Frame();
    }
    void Seconds(float aSeconds) { Frames(static_cast<int>(std::lround(aSeconds / FRAME))); }
    // Frames until the condition holds; false when it does not within the limit.
    template <class F>
    bool FramesUntil(F aCondition, float aLimitSeconds = 20.0f) {
        for (int i = 0; i < static_cast<int>(aLimitSeconds / FRAME); ++i) {
            if (aCondition()) return true;
            Frame();
        }
        return aCondition();
    }

    // How often a sound (its last name element) was started since the last ClearSounds().
    int Started(const std::string& aName) const {
        return static_cast<int>(std::count(started.begin(), started.end(), aName + "_SFX"));
    }
    void ClearSounds() {
        CollectSounds();
        started.clear();
        startedHow.clear();
    }
    bool Playing(const std::string& aName) const { return audio->GetSFX(aName) != nullptr; }
    // How the first start of a sound since the last ClearSounds() was asked to play.
    struct StartedSound {
        float volume = 0.0f;
        bool loop = false;
    };
    std::optional<StartedSound> FirstStart(const std::string& aName) const {
        for (const auto& [tName, tHow] : startedHow) {
            if (tName == aName + "_SFX") return tHow;
        }
        return std::nullopt;
    }

    float Yaw() const { return cat->transform()->eulerAngles().y; }
    tv::Vector3 Position() const { return cat->transform()->position(); }

    // An object carrying an interactive object that the test steps by hand.
    tv::GameObject* MakeObject(const std::string& aName, const tv::Vector3& aPosition) {
        tv::GameObject* const tObject = tv::GameObject::Create(aName);
        tObject->transform()->SetPosition(aPosition);
        tObject->AddComponent<TestInteractiveobject>()->SetEnabled(false);
        return tObject;
    }
    // A door the test steps by hand: the real component, its own walk held.
    static Door* AddDoor(tv::GameObject* anObject) {
        Door* const tDoor = anObject->AddComponent<Door>();
        tDoor->SetEnabled(false);
        return tDoor;
    }

    tv::GameObject* cat = nullptr;
    CatScript* catScript = nullptr;
    CatActions* actions = nullptr;
    tv::Animation* anim = nullptr;
    tv::GameObject* camera = nullptr;
    GlobalAudio* audio = nullptr;
    std::unique_ptr<UpwardCalls> upward;
    std::vector<std::string> started;
    std::vector<std::pair<std::string, StartedSound>> startedHow;

    // Notes the sounds started since the last frame (for calls made between frames).
    void CollectSounds() {
        for (const tv::Ref<tv::AudioSource>& tSource : audio->sfxSources()) {
            if (tSource && tSource->clip && pSeen.insert(tSource->GetInstanceID()).second) {
                started.push_back(tSource->clip->name());
                startedHow.emplace_back(tSource->clip->name(),
                                        StartedSound{tSource->volume, tSource->loop});
            }
        }
    }

private:
    std::filesystem::path pPrefsDir;
    std::unique_ptr<tv::ScriptedInput> pInput;
    std::set<int> pSeen;
};
