/*
 * Checks that Debug writes to the log only while logging is switched on, how it splits tagged text
 * for a browser console, and how FPSCounter turns ticks into minimum, maximum, current and average
 * rates. The counter's values are static, so the fixture resets the game and then initializes the
 * counter before each test. A tick takes the running clock in seconds, not the length of a frame,
 * so the times within a test have to rise.
 */
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "framework/Debug.h"
#include "framework/FPSCounter.h"
#include "framework/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

TEST(Debug, SilentUnlessLoggingIsOn) {
    const auto writeEverything = [] {
        Debug::Log("info line");
        Debug::LogWarning("warning line");
        Debug::LogError("error line");
        Debug::LogException(std::runtime_error("exception line"));
    };
    GameData::enableLogging = false;
    {
        // Each half has a capture of its own in its own block, so the count of four further down
        // covers the second half alone.
        const tv::LogCapture log;
        writeEverything();
        EXPECT_TRUE(log.Lines().empty());
    }
    GameData::enableLogging = true;
    {
        const tv::LogCapture log;
        writeEverything();
        EXPECT_TRUE(log.Contains("info line", tv::Log::Level::Info));
        EXPECT_TRUE(log.Contains("warning line", tv::Log::Level::Warning));
        EXPECT_TRUE(log.Contains("error line", tv::Log::Level::Error));
        EXPECT_TRUE(log.Contains("exception line", tv::Log::Level::Error));
        EXPECT_EQ(log.Lines().size(), 4u);
    }
    GameData::enableLogging = false;
    EXPECT_FALSE(Debug::enableLogging());
}

TEST(Debug, BrowserConsoleArguments) {
    // The text after the closing bracket keeps its leading space and the format adds one of its
    // own, hence the two spaces in the first part.
    const auto parts = Debug::ReformatForBrowserConsole(
        "[<color=#00aaff>Advertisements</color>] Showing pre-roll");
    EXPECT_EQ(parts[0], "[%cAdvertisements%c]  Showing pre-roll");
    EXPECT_EQ(parts[1], "color: #00aaff;");
    EXPECT_EQ(parts[2], "''");
    // Without the parts a tag has, the pieces are empty rather than a crash.
    const auto plain = Debug::ReformatForBrowserConsole("no tags #12");
    EXPECT_EQ(plain[0], "[%c%c] no tags #12");
    // The colour is picked up from the # in the message itself, although there is no colour tag
    // around it.
    EXPECT_EQ(plain[1], "color: #12;");
}

// Starts from the class defaults with the manager object made: the first period ends after
// 600 ms of real time.
class FPSCounterTest : public testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        // Has to follow the reset, which clears the counter's instance and its initialized flag.
        FPSCounter::Initialize();
    }
    void TearDown() override { FreshGame(); }

    static void Frames(std::initializer_list<float> someSeconds) {
        for (const float seconds : someSeconds) FPSCounter::Tick(seconds);
    }
};

TEST_F(FPSCounterTest, OneManagerObjectForTheWholeRun) {
    tv::GameObject* const manager = tv::GameObject::FindIncludingInactive("_FPSCounter");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(FPSCounter::parentObject, manager);
    EXPECT_EQ(FPSCounter::instance, manager->GetComponent<FPSCounter>());
    EXPECT_TRUE(FPSCounter::initialized);

    FPSCounter::Initialize();
    EXPECT_EQ(manager->GetComponents<FPSCounter>().size(), 1u);

    // The manager outlives the scene objects, so counting goes on across a scene change.
    // Destroying it outright clears the flag and the pointer, and Initialize can then build a new
    // one.
    tv::World::Get().DestroySceneObjects();
    EXPECT_EQ(tv::GameObject::FindIncludingInactive("_FPSCounter"), manager);

    tv::Object::DestroyImmediate(manager);
    EXPECT_FALSE(FPSCounter::initialized);
    EXPECT_EQ(FPSCounter::instance, nullptr);

    GameData::enableLogging = true;
    const tv::LogCapture log;
    FPSCounter::Initialize();
    EXPECT_TRUE(log.Contains("[FPSCounter] Available..."));
    EXPECT_NE(FPSCounter::instance, nullptr);
}

TEST_F(FPSCounterTest, APeriodThatEndsLate) {
    // One tick per millisecond; the last, at 601 ms, closes the first period 1 ms late, so the
    // next is due to end at 1101 ms.
    for (int ms = 101; ms <= 601; ++ms) FPSCounter::Tick(ms / 1000.0f);
    // The first period never sets the minimum.
    EXPECT_EQ(FPSCounter::min, INT_MAX);
    EXPECT_GT(FPSCounter::max, 0);
    EXPECT_EQ(FPSCounter::ToFullString().find("MIN: Calculating... MAX: "), 0u);
    EXPECT_NE(FPSCounter::ToFullString().find("AVG: Calculating..."), std::string::npos);

    // 30 frames in a period that ended 20 ms late: 30 / 520 ms.
    for (int frame = 1; frame <= 29; ++frame) FPSCounter::Tick((601.0f + frame * 17.0f) / 1000.0f);
    // The 29 ticks reach 601 + 29 * 17 = 1094 ms, short of 1101, so the current rate is still that
    // of the first period, which is also the maximum.
    EXPECT_EQ(FPSCounter::now, FPSCounter::max);
    FPSCounter::Tick((601.0f + 500.0f + 20.0f) / 1000.0f);
    // 30 / 0.52 s is 57.7, and the fraction is cut off, not rounded.
    EXPECT_EQ(FPSCounter::now, 57);
    EXPECT_EQ(FPSCounter::min, 57);
    EXPECT_EQ(FPSCounter::avg, 57);
}

TEST_F(FPSCounterTest, MinimumMaximumAndAverage) {
    // 5 frames, ending 25 ms late: 9 per second; only the maximum.
    Frames({0.125f, 0.25f, 0.375f, 0.5f, 0.625f});
    // 5 / 0.525 s is 9.5, cut to 9. The tick times are multiples of 1/16 s, which a float holds
    // exactly, so rounding cannot shift the end of a period.
    EXPECT_EQ(FPSCounter::now, 9);
    EXPECT_EQ(FPSCounter::max, 9);
    EXPECT_EQ(FPSCounter::min, INT_MAX);
    // 8 frames in 562.5 ms: 14.
    Frames({0.75f, 0.8125f, 0.875f, 0.9375f, 1.0f, 1.0625f, 1.125f, 1.1875f});
    EXPECT_EQ(FPSCounter::now, 14);
    EXPECT_EQ(FPSCounter::min, 14);
    EXPECT_EQ(FPSCounter::max, 14);
    // 3 frames in 562.5 ms: 5; the average is the integer mean of 14 and 5.
    Frames({1.25f, 1.5f, 1.75f});
    // 3 / 0.5625 s is 5.3, cut to 5, and (14 + 5) / 2 is 9.5, cut to 9. The two decimals are
    // formatting of whole numbers.
    EXPECT_EQ(FPSCounter::ToFullString(), "MIN: 5.00 MAX: 14.00 NOW: 5.00 AVG: 9.00");
}

TEST_F(FPSCounterTest, NothingWithoutFocus) {
    // These ticks span ten seconds, long enough for many periods, yet none may set a rate while
    // the focus argument is false.
    for (int frame = 1; frame <= 1000; ++frame) FPSCounter::Tick(frame / 100.0f, false);
    EXPECT_EQ(FPSCounter::max, 0);
    EXPECT_EQ(FPSCounter::now, 0);
    EXPECT_EQ(FPSCounter::ToFullString(),
              "MIN: Calculating... MAX: 0.00 NOW: 0.00 AVG: Calculating...");
}

}  // namespace
