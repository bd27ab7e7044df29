#pragma once
// The advertising services on a phone: the real audio manager on OpenAL Soft's loopback device,
// the local advertising network, and frames stepped in the engine's order with a fixed step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/GlobalAudio.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "platform/ads/AdNetwork.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "services/AdNetworkClient.h"
#include "services/Advertisements.h"
#include "services/HTMLHelper.h"
#include "services/ThirdPartyAssets.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

class AdsFixture : public ::testing::Test {
protected:
    // Exact in binary, so that game times such as 139 s are reached exactly.
    static constexpr float FRAME = 0.125f;

    void SetUp() override {
        ASSERT_TRUE(tv::AudioDevice::Get().Open({.forceLoopback = true, .outputWav = {}}));
        FreshGame();
        tv::Application::Reset();
        tv::Application::SetPlatformOverride(tv::RuntimePlatform::Android);
        tv::Time::SetFixedStep(FRAME);
        tv::Time::Reset();
        tv::Screen::SetHeadlessSize(800, 600);
        tv::AudioListener::SetVolume(1.0f);
        GameData::enableLogging = true;
        tv::AdNetwork::Reset();

        tv::GameObject* host = tv::GameObject::Create("GameAudio");
        host->AddComponent<tv::AudioListener>();
        audio = host->AddComponent<GlobalAudio>();
        Scripts::audioManager = audio;
    }

    void TearDown() override {
        FreshGame();
        tv::AdNetwork::Reset();
        tv::AudioDevice::Get().Close();
        tv::AudioListener::SetVolume(1.0f);
        tv::Time::SetFixedStep(0.0f);
        tv::Time::Reset();
        tv::Application::Reset();
    }

    // Start-up's steps on a phone of the maker's own channel.
    static AdNetworkClient* StartServices() {
        HTMLHelper::Initialize();
        Advertisements::Initialize();
        AdNetworkClient::Initialize();
        return AdNetworkClient::instance();
    }

    // One frame in the engine's order, as far as adverts and sound are concerned.
    void Frame(const std::vector<tv::InputEvent>& events = {}) {
        tv::Time::BeginFrame();
        tv::InputState& input = tv::Input::state();
        input.BeginFrame();
        for (const auto& e : events) input.Apply(e);
        tv::World& world = tv::World::Get();
        world.RunStart();
        world.RunUpdate();
        world.RunRoutines();
        world.RunLateUpdate();
        tv::GUI::BeginFrame();
        world.RunOnGUI();
        tv::AudioSystem::UpdateSources(FRAME);
        tv::AudioDevice::Get().Render(FRAME);
        world.RunEndOfFrameRoutines();
        world.RunDestruction();
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / FRAME)); i < n; ++i) Frame();
    }
    // Frames until the condition holds, at most the given time; whether it came to hold.
    template <class F>
    bool RunUntil(F condition, float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / FRAME)); i < n; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    // Until the network has an interstitial cached at the adapter's location.
    bool RunUntilCached(float seconds = 2.0f) {
        return RunUntil([] { return tv::AdNetwork::HasInterstitial(tv::AdLocation::Default()); },
                        seconds);
    }
    static bool AdvertShowing() { return tv::AdNetwork::showing().has_value(); }

    GlobalAudio* audio = nullptr;
};
