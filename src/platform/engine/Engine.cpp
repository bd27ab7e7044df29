#include "platform/engine/Engine.h"

#include <clocale>
#include <cstdio>
#include <iostream>

#include "platform/app/Application.h"
#include "platform/core/FatalError.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebMainLoop.h"
#endif

namespace tv {

namespace {
Engine*& CurrentEngine() {
    static Engine* engine = nullptr;
    return engine;
}

void ForEach(const std::vector<std::unique_ptr<EngineSystem>>& systems,
             void (EngineSystem::*hook)()) {
    for (const auto& system : systems) ((*system).*hook)();
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    CurrentEngine() = this;
}

Engine::~Engine() {
    if (started_) Shutdown();
    if (CurrentEngine() == this) CurrentEngine() = nullptr;
}

Engine* Engine::Current() {
    return CurrentEngine();
}

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    EngineSystem& added = *system;
    systems_.push_back(std::move(system));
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
    std::locale::global(std::locale::classic());
    for (auto it = options_.assets.rbegin(); it != options_.assets.rend(); ++it) {
        AssetPaths::AddRoot(*it);
    }
    Time::SetFixedStep(options_.fixedDt);
    Time::Reset();
    if (options_.seed) Random::InitState(*options_.seed);
    Resources::Install();
    started_ = true;
    framesRun_ = 0;
    ForEach(systems_, &EngineSystem::OnStartup);
    SceneManager::LoadSceneList();
    SceneManager::LoadSceneNow(0);
    const std::string scene = SceneManager::GetActiveScene().name;
    for (const auto& system : systems_) system->OnSceneLoaded(scene);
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
    world.RunDestruction();
    if (SceneManager::HasPendingLoad()) {
        SceneManager::LoadPendingScene();
        const std::string scene = SceneManager::GetActiveScene().name;
        for (const auto& system : systems_) system->OnSceneLoaded(scene);
    }
    ++framesRun_;
}

bool Engine::ShouldStop() const {
    if (quitRequested_ || Application::QuitRequested()) return true;
    if (options_.frames >= 0 && framesRun_ >= options_.frames) return true;
    if (options_.seconds >= 0.0 && Time::unscaledTimeAsDouble() >= options_.seconds) return true;
    return false;
}

void Engine::Shutdown() {
    if (!started_) return;
    started_ = false;
    World& world = World::Get();
    world.SendApplicationQuit();
    ForEach(systems_, &EngineSystem::OnShutdown);
    world.Clear();
    Resources::UnloadAll();
}

int Engine::Run() {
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
        std::cerr << "tabbyvale: " << e.what() << std::endl;
        try {
            Shutdown();
        } catch (...) {
        }
        return 2;
    }
}

}  // namespace tv
