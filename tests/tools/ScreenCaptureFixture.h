#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "support/FreshGame.h"
#include "tools/PemkoScreenCapture.h"

using namespace tabbyvale;

// A clean world with the tool on its manager object, the preferences (and so the data folder)
// in a fresh temporary folder whose parent-to-be receives the shots.
class ScreenCaptureFixture {
protected:
    void SetUpCapture(const std::string& aName) {
        base = std::filesystem::path(TV_BUILD_DIR) / "test-output" / "tools" / aName;
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "data");
        tv::Prefs::Open(base / "data");
        tv::Resources::Install();
        FreshGame();
        tv::Time::SetFixedStep(0.1f);
        tv::Time::Reset();
        GameData::enableLogging = true;
        PemkoScreenCapture::Initialize();
    }
    void TearDownCapture() {
        FreshGame();
        tv::Prefs::Close();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) tv::World::Get().StepFrame();
    }
    // One frame in which the key goes down and one in which it comes up, with others held.
    static void Tap(tv::KeyCode aKey, tv::KeyCode aHeld = tv::KeyCode::None) {
        tv::InputState& input = tv::Input::state();
        input.BeginFrame();
        if (aHeld != tv::KeyCode::None) input.Apply(tv::InputEvent::KeyDown(aHeld));
        input.Apply(tv::InputEvent::KeyDown(aKey));
        tv::World::Get().StepFrame();
        input.BeginFrame();
        input.Apply(tv::InputEvent::KeyUp(aKey));
        tv::World::Get().StepFrame();
        input.BeginFrame();
        if (aHeld != tv::KeyCode::None) input.Apply(tv::InputEvent::KeyUp(aHeld));
        tv::World::Get().StepFrame();
    }
    // Files below the folder, recursively.
    static int CountPngs(const std::filesystem::path& aFolder) {
        int count = 0;
        if (!std::filesystem::exists(aFolder)) return 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(aFolder)) {
            if (entry.path().extension() == ".png") ++count;
        }
        return count;
    }

    std::filesystem::path base;
};
