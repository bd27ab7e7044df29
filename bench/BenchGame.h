#pragma once
// The whole game inside a benchmark's process, wired as main.cpp wires it (the bot of
// --autoplay included when asked), on a fresh data folder.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "autoplay/Autoplay.h"
#include "cat/CatScript.h"
#include "framework/GameData.h"
#include "framework/GameState.h"
#include "framework/Scripts.h"
#include "game/RegisterGame.h"
#include "interface/InterfaceScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/Systems.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"

using namespace tabbyvale;

namespace bench {

class BenchGame {
public:
    struct Setup {
        bool headless = true;
        float fixedDt = 1.0f / 64.0f;  // 0: real frame times
        bool autoplay = false;         // the game's bot plays tour after tour through the pointer
    };

    explicit BenchGame(const Setup& setup) {
        ::setenv("TV_NO_BROWSER", "1", 1);
        tv::Log::SetQuiet(true);
        data_ = std::filesystem::temp_directory_path() / ("tv-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        tv::Prefs::Open(data_);
        tv::EngineOptions options;
        options.headless = setup.headless;
        options.fixedDt = setup.fixedDt;
        options.seed = 11u;
        RegisterGame();
        engine_ = std::make_unique<tv::Engine>(options);
        tv::RegisterSystems(*engine_);
        if (setup.autoplay)
            bot_ = &engine_->Emplace<Autoplay>(*engine_, Autoplay::Settings{}, quiet_);
        engine_->Startup();
    }

    ~BenchGame() {
        engine_->Shutdown();
        engine_.reset();
        tv::Prefs::Close();
        std::filesystem::remove_all(data_);
        // What a new process starts with, so that the next game in this process starts up again.
        tv::Time::SetTimeScale(1.0f);
        GameState::Reset();
    }

    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    tv::Engine& engine() { return *engine_; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame();
    }

    // Frames until the condition holds (checked before each frame); false after maxFrames.
    template <class F>
    bool FramesUntil(F condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine_->RunFrame();
        }
        return condition();
    }

    static bool Shown(const tv::Ref<tv::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    static bool MenuShown() {
        return tv::SceneManager::GetActiveScene().name == "Game" && Scripts::interfaceScript &&
               Shown(Scripts::interfaceScript->menuPanel);
    }

    static bool InRoom() {
        return Scripts::interfaceScript && Shown(Scripts::interfaceScript->interfacePanel) &&
               Scripts::catScript;
    }

    // Frames until the bot has brought a cat into the first room.
    bool PlayUntilInRoom() { return FramesUntil(&BenchGame::InRoom, 60 * 60); }

    int toursDone() const { return bot_ ? bot_->toursDone() : 0; }

private:
    std::filesystem::path data_;
    std::unique_ptr<tv::Engine> engine_;
    std::ostream quiet_{nullptr};  // the bot's commentary goes nowhere
    Autoplay* bot_ = nullptr;
};

}  // namespace bench
