#pragma once
// The real game on the engine for tests: a data folder of its own, the process-wide state a new
// run of the program starts with, the shipped systems plus a pointer fed from the test, and the
// way from "StartUp" into "Game". Header-only, shared by every test program that boots the game.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/GameData.h"
#include "game/RegisterGame.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/Systems.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

// Feeds queued pointer events into the input state at the start of the frame they are meant
// for, right after the input system has begun the frame, so a press is "down" in that frame
// exactly as one from the window would be.
class PointerFeed : public tv::EngineSystem {
public:
    std::string_view Name() const override { return "test pointer"; }
    void OnFrameStart() override {
        if (pending.empty()) return;
        for (const tv::InputEvent& tEvent : pending.front()) tv::Input::state().Apply(tEvent);
        pending.pop_front();
    }
    // One list of events per coming frame.
    std::deque<std::vector<tv::InputEvent>> pending;
};

// One run of the game after another on the same data folder: Launch() starts the program,
// Quit() ends it as the process would end, and the folder goes with the object.
class GameBoot {
public:
    static constexpr float FRAME = 1.0f / 64.0f;

    // Options of a run without a window.
    static tv::EngineOptions Headless(std::optional<uint32_t> aSeed, float aFrame = FRAME) {
        tv::EngineOptions tOptions;
        tOptions.headless = true;
        tOptions.fixedDt = aFrame;
        tOptions.seed = aSeed;
        return tOptions;
    }
    // Options of a run in a real window of the given size.
    static tv::EngineOptions Window(uint32_t aSeed, int aWidth, int aHeight, float aFrame = FRAME) {
        tv::EngineOptions tOptions;
        tOptions.fixedDt = aFrame;
        tOptions.seed = aSeed;
        tOptions.width = aWidth;
        tOptions.height = aHeight;
        return tOptions;
    }
    // A folder under the temp dir for this process and the running test (CTest runs the cases
    // side by side, each in its own process).
    static std::filesystem::path TempFolder(std::string_view aPrefix) {
        return std::filesystem::temp_directory_path() /
               (std::string(aPrefix) + "-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Starts from an empty data folder; nothing runs until Launch().
    GameBoot(std::filesystem::path aDataFolder, tv::EngineOptions anOptions)
        : pData(std::move(aDataFolder)), pOptions(std::move(anOptions)) {
        ::setenv("TV_NO_BROWSER", "1", 1);
        std::filesystem::remove_all(pData);
    }
    ~GameBoot() {
        Quit();
        std::filesystem::remove_all(pData);
    }
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // What the next Launch() or Build() starts the engine with.
    tv::EngineOptions& options() { return pOptions; }
    const std::filesystem::path& dataFolder() const { return pData; }
    tv::Engine& engine() { return *pEngine; }
    bool running() const { return pEngine != nullptr; }
    PointerFeed& pointer() { return *pFeed; }

    // The engine with its systems, on the opened data folder, not yet started: systems a test
    // adds now run after the shipped ones.
    void Build() {
        tv::Prefs::Open(pData);
        pOpen = true;
        ResetProcessState();
        // As the program takes --log.
        GameData::enableLogging = pOptions.log;
        RegisterGame();
        pEngine = std::make_unique<tv::Engine>(pOptions);
        tv::RegisterSystems(*pEngine);
        pFeed = &pEngine->Emplace<PointerFeed>();
    }
    // Start-up as the program runs it; an engine that fails to start (no display) is dropped
    // before the error goes on, so that Quit() has nothing to shut down.
    void Start() {
        try {
            pEngine->Startup();
        } catch (...) {
            pEngine.reset();
            pFeed = nullptr;
            throw;
        }
    }
    void Launch() {
        Build();
        Start();
    }

    // From "StartUp" into "Game" as the game goes there, after the first frame.
    void EnterGame() {
        pEngine->RunFrame();
        tv::SceneManager::LoadScene("Game");
        Frames(2);
        ASSERT_EQ(tv::SceneManager::GetActiveScene().name, "Game");
    }

    // The end of the run; the data folder stays for the next Launch().
    void Quit() {
        if (!pOpen) return;
        if (pEngine) pEngine->Shutdown();
        pEngine.reset();
        pFeed = nullptr;
        ResetProcessState();
        tv::Prefs::Close();
        pOpen = false;
    }

    // What a new process starts with.
    static void ResetProcessState() { FreshGame(); }

    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) pEngine->RunFrame();
    }
    // Frames until the condition holds; false when it still does not after the limit.
    template <class F>
    bool FramesUntil(F aCondition, float aLimitSeconds) {
        for (int i = 0; i < static_cast<int>(aLimitSeconds / pOptions.fixedDt); ++i) {
            if (aCondition()) return true;
            pEngine->RunFrame();
        }
        return aCondition();
    }
    // A press at a screen point (origin bottom left) in one frame, the release in the next.
    void ClickAtScreen(float anX, float aY) {
        pFeed->pending.push_back({tv::InputEvent::Move(anX, aY), tv::InputEvent::Press(0)});
        pFeed->pending.push_back({tv::InputEvent::Release(0)});
        Frames(2);
    }

private:
    std::filesystem::path pData;
    tv::EngineOptions pOptions;
    std::unique_ptr<tv::Engine> pEngine;
    PointerFeed* pFeed = nullptr;
    bool pOpen = false;
};
