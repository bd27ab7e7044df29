// Time from the start of the game to the first frame that shows the menu: the "StartUp" scene,
// the loading screen with its bar and splash, and the "Game" scene. Measured in the window on
// the real clock (what a player waits, the loading screen's own pacing included), next to the
// first frame of an empty SDL2/GL window in the same run (ratio), and headless in fixed steps
// (the work alone). The goal in the window is under 0.6 s.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "platform/core/Time.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Window.h"

using namespace tabbyvale;

namespace {

// Seconds from nothing to the first shown frame of an empty 1280x720 window: SDL2, the GL
// context and one clear and swap.
double EmptyWindowFirstFrame() {
    const auto start = std::chrono::steady_clock::now();
    tv::WindowOptions options;
    tv::Window window(options);
    tv::GraphicsDevice::UseOpenGL(window);
    tv::RenderBackend& backend = tv::GraphicsDevice::Backend();
    backend.SetRenderTarget(nullptr);
    backend.Clear(true, true, tv::Color::black);
    window.SwapBuffers();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tv::GraphicsDevice::UseNull();
    return seconds;
}

void StartToMenu(benchmark::State& state, const bench::BenchGame::Setup& setup) {
    int frames = 0;
    double simulated = 0.0;
    double waited = 0.0, empty = 0.0;
    for (auto _ : state) {
        if (!setup.headless) empty += EmptyWindowFirstFrame();
        const auto start = std::chrono::steady_clock::now();
        bench::BenchGame game(setup);
        frames = 0;
        while (!bench::BenchGame::MenuShown() && frames < 60 * 60) {
            game.engine().RunFrame();
            ++frames;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        waited += seconds;
        simulated = tv::Time::unscaledTimeAsDouble();
        if (!bench::BenchGame::MenuShown()) state.SkipWithError("the menu never showed");
    }
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = simulated;
    if (!setup.headless && empty > 0.0) {
        const double n = static_cast<double>(state.iterations());
        state.counters["to_menu_s"] = waited / n;
        state.counters["empty_window_first_frame_s"] = empty / n;
        state.counters["ratio"] = waited / empty;
    }
}

void BM_StartToMenuWindowed(benchmark::State& state) {
    StartToMenu(state, {.headless = false, .fixedDt = 0.0f});
}
BENCHMARK(BM_StartToMenuWindowed)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToMenuHeadlessFixedStep(benchmark::State& state) {
    StartToMenu(state, {.headless = true, .fixedDt = 1.0f / 60.0f});
}
BENCHMARK(BM_StartToMenuHeadlessFixedStep)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
