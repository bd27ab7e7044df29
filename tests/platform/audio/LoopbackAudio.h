#pragma once
// A fixture on the real OpenAL Soft loopback device: tests mix spans of time and look at the
// samples that came out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

class LoopbackAudio : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 64.0f;

    void SetUp() override {
        ASSERT_TRUE(tv::AudioDevice::Get().Open({.forceLoopback = true, .outputWav = {}}));
        ASSERT_EQ(tv::AudioDevice::Get().mode(), tv::AudioDevice::Mode::Loopback);
        tv::AudioListener::SetVolume(1.0f);
    }
    void TearDown() override {
        tv::World::Get().Clear();
        tv::AudioDevice::Get().Close();
        tv::AudioListener::SetVolume(1.0f);
    }

    // Runs the audio part of frames of FRAME seconds and returns what was mixed (interleaved
    // stereo).
    static std::vector<int16_t> Mix(double seconds) {
        tv::AudioDevice& device = tv::AudioDevice::Get();
        device.BeginCapture();
        for (double done = 0.0; done < seconds - 1e-9; done += FRAME) {
            tv::AudioSystem::UpdateSources(FRAME);
            device.Render(FRAME);
        }
        return device.EndCapture();
    }

    // OpenAL glides to new gains and positions over its next mixing update instead of jumping;
    // tests that change a playing source let that pass before they listen.
    static void Settle() { Mix(2 * FRAME); }

    static std::unique_ptr<tv::AudioClip> Sine(float seconds, float hz = 440.0f,
                                               float amplitude = 0.5f) {
        const int rate = 44100;
        std::vector<int16_t> data(static_cast<size_t>(seconds * rate));
        for (size_t i = 0; i < data.size(); ++i) {
            data[i] = static_cast<int16_t>(
                amplitude * 32767.0f *
                std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate));
        }
        return tv::AudioClip::Create("Sine", std::move(data), 1, rate);
    }

    // Loudest sample of one channel (0 left, 1 right) or of both (-1).
    static int Peak(const std::vector<int16_t>& mix, int channel = -1) {
        int peak = 0;
        for (size_t i = 0; i < mix.size(); ++i) {
            if (channel < 0 || static_cast<int>(i % 2) == channel)
                peak = std::max(peak, std::abs(static_cast<int>(mix[i])));
        }
        return peak;
    }

    tv::AudioSource* MakeSource(tv::AudioClip* clip, const char* name = "Speaker") {
        tv::GameObject* object = tv::GameObject::Create(name);
        auto* source = object->AddComponent<tv::AudioSource>();
        source->clip = clip;
        return source;
    }
};
