// Pause, resume and focus reach the game from the window's own SDL events, as a player causes
// them (minimising, hiding, switching to another window) and as the phones report them (the app
// going to the background and coming back): the pause handler's log line, the mid-roll request
// on resume and the frame counter's rule of counting nothing without the focus.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "framework/FPSCounter.h"
#include "framework/GameData.h"
#include "platform/app/Application.h"
#include "platform/app/RuntimePlatform.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "services/AdNetworkClient.h"
#include "services/Advertisements.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace {

constexpr const char* kPauseLine = " ON AAPLICATION PAUSE";

void PushWindowEvent(SDL_WindowEventID anEvent) {
    SDL_Event tEvent{};
    tEvent.type = SDL_WINDOWEVENT;
    tEvent.window.windowID = SDL_GetWindowID(tv::Window::Current()->Handle());
    tEvent.window.event = static_cast<Uint8>(anEvent);
    ASSERT_EQ(SDL_PushEvent(&tEvent), 1) << SDL_GetError();
}

void PushAppEvent(SDL_EventType aType) {
    SDL_Event tEvent{};
    tEvent.type = aType;
    ASSERT_EQ(SDL_PushEvent(&tEvent), 1) << SDL_GetError();
}

int Count(const tv::LogCapture& aLog, const std::string& aText) {
    int tCount = 0;
    for (const auto& tLine : aLog.Lines()) {
        if (tLine.text.find(aText) != std::string::npos) ++tCount;
    }
    return tCount;
}

struct Away {
    const char* name;
    std::optional<tv::RuntimePlatform> platform;
    std::function<void()> leave;
    std::function<void()> comeBack;
};

class Lifecycle : public testing::Test {
protected:
    void TearDown() override {
        Advertisements::OnShowMidRoll.UnsubscribeAll(this);
        pGame.reset();
        tv::Application::Reset();
    }

    // The shipped game in a real window, in the menu.
    void Boot(std::optional<tv::RuntimePlatform> aPlatform) {
        tv::Application::Reset();
        tv::Application::SetPlatformOverride(aPlatform);
        pGame.emplace(GameBoot::TempFolder("tv-lifecycle"), GameBoot::Window(7u, 640, 360));
        pGame->options().log = true;
        try {
            pGame->Launch();
        } catch (const tv::DisplayError& e) {
            GTEST_SKIP() << "needs a display (run under xvfb-run): " << e.what();
        }
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        Advertisements::OnShowMidRoll.Subscribe(this, [this] { ++pMidRolls; });
    }

    std::optional<GameBoot> pGame;
    int pMidRolls = 0;
};

const Away kWays[] = {
    {"Minimised", std::nullopt, [] { PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); },
     [] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); }},
    // The real window taken off the screen and put back: X11 unmaps and maps it.
    {"Hidden", std::nullopt, [] { SDL_HideWindow(tv::Window::Current()->Handle()); },
     [] { SDL_ShowWindow(tv::Window::Current()->Handle()); }},
    {"AndroidBackground", tv::RuntimePlatform::Android,
     [] {
         PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
         PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
     },
     [] {
         PushAppEvent(SDL_APP_WILLENTERFOREGROUND);
         PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
     }},
    {"IPhoneBackground", tv::RuntimePlatform::IPhonePlayer,
     [] { PushAppEvent(SDL_APP_DIDENTERBACKGROUND); },
     [] { PushAppEvent(SDL_APP_DIDENTERFOREGROUND); }},
};

// One process per way (CTest runs every case on its own), as each is a fresh start of the game.
class LifecycleWay : public Lifecycle, public testing::WithParamInterface<int> {};

TEST_P(LifecycleWay, LeavingAndComingBackPausesAndResumesTheGame) {
    const Away& tWay = kWays[GetParam()];
    ASSERT_NO_FATAL_FAILURE(Boot(tWay.platform));
    if (!pGame->running()) return;
    const tv::LogCapture tLog;
    pMidRolls = 0;

    tWay.leave();
    ASSERT_TRUE(pGame->FramesUntil([&] { return Count(tLog, kPauseLine) == 1; }, 3.0f))
        << "no pause reached the game";
    EXPECT_EQ(pMidRolls, 0);
    pGame->Frames(5);
    EXPECT_EQ(Count(tLog, kPauseLine), 1) << "one pause, reported once";

    tWay.comeBack();
    ASSERT_TRUE(pGame->FramesUntil([&] { return Count(tLog, kPauseLine) == 2; }, 3.0f))
        << "no resume reached the game";
    EXPECT_EQ(pMidRolls, 1) << "a resume asks for a mid-roll";
    pGame->Frames(5);
    EXPECT_EQ(Count(tLog, kPauseLine), 2);
    EXPECT_EQ(pMidRolls, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, LifecycleWay, testing::Range(0, static_cast<int>(std::size(kWays))),
                         [](const testing::TestParamInfo<int>& anInfo) {
                             return std::string(kWays[anInfo.param].name);
                         });

// Without the focus the frame counter counts nothing; with it back, it counts again.
TEST_F(Lifecycle, TheFrameCounterStopsWhileTheWindowHasNoFocus) {
    ASSERT_NO_FATAL_FAILURE(Boot(std::nullopt));
    if (!pGame->running()) return;
    ASSERT_NE(FPSCounter::instance, nullptr);

    // Real time passes between the frames: the counter measures over half-second periods.
    const auto tFramesFor = [&](int aMilliseconds) {
        for (int i = 0; i < aMilliseconds / 20; ++i) {
            SDL_Delay(20);
            pGame->Frames(1);
        }
    };
    // Other tests' windows on the same display can take the real focus at any moment (that
    // reaches the game too, through the same events): a measurement they disturbed is repeated.
    bool tMeasured = false;
    for (int tAttempt = 0; tAttempt < 5 && !tMeasured; ++tAttempt) {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        pGame->Frames(1);
        if (tv::Application::isFocused()) continue;
        FPSCounter::now = -1;  // no period would leave this
        tFramesFor(800);
        if (tv::Application::isFocused()) continue;
        EXPECT_EQ(FPSCounter::now, -1) << "counted without the focus";

        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        tFramesFor(800);
        if (!tv::Application::isFocused()) continue;
        EXPECT_GE(FPSCounter::now, 0) << "not counting with the focus back";
        tMeasured = true;
    }
    ASSERT_TRUE(tMeasured) << "the focus kept changing under the test";

    // A phone losing the foreground loses the focus with it.
    pGame.reset();
    ASSERT_NO_FATAL_FAILURE(Boot(tv::RuntimePlatform::Android));
    // Its window is on the same display as the others', so a real focus change may land in the
    // same frame as the foreground: that one is tried again.
    bool tBack = false;
    for (int tAttempt = 0; tAttempt < 5 && !tBack; ++tAttempt) {
        PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
        pGame->Frames(1);
        if (tv::Application::isFocused()) continue;
        PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
        pGame->Frames(1);
        tBack = tv::Application::isFocused();
    }
    EXPECT_TRUE(tBack)
        << "the background never took the focus or the foreground never gave it back";
}

}  // namespace

namespace {

// The phone's system ending the app ends the run as a quit does.
TEST_F(Lifecycle, APhoneEndingTheAppEndsTheRun) {
    ASSERT_NO_FATAL_FAILURE(Boot(tv::RuntimePlatform::Android));
    if (!pGame->running()) return;
    EXPECT_FALSE(pGame->engine().ShouldStop());
    PushAppEvent(SDL_APP_TERMINATING);
    pGame->Frames(1);
    EXPECT_TRUE(pGame->engine().ShouldStop());
}

}  // namespace
