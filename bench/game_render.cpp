// Frames per second of the game itself in its 1280x720 window (OpenGL; under Xvfb, Mesa's
// llvmpipe) while the bot of --autoplay plays, from its first room on, next to an empty SDL2/GL
// loop (clear and swap) in a window of the same size on the same display, and their ratio.
// Run under xvfb-run without a display.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Window.h"

using namespace tabbyvale;

namespace {

constexpr int kEmptyFrames = 600;
constexpr int kGameFrames = 1200;

double EmptyLoopFramesPerSecond() {
    tv::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    tv::Window window(options);
    tv::GraphicsDevice::UseOpenGL(window);
    tv::RenderBackend& backend = tv::GraphicsDevice::Backend();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kEmptyFrames; ++i) {
        backend.SetRenderTarget(nullptr);
        backend.Clear(true, true, tv::Color::black);
        window.SwapBuffers();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tv::GraphicsDevice::UseNull();
    return kEmptyFrames / seconds;
}

void BM_GameWindowVersusEmptyLoop(benchmark::State& state) {
    const double empty = EmptyLoopFramesPerSecond();
    bench::BenchGame game({.headless = false, .autoplay = true});
    if (!game.PlayUntilInRoom()) {
        state.SkipWithError("the game did not reach its first room");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.engine().RunFrame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double fps = static_cast<double>(state.iterations()) / total;
    state.counters["game_fps"] = fps;
    state.counters["empty_fps"] = empty;
    state.counters["game_over_empty"] = fps / empty;
}
BENCHMARK(BM_GameWindowVersusEmptyLoop)
    ->Iterations(kGameFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
