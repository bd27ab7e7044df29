/*
 * Runs the game from start-up to exit status. Run installs the signal handlers, calls Startup,
 * repeats RunFrame until ShouldStop says so, and ends with Shutdown; tests may call the same
 * pieces themselves. Each frame alternates between hooks of the registered systems and phases of
 * the shared World, so the order of lines in RunFrame is the order game code sees. The started_
 * flag ties start-up to shutdown, and a process-wide pointer gives access to the engine built
 * last.
 */
#include "platform/engine/Engine.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "platform/app/Application.h"
#include "platform/core/FatalError.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebMainLoop.h"
#endif

namespace tv {

namespace {
// A function-local static, so the pointer is ready even if it is first asked for during static
// initialisation.
Engine*& CurrentEngine() {
    static Engine* engine = nullptr;
    return engine;
}

void ForEach(const std::vector<std::unique_ptr<EngineSystem>>& systems,
             void (EngineSystem::*hook)()) {
    for (const auto& system : systems) ((*system).*hook)();
}

// Holds the number of the signal that arrived, or 0. This type is one that a signal handler may
// write portably.
volatile std::sig_atomic_t gStopSignal = 0;

// The first SIGINT or SIGTERM ends the run after the current frame, as a quit does; a second
// one, while that is still going on, ends the process at once.
extern "C" void OnStopSignal(int signal) {
    // The signal is blocked while its handler runs, so the raised one is delivered on return, and
    // by then the default action ends the process.
    if (gStopSignal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gStopSignal = signal;
}

// Installs the handlers for one run and puts the previous ones back afterwards.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in, so a signal that ended an earlier run does not stop
        // this one.
        gStopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    CurrentEngine() = this;
}

Engine::~Engine() {
    if (started_) Shutdown();
    // If another engine was built after this one, it stays the current one.
    if (CurrentEngine() == this) CurrentEngine() = nullptr;
}

Engine* Engine::Current() {
    return CurrentEngine();
}

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    EngineSystem& added = *system;
    systems_.push_back(std::move(system));
    // A system added after start-up has missed the OnStartup round, so it gets its call here.
    if (started_) added.OnStartup();
    return added;
}

bool Engine::headless() const {
    if (options_.headless) return true;
    for (const auto& system : systems_) {
        if (system->IsRenderer()) return false;
    }
    return true;
}

void Engine::Startup() {
    // Numbers in text are culture-free.
    std::setlocale(LC_ALL, "C");
    // The call above governs C functions such as snprintf; this one sets the default for C++
    // streams created from now on.
    std::locale::global(std::locale::classic());
    // Goes backwards, so for folders A and B, B is added first and A last.
    for (auto it = options_.assets.rbegin(); it != options_.assets.rend(); ++it) {
        AssetPaths::AddRoot(*it);
    }
    Time::SetFixedStep(options_.fixedDt);
    Time::Reset();
    if (options_.seed) Random::InitState(*options_.seed);
    Resources::Install();
    // Set before the hooks run, so that if one of them or the scene load throws, Shutdown still
    // does its work. A failure above this line leaves Shutdown with nothing to do.
    started_ = true;
    framesRun_ = 0;
    ForEach(systems_, &EngineSystem::OnStartup);
    SceneManager::LoadSceneList();
    SceneManager::LoadSceneNow(0);
    const std::string scene = SceneManager::GetActiveScene().name;
    for (const auto& system : systems_) system->OnSceneLoaded(scene);
    // Platforms report the application as running (not paused) once it has started.
    World::Get().SendApplicationPause(false);
}

void Engine::RunFrame() {
    World& world = World::Get();
    Time::BeginFrame();
    ForEach(systems_, &EngineSystem::OnFrameStart);
    world.RunStart();
    world.RunUpdate();
    world.RunRoutines();
    ForEach(systems_, &EngineSystem::OnAfterUpdate);
    world.RunLateUpdate();
    ForEach(systems_, &EngineSystem::OnAfterLateUpdate);
    ForEach(systems_, &EngineSystem::OnRender);
    ForEach(systems_, &EngineSystem::OnGUIBegin);
    world.RunOnGUI();
    ForEach(systems_, &EngineSystem::OnGUIEnd);
    world.RunEndOfFrameRoutines();
    ForEach(systems_, &EngineSystem::OnEndOfFrame);
    // Destruction comes after the last hooks of the frame, so objects marked during it are still
    // there for rendering and end-of-frame work. A scene change waits until after that, and no
    // phase runs across two scenes.
    world.RunDestruction();
    if (SceneManager::HasPendingLoad()) {
        SceneManager::LoadPendingScene();
        const std::string scene = SceneManager::GetActiveScene().name;
        for (const auto& system : systems_) system->OnSceneLoaded(scene);
    }
    ++framesRun_;
}

bool Engine::ShouldStop() const {
    if (quitRequested_ || Application::QuitRequested() || gStopSignal != 0) return true;
    // The window's close button, and SDL's own quit event.
    if (const Window* window = Window::Current(); window && window->CloseRequested()) return true;
    for (const auto& system : systems_) {
        const auto* input = dynamic_cast<const InputSystem*>(system.get());
        if (input && input->quitRequested()) return true;
    }
    // Tested before each frame: with a limit of 3, frames run at counts 0, 1 and 2, and a limit of
    // 0 runs none. Negative limits are ignored.
    if (options_.frames >= 0 && framesRun_ >= options_.frames) return true;
    if (options_.seconds >= 0.0 && Time::unscaledTimeAsDouble() >= options_.seconds) return true;
    return false;
}

void Engine::Shutdown() {
    if (!started_) return;
    // Cleared first, so a second call does nothing, whether it comes from the destructor or from
    // Run's error path.
    started_ = false;
    World& world = World::Get();
    // Game objects hear of the quit while the systems are still up; the world is emptied after the
    // systems' own shutdown, and resources go last.
    world.SendApplicationQuit();
    ForEach(systems_, &EngineSystem::OnShutdown);
    world.Clear();
    Resources::UnloadAll();
}

int Engine::Run() {
    const StopSignals signals;
    try {
        Startup();
#ifdef __EMSCRIPTEN__
        // In a page the browser calls each frame; this does not return.
        web::RunFrames(*this);
#endif
        while (!ShouldStop()) RunFrame();
        if (options_.dumpScene) std::cout << SceneDump::ToJson().dump(2) << std::endl;
        Shutdown();
        return 0;
    } catch (const FatalError& e) {
        // Reported before the clean-up, whose own exceptions are dropped so that the status stays
        // 2. Exceptions of other types leave Run.
        std::cerr << "tabbyvale: " << e.what() << std::endl;
        try {
            Shutdown();
        } catch (...) {
        }
        return 2;
    }
}

}  // namespace tv
