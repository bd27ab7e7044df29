#pragma once
// The frame loop. Owns the systems and drives the world through the frame, in this order:
//   read input; Start; Update; timed routines and delayed calls; animation sampling;
//   LateUpdate; trigger events; render cameras; OnGUI; end-of-frame routines; present;
//   deferred destruction; a requested scene load.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/engine/EngineOptions.h"

namespace tv {

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current();

    // Systems are called in the order they were added.
    EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T, class... A>
    T& Emplace(A&&... args) {
        return static_cast<T&>(AddSystem(std::make_unique<T>(std::forward<A>(args)...)));
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

    const EngineOptions& options() const { return options_; }
    // No renderer registered, or --headless.
    bool headless() const;

    // Start-up, scene 0, frames until a limit or a quit request, shutdown. Returns the exit
    // status: 0, or 2 for bad content (reported on stderr).
    int Run();

    // The pieces of Run, for tests that drive frames one by one.
    void Startup();
    void RunFrame();
    void Shutdown();
    bool ShouldStop() const;
    void RequestQuit() { quitRequested_ = true; }

private:
    EngineOptions options_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    bool started_ = false;
    bool quitRequested_ = false;
    int framesRun_ = 0;
};

}  // namespace tv
