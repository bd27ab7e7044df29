#pragma once

#include <gtest/gtest.h>

#include "framework/GameData.h"
#include "platform/animation/MaterialFile.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/resources/Resources.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

// A clean world on the headless device, 0.1 s frames, the game's log switched on.
class RenderingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tv::GraphicsDevice::UseNull(1280, 720);
        tv::MaterialFile::Register();  // the shadow's material loads from its real file
        tv::Resources::Install();
        FreshGame();
        tv::Time::SetFixedStep(0.1f);
        tv::Time::Reset();
        GameData::enableLogging = true;
        GameData::isMobile = false;
    }
    void TearDown() override { FreshGame(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) tv::World::Get().StepFrame();
    }
};
