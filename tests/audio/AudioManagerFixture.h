/*
 * Gives each test an open device, known settings and a new manager, and takes them down
 * afterwards. Sound time advances only through Frame(), directly or by way of Run(), and each
 * frame adds its samples to `mixed`. PeakOver() empties that buffer first, so it judges its own
 * span alone.
 */
#pragma once
// The audio manager on its own "GameAudio" object, the real loopback device and the generated
// sounds, driven frame by frame with a fixed step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/GlobalAudio.h"
#include "framework/Data.h"
#include "framework/DicEntry.h"
#include "framework/GameData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

class AudioManagerFixture : public ::testing::Test {
protected:
    // A power of two is exact in a float, so 64 frames add up to one second without rounding
    // drift.
    static constexpr float FRAME = 1.0f / 64.0f;

    void SetUp() override {
        // If the device does not open, the fatal failure keeps the test body from running;
        // TearDown() still runs.
        ASSERT_TRUE(tv::AudioDevice::Get().Open({.forceLoopback = true, .outputWav = {}}));
        tv::Time::SetFixedStep(FRAME);
        tv::Time::Reset();
        // These settings are global and the tests change them, so each test has to start from the
        // same values.
        Data::sfx = true;
        Data::music = true;
        Data::muteAllSound = false;
        Data::sfxVolume = 1.0f;
        Data::musicVolume = 1.0f;
        GameData::enableLogging = true;
        GameData::torvekDebug = false;
        Data::Shared = DicEntry::NewDict();
        tv::GameObject* host = tv::GameObject::Create("GameAudio");
        host->AddComponent<tv::AudioListener>();
        audio = host->AddComponent<GlobalAudio>();
    }

    void TearDown() override {
        FreshGame();
        // Undoes the clip folders a test may have set, also when that test stopped early.
        tv::AudioClipLoader::ResetRoots();
        tv::AudioDevice::Get().Close();
        tv::Time::SetFixedStep(0.0f);
        Data::Shared = DicEntry::NewDict();
    }

    // One frame of the engine's order, as far as sound is concerned; the mix of the frame is
    // added to `mixed`.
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
        // Sources are updated before the mix, so changes made by this frame's scripts are heard in
        // it. Destruction comes last, which is why tests run a frame before they expect a
        // destroyed source to be gone.
        tv::AudioSystem::UpdateSources(FRAME);
        tv::AudioDevice::Get().BeginCapture();
        tv::AudioDevice::Get().Render(FRAME);
        const auto block = tv::AudioDevice::Get().EndCapture();
        mixed.insert(mixed.end(), block.begin(), block.end());
        world.RunDestruction();
    }
    void Run(float seconds) {
        // Rounded to whole frames: 0.25 seconds gives 16 of them, and less than half a frame gives
        // none.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / FRAME)); i < n; ++i) Frame();
    }
    // The loudest sample mixed over the next span of time.
    int PeakOver(float seconds) {
        mixed.clear();
        Run(seconds);
        int peak = 0;
        // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
        for (const int16_t s : mixed) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    static float LengthOf(const char* aClipPath) {
        return tv::AudioClipLoader::Load(aClipPath)->length();
    }

    GlobalAudio* audio = nullptr;
    std::vector<int16_t> mixed;
};
