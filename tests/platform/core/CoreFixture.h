#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"

// A clean world and a fixed 0.1 s frame for every test.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tv::World::Get().Clear();
        tv::Time::SetFixedStep(0.1f);
        tv::Time::Reset();
        tv::Time::SetTimeScale(1.0f);
    }
    void TearDown() override { tv::World::Get().Clear(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) tv::World::Get().StepFrame();
    }
};
