// The window events a test or a hunt queues are the ones the window system sends: for the open
// window, on SDL's queue, and the window reads them as its own.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/render/Window.h"
#include "platform/render/WindowEvents.h"

namespace {

TEST(WindowEvents, EachChangeIsQueuedAsTheWindowsOwnEvent) {
    // No window, nothing to tell.
    EXPECT_FALSE(tv::PushWindowEvent(tv::WindowChange::FocusLost));

    std::unique_ptr<tv::Window> tWindow;
    try {
        tv::WindowOptions tOptions;
        tOptions.width = 320;
        tOptions.height = 240;
        tOptions.vsync = false;
        tOptions.visible = false;
        tWindow = std::make_unique<tv::Window>(tOptions);
    } catch (const tv::DisplayError& e) {
        GTEST_SKIP() << e.what();
    }
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    const struct {
        tv::WindowChange change;
        Uint8 event;
    } kChanges[] = {{tv::WindowChange::FocusLost, SDL_WINDOWEVENT_FOCUS_LOST},
                    {tv::WindowChange::FocusGained, SDL_WINDOWEVENT_FOCUS_GAINED},
                    {tv::WindowChange::Minimized, SDL_WINDOWEVENT_MINIMIZED},
                    {tv::WindowChange::Restored, SDL_WINDOWEVENT_RESTORED},
                    {tv::WindowChange::Hidden, SDL_WINDOWEVENT_HIDDEN},
                    {tv::WindowChange::Shown, SDL_WINDOWEVENT_SHOWN}};
    for (const auto& tChange : kChanges) {
        SCOPED_TRACE(static_cast<int>(tChange.event));
        ASSERT_TRUE(tv::PushWindowEvent(tChange.change));
        // The queue may hold what the display itself sent meanwhile; ours is among it.
        std::vector<SDL_Event> tQueued(64);
        const int tCount = SDL_PeepEvents(tQueued.data(), static_cast<int>(tQueued.size()),
                                          SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        bool tFound = false;
        for (int i = 0; i < tCount; ++i) {
            const SDL_Event& tEvent = tQueued[static_cast<size_t>(i)];
            if (tEvent.window.event != tChange.event) continue;
            tFound = true;
            // The window takes it as its own; focus follows.
            EXPECT_TRUE(tWindow->HandleEvent(tEvent));
            if (tChange.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                EXPECT_FALSE(tWindow->HasFocus());
            } else if (tChange.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                EXPECT_TRUE(tWindow->HasFocus());
            }
        }
        EXPECT_TRUE(tFound);
    }

    // A phone's system: the announcement, then the change done.
    const struct {
        tv::WindowChange change;
        Uint32 first, then;
    } kPhone[] = {
        {tv::WindowChange::Background, SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND},
        {tv::WindowChange::Foreground, SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}};
    for (const auto& tChange : kPhone) {
        SCOPED_TRACE(tChange.first);
        ASSERT_TRUE(tv::PushWindowEvent(tChange.change));
        std::vector<SDL_Event> tQueued(2);
        ASSERT_EQ(SDL_PeepEvents(tQueued.data(), 2, SDL_GETEVENT, tChange.first, tChange.then), 2);
        EXPECT_EQ(tQueued[0].type, tChange.first);
        EXPECT_EQ(tQueued[1].type, tChange.then);
    }
}

}  // namespace
