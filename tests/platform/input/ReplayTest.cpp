/*
 * Drives an InputSystem with synthetic SDL events, records the session to a text file, then plays
 * that file back and compares what Input reports frame by frame. Session lists the actions; the
 * recording run performs one, advances Time, lets the system process the frame and takes a
 * Snapshot, and the replay run repeats those last three steps without the actions. Input and Time
 * are static state shared by both runs, so Restart has to come before each of them. A second test
 * feeds a broken file and expects the constructor to throw a ReplayError that names the line.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ReplayError.h"

namespace tv {
namespace {

// Everything the game can ask of the input in one frame.
struct Snapshot {
    // Take fills these in ascending key code order, so comparing the vectors compares the sets of
    // keys.
    std::vector<int> held, down, up;
    // First index is the mouse button, second is held, went down, went up.
    bool buttons[3][3] = {};
    glm::vec2 pointer{0.0f};
    std::string typed;
    bool anyKey = false;
    float horizontal = 0.0f, vertical = 0.0f, fire = 0.0f;

    // Reads the static Input state, so it describes a frame only once OnFrameStart has run for it.
    // Code 0 is left out of the scan.
    static Snapshot Take() {
        Snapshot s;
        for (int code = 1; code < kKeyCodeCount; ++code) {
            const auto key = static_cast<KeyCode>(code);
            if (Input::GetKey(key)) s.held.push_back(code);
            if (Input::GetKeyDown(key)) s.down.push_back(code);
            if (Input::GetKeyUp(key)) s.up.push_back(code);
        }
        for (int b = 0; b < 3; ++b) {
            s.buttons[b][0] = Input::GetMouseButton(b);
            s.buttons[b][1] = Input::GetMouseButtonDown(b);
            s.buttons[b][2] = Input::GetMouseButtonUp(b);
        }
        s.pointer = glm::vec2(Input::mousePosition());
        s.typed = Input::inputString();
        s.anyKey = Input::anyKey();
        s.horizontal = Input::GetAxis("Horizontal");
        s.vertical = Input::GetAxis("Vertical");
        s.fire = Input::GetAxis("Fire1");
        return s;
    }
    // The floats are compared exactly, without a tolerance: a replay has to reproduce the axes bit
    // for bit, not roughly. memcmp works on the buttons because an array of bool has no padding.
    bool operator==(const Snapshot& o) const {
        return held == o.held && down == o.down && up == o.up &&
               std::memcmp(buttons, o.buttons, sizeof buttons) == 0 && pointer == o.pointer &&
               typed == o.typed && anyKey == o.anyKey && horizontal == o.horizontal &&
               vertical == o.vertical && fire == o.fire;
    }
};

// Real SDL events in a hidden window, as a player would make them.
class ReplayTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, but TearDown still runs,
    // which is why it checks window_ for null.
    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "needs a display (run under xvfb-run): " << SDL_GetError();
        window_ = SDL_CreateWindow("replay test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        // Creating a window queues events of its own. Pumping and then flushing drops them, so
        // they cannot slip into the first recorded frame.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        dir_ = std::filesystem::path(TV_BUILD_DIR) / "replay-test";
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
        // Undoes the fixed step set by Restart, since Time is static and outlives this fixture.
        Time::SetFixedStep(0.0f);
    }

    static void Restart() {
        // Both runs must start from the same input state and the same clock, with steps of 1/60 s,
        // or equal events could still give different snapshots.
        Input::state() = InputState();
        Time::SetFixedStep(1.0f / 60.0f);
        Time::Reset();
    }

    // Only queues the event; nothing reaches Input until the system handles the next frame. The
    // same holds for the helpers below.
    void Key(uint32_t type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window_);
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void Button(uint32_t type, uint8_t button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(window_);
        // Copies at most one byte less than the buffer holds; the event was zeroed, so the text
        // stays terminated even when cut.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    void Finger(uint32_t type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // One fixed id ties the down, motion and up events together as a single touch.
        e.tfinger.fingerId = 7;
        e.tfinger.windowID = SDL_GetWindowID(window_);
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    // What the player does, frame by frame (index 0 is the first frame).
    std::vector<std::function<void()>> Session() {
        // The actions capture the fixture, so they must not outlive it. An index here is also the
        // index into the snapshots of the recording run.
        return {
            [&] { Motion(10, 20); },
            [&] { Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, 20); },
            [&] { Motion(40, 50); },
            [&] { Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 41, 52); },
            [&] {
                // Both keys stay down through the empty frame that follows, which is where the
                // horizontal axis is checked.
                Key(SDL_KEYDOWN, SDLK_d);
                Key(SDL_KEYDOWN, SDLK_LSHIFT);
            },
            [] {},
            [&] {
                Key(SDL_KEYUP, SDLK_d);
                // Down and up within one frame: a tap this short must survive recording as well.
                Key(SDL_KEYDOWN, SDLK_TAB);
                Key(SDL_KEYUP, SDLK_TAB);
            },
            [&] {
                Key(SDL_KEYUP, SDLK_LSHIFT);
                Key(SDL_KEYDOWN, SDLK_c);
                // SDL reports typed text apart from key presses, so the letter needs both events.
                Text("c");
                Key(SDL_KEYUP, SDLK_c);
            },
            [&] {
                Text("at");
                // Return sends no text event here, yet the typed string is expected to end in a
                // newline: "at\n".
                Key(SDL_KEYDOWN, SDLK_RETURN);
            },
            [&] {
                Key(SDL_KEYUP, SDLK_RETURN);
                Key(SDL_KEYDOWN, SDLK_PRINTSCREEN);
            },
            [&] {
                Key(SDL_KEYUP, SDLK_PRINTSCREEN);
                // Finger positions are fractions of the window: 0.5 * 320 = 160 across and 0.25 *
                // 200 = 50 down.
                Finger(SDL_FINGERDOWN, 0.5f, 0.25f);
            },
            [&] { Finger(SDL_FINGERMOTION, 0.75f, 0.5f); },
            [&] { Finger(SDL_FINGERUP, 0.75f, 0.5f); },
            [] {},
        };
    }

    SDL_Window* window_ = nullptr;
    std::filesystem::path dir_;
};

TEST_F(ReplayTest, RecordedSessionReplaysFrameByFrame) {
    const auto record = dir_ / "session.txt";
    std::vector<Snapshot> live;
    Restart();
    {
        // The inner block ends the recorder's life before the replay opens the same file.
        InputSystem system({.replayFile = {}, .recordFile = record});
        for (const auto& act : Session()) {
            // The events must be queued before OnFrameStart, and the snapshot taken after it, for
            // the action to show in its own frame.
            act();
            Time::BeginFrame();
            system.OnFrameStart();
            live.push_back(Snapshot::Take());
        }
        system.OnShutdown();
    }

    // The session did reach the state: a few landmarks, in the game's bottom-left coordinates.
    EXPECT_EQ(live[1].pointer, glm::vec2(12, 199 - 20));
    EXPECT_TRUE(live[1].buttons[0][1]);
    EXPECT_TRUE(live[3].buttons[0][2]);
    EXPECT_GT(live[5].horizontal, 0.0f);
    EXPECT_EQ(live[7].typed, "c");
    EXPECT_EQ(live[8].typed, "at\n");
    EXPECT_TRUE(Snapshot(live[9]).down.size() >= 2) << "print screen and sys req";
    // y is flipped from SDL's top-left origin: 50 down in a window 200 high becomes 199 - 50 =
    // 149.
    EXPECT_EQ(live[10].pointer, glm::vec2(160, 199 - 50));
    EXPECT_TRUE(live[10].buttons[0][1]) << "a touch presses the primary button";
    EXPECT_TRUE(live[12].buttons[0][2]);

    std::vector<Snapshot> replayed;
    Restart();
    {
        InputSystem system({.replayFile = record, .recordFile = {}});
        // Runs exactly as many frames as were recorded; the replay must be finished by then,
        // although the last frame carried no input.
        for (size_t frame = 0; frame < live.size(); ++frame) {
            // The player's own input is ignored while a replay runs.
            Key(SDL_KEYDOWN, SDLK_q);
            Time::BeginFrame();
            system.OnFrameStart();
            replayed.push_back(Snapshot::Take());
        }
        EXPECT_TRUE(system.replayFinished());
    }
    ASSERT_EQ(replayed.size(), live.size());
    for (size_t frame = 0; frame < live.size(); ++frame) {
        // Messages count frames from 1, while Session and the snapshots are indexed from 0.
        EXPECT_TRUE(replayed[frame] == live[frame]) << "frame " << frame + 1;
    }
}

TEST_F(ReplayTest, MalformedReplayStopsBeforeTheFirstFrame) {
    const auto path = dir_ / "bad.txt";
    std::ofstream(path) << "1 move 3 4\n2 press\n# fine so far\n3 keydown no such key\n";
    try {
        // The constructor itself has to throw; no frame is ever started.
        InputSystem system({.replayFile = path, .recordFile = {}});
        ADD_FAILURE() << "no error";
    } catch (const ReplayError& error) {
        EXPECT_NE(std::string(error.what()).find("bad.txt:4: expected a key name"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace tv
