// Ending a running game from outside: the window's close button, SIGTERM and SIGINT must each end
// it cleanly, with the progress stored and the --stats line printed, headless and in the window.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "platform/prefs/PrefsFile.h"
#include "session/SessionProcess.h"

namespace {

namespace fs = std::filesystem;

// The top-level window whose _NET_WM_PID is the process, searched from the root down.
Window FindWindowOf(Display* aDisplay, Window aWindow, pid_t aPid) {
    // With True the atom is looked up, not created: None means no client has named _NET_WM_PID on
    // this server, so no window can carry it.
    const Atom tPidAtom = XInternAtom(aDisplay, "_NET_WM_PID", True);
    if (tPidAtom != None) {
        Atom tType = None;
        int tFormat = 0;
        unsigned long tCount = 0, tAfter = 0;
        unsigned char* tData = nullptr;
        // Reads one 32-bit item from offset 0 and leaves the property in place. A property of
        // another type yields zero items, which the count test below turns away.
        if (XGetWindowProperty(aDisplay, aWindow, tPidAtom, 0, 1, False, XA_CARDINAL, &tType,
                               &tFormat, &tCount, &tAfter, &tData) == Success &&
            tData) {
            // Xlib hands out 32-bit items as C longs, 8 bytes each on 64-bit Linux, hence the
            // unsigned long. The comparison is done before XFree releases the data.
            const bool tMatch =
                tCount == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(tData)) == aPid;
            XFree(tData);
            if (tMatch) return aWindow;
        }
    }
    Window tRoot = 0, tParent = 0;
    Window* tChildren = nullptr;
    unsigned int tChildCount = 0;
    Window tFound = 0;
    // Goes depth first and stops at the first match. It has to look below the root's direct
    // children, because a window manager may put a game's window inside a frame of its own.
    if (XQueryTree(aDisplay, aWindow, &tRoot, &tParent, &tChildren, &tChildCount)) {
        for (unsigned int i = 0; i < tChildCount && !tFound; ++i) {
            tFound = FindWindowOf(aDisplay, tChildren[i], aPid);
        }
        if (tChildren) XFree(tChildren);
    }
    return tFound;
}

// What a window manager sends when the player clicks the close button.
bool CloseWindowOf(pid_t aPid) {
    Display* const tDisplay = XOpenDisplay(nullptr);
    if (!tDisplay) return false;
    bool tSent = false;
    const Window tWindow = FindWindowOf(tDisplay, DefaultRootWindow(tDisplay), aPid);
    if (tWindow) {
        XEvent tEvent{};
        tEvent.xclient.type = ClientMessage;
        tEvent.xclient.window = tWindow;
        tEvent.xclient.message_type = XInternAtom(tDisplay, "WM_PROTOCOLS", False);
        // Format 32 selects the data.l members. For WM_PROTOCOLS the first holds the protocol atom
        // and the second a timestamp.
        tEvent.xclient.format = 32;
        tEvent.xclient.data.l[0] =
            static_cast<long>(XInternAtom(tDisplay, "WM_DELETE_WINDOW", False));
        tEvent.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server passes the event to the client that created the
        // window. A nonzero result says only that the event was sent, so the test still has to
        // wait for the exit.
        tSent = XSendEvent(tDisplay, tWindow, False, NoEventMask, &tEvent) != 0;
        XFlush(tDisplay);
    }
    XCloseDisplay(tDisplay);
    return tSent;
}

struct QuitCase {
    const char* name;
    bool window;
    std::function<bool(pid_t)> ask;
};

TEST(Quit, WindowCloseAndSignalsEndTheGameCleanly) {
    const bool tDisplay = std::getenv("DISPLAY") != nullptr;
    const auto tSignal = [](int aSignal) {
        // Captures the signal by value, since the inner lambda outlives the call that makes it.
        return [aSignal](pid_t aPid) { return ::kill(aPid, aSignal) == 0; };
    };
    const QuitCase tCases[] = {
        {"SIGTERM, headless", false, tSignal(SIGTERM)},
        {"SIGINT, headless", false, tSignal(SIGINT)},
        {"SIGTERM, in the window", true, tSignal(SIGTERM)},
        {"SIGINT, in the window", true, tSignal(SIGINT)},
        {"the window's close button", true, CloseWindowOf},
    };
    for (const QuitCase& c : tCases) {
        SCOPED_TRACE(c.name);
        // A missing display counts as a failure, not a skip, and the loop still goes on to the
        // remaining cases.
        if (c.window && !tDisplay) {
            ADD_FAILURE() << "needs a display: run under xvfb-run";
            continue;
        }
        // Each case gets the same path, emptied again; a store left from the previous case would
        // end the wait for start-up at once.
        const fs::path tFolder = SessionFolder("tv-quit");
        std::vector<std::string> tArgs = {
            "--data-dir", (tFolder / "data").string(), "--stats", "--width", "640", "--height",
            "360"};
        if (!c.window) tArgs.push_back("--headless");
        GameProcess tGame(tArgs, tFolder / "out.txt");
        // Running: the store is written during start-up, and the menu comes a moment later.
        const fs::path tStore = tFolder / "data" / "prefs.dat";
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(tStore); }, 60)) << tGame.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_TRUE(tGame.Running()) << tGame.Output();
        ASSERT_TRUE(c.ask(tGame.pid()));
        // An unhandled SIGTERM would give 128 + 15 = 143 and SIGINT 130, while a game still
        // running after 20 seconds is killed and gives -1. Only 0 passes.
        const int tStatus = tGame.Wait(20);
        const std::string tOutput = tGame.Output();
        EXPECT_EQ(tStatus, 0) << tOutput;
        EXPECT_NE(tOutput.find("stats: frames "), std::string::npos) << tOutput;
        // The store is whole, with the progress in it.
        std::error_code tError;
        const std::string tBytes = tv::PrefsFile::Read(tStore, tError);
        ASSERT_FALSE(tError) << tError.message();
        tv::PrefsFile::Entries tEntries;
        ASSERT_NO_THROW(tEntries = tv::PrefsFile::Decode(tBytes));
        EXPECT_TRUE(tEntries.contains("Save"));
        // A temporary file still lying beside the store would point to a write that was not
        // completed.
        EXPECT_FALSE(fs::exists(tv::PrefsFile::TemporaryPath(tStore)));
        fs::remove_all(tFolder);
    }
}

}  // namespace
