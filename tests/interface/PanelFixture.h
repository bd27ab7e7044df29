#pragma once
// The in-game panel from its game template under an interface root (800 x 600 headless, frames
// of 1/64 s), with the audio manager on the loopback device and the configuration texts, so
// that the sounds the panel starts can be checked by name.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "audio/GlobalAudio.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventTrigger.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"

using namespace tabbyvale;

class PanelFixture : public UIFixture {
protected:
    // The template names these classes; a test program links only what it refers to.
    static void SetUpTestSuite() { LinkTemplateClasses(); }

public:
    static void LinkTemplateClasses() {
        (void)tv::BoxCollider::StaticClass();
        (void)tv::UIPanel::StaticClass();
        (void)tv::UIButton::StaticClass();
        (void)tv::UIEventTrigger::StaticClass();
        (void)tv::UISlider::StaticClass();
        (void)tv::UILabel::StaticClass();
        (void)tv::TweenAlpha::StaticClass();
        (void)tv::TweenScale::StaticClass();
        (void)tv::UICamera::StaticClass();
        (void)tv::UIRoot::StaticClass();
    }

protected:
    void SetUp() override {
        UIFixture::SetUp();
        tv::Random::InitState(20240611u);
        tv::Resources::Install();
        ASSERT_TRUE(tv::AudioDevice::Get().Open({.forceLoopback = true, .outputWav = {}}));
        Data::Init(ConfigAsset("GlobalsData.txt"), ConfigAsset("SharedData.txt"));
        Data::sfx = true;
        Data::muteAllSound = false;
        Data::cheats = false;
        GameData::currentRoom = Room::Kitchen;
        GameData::AmountOfCookies = 0;

        tv::GameObject* const tAudioHost = tv::GameObject::Create("GameAudio");
        tAudioHost->AddComponent<tv::AudioListener>();
        audio = tAudioHost->AddComponent<GlobalAudio>();
        Scripts::audioManager = audio;

        const tv::GameObject* const tTemplate =
            tv::TemplateLibrary::Get("Prefabs/Interface/InterfacePanel");
        ASSERT_NE(tTemplate, nullptr);
        panelObject = tv::Object::Instantiate(tTemplate, cameraObject->transform());
        panelObject->SetName("InterfacePanel");  // as the game scene names it
        panel = panelObject->GetComponent<InterfacePanelScript>();
        ASSERT_NE(panel, nullptr);

        // The screens on the interface root as in the game: the panel's buttons report to
        // them, and room entry is their own switch. They insist on a started game, hide every
        // screen when created, and look up each room's camera place.
        tv::GameObject::Create("StartUp");
        // The game component holds the started flag the screens set and read.
        tv::GameObject::Create("Game")->AddComponent<GameScript>();
        tv::GameObject* const tDummies = tv::GameObject::Create("RoomsDummies_Prefab");
        for (const Room tRoom : {Room::Kitchen, Room::LivingRoom, Room::DressingRoom}) {
            tv::GameObject* const tRoomObject =
                tv::GameObject::Create(std::string(RoomName(tRoom)));
            tRoomObject->transform()->SetParent(tDummies->transform());
            tv::GameObject::Create("CameraSpawn")->transform()->SetParent(tRoomObject->transform());
        }
        root->SetActive(false);
        ui = root->AddComponent<InterfaceScript>();
        ui->interfacePanel = panelObject;
        root->SetActive(true);
        ASSERT_EQ(Scripts::interfaceScript.get(), ui);
        panelObject->SetActive(true);
        Frames(1);
        CollectSounds();
        started.clear();
    }

    void TearDown() override {
        Data::cheats = false;
        UIFixture::TearDown();
        tv::AudioDevice::Get().Close();
    }

    static std::string ConfigAsset(const std::string& aName) {
        std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static int FramesFor(float aSeconds) { return static_cast<int>(aSeconds * 64.0f + 0.5f); }

    // Room entry through the screens' own switch.
    void EnterRoom(Room aRoom) {
        GameData::currentRoom = aRoom;
        ui->SwitchRoom();
    }

    // Runs frames and notes every sound effect started meanwhile (by its last name element).
    void Run(int aFrames) {
        for (int i = 0; i < aFrames; ++i) {
            Frames(1);
            CollectSounds();
        }
    }
    void CollectSounds() {
        for (const tv::Ref<tv::AudioSource>& tSource : audio->sfxSources()) {
            if (tSource && tSource->clip && pSeen.insert(tSource->GetInstanceID()).second) {
                started.push_back(tSource->clip->name());
            }
        }
    }
    int TimesStarted(const std::string& aSound) const {
        int tCount = 0;
        for (const std::string& tName : started) tCount += tName.find(aSound) != std::string::npos;
        return tCount;
    }

    tv::GameObject* Part(const std::string& aPath) const {
        tv::Transform* const tPart = panelObject->transform()->Find(aPath);
        return tPart ? tPart->gameObject() : nullptr;
    }
    bool CloudShown() const { return panel->clouds->activeSelf(); }
    bool WayOnShown() const { return panel->forwardButtons->activeSelf(); }

    GlobalAudio* audio = nullptr;
    tv::GameObject* panelObject = nullptr;
    InterfacePanelScript* panel = nullptr;
    InterfaceScript* ui = nullptr;
    std::vector<std::string> started;

private:
    std::set<int> pSeen;
};
