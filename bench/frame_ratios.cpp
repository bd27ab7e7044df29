// The game's menu frame and kitchen frame in its 1280x720 window (OpenGL; under Xvfb, Mesa's
// llvmpipe), each as a ratio to the frame of an empty SDL2/GL loop (clear and swap) in a window
// of the same size, measured in the same run before and after the game (the machine is shared:
// only the ratio holds). Goals: the kitchen at most 4x the empty loop, the menu at most 3x.
// Frames drawn the old way (the render system's switch off) are interleaved and reported beside.
// Run under xvfb-run without a display.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "framework/GameData.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

using namespace tabbyvale;

namespace {

constexpr int kEmptyFrames = 300;
constexpr int kGameFrames = 240;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Milliseconds per frame of clearing and swapping an empty 1280x720 window.
double EmptyLoopMs() {
    tv::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    tv::Window window(options);
    tv::GraphicsDevice::UseOpenGL(window);
    tv::RenderBackend& backend = tv::GraphicsDevice::Backend();
    const auto start = Clock::now();
    for (int i = 0; i < kEmptyFrames; ++i) {
        backend.SetRenderTarget(nullptr);
        backend.Clear(true, true, tv::Color::black);
        window.SwapBuffers();
    }
    const double ms = Seconds(start) * 1000.0 / kEmptyFrames;
    tv::GraphicsDevice::UseNull();
    return ms;
}

// Milliseconds per game frame while `inside` holds, over up to kGameFrames such frames; every
// other frame is drawn with the render system's culling, ordering and leaner shaders switched
// off (`switchedOffMs`), so that what they save is measured under the same load.
template <class Inside>
double GameFrameMs(bench::BenchGame& game, Inside inside, int& counted, double& switchedOffMs) {
    double total = 0.0, totalOff = 0.0;
    int countedOff = 0;
    counted = 0;
    for (int i = 0; i < kGameFrames * 8 && counted < kGameFrames; ++i) {
        const bool measured = inside();
        const bool off = measured && (counted + countedOff) % 2 == 1;
        tv::RenderSystem::SetCullingAndOrdering(!off);
        const auto start = Clock::now();
        game.engine().RunFrame();
        if (off) {
            totalOff += Seconds(start);
            ++countedOff;
        } else if (measured) {
            total += Seconds(start);
            ++counted;
        }
    }
    tv::RenderSystem::SetCullingAndOrdering(true);
    switchedOffMs = countedOff > 0 ? totalOff * 1000.0 / countedOff : 0.0;
    return counted > 0 ? total * 1000.0 / counted : 0.0;
}

void Report(benchmark::State& state, double gameMs, double offMs, double emptyBefore,
            double emptyAfter, int frames) {
    const double empty = (emptyBefore + emptyAfter) / 2.0;
    state.counters["game_ms"] = gameMs;
    state.counters["empty_loop_ms"] = empty;
    state.counters["ratio"] = gameMs / empty;
    state.counters["switched_off_ms"] = offMs;
    state.counters["switched_off_ratio"] = offMs / empty;
    state.counters["frames"] = frames;
}

void BM_MenuFrameOverEmptyLoop(benchmark::State& state) {
    for (auto _ : state) {
        const double before = EmptyLoopMs();
        double gameMs = 0.0, offMs = 0.0;
        int frames = 0;
        {
            bench::BenchGame game({.headless = false, .fixedDt = 1.0f / 64.0f});
            if (!game.FramesUntil(&bench::BenchGame::MenuShown, 60 * 60)) {
                state.SkipWithError("the menu never showed");
                return;
            }
            // Once the fade into the menu is over.
            gameMs = GameFrameMs(
                game,
                [] {
                    return bench::BenchGame::MenuShown() &&
                           !tv::GameObject::Find("Interface/Camera/FadePanel/Fade(Clone)");
                },
                frames, offMs);
        }
        Report(state, gameMs, offMs, before, EmptyLoopMs(), frames);
    }
}
BENCHMARK(BM_MenuFrameOverEmptyLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_KitchenFrameOverEmptyLoop(benchmark::State& state) {
    for (auto _ : state) {
        const double before = EmptyLoopMs();
        double gameMs = 0.0, offMs = 0.0;
        int frames = 0;
        {
            // The bot brings a cat into the kitchen and plays there; only kitchen frames count, and
            // only once the fade into the room is over (a frame of the kitchen itself).
            bench::BenchGame game({.headless = false, .fixedDt = 1.0f / 64.0f, .autoplay = true});
            if (!game.PlayUntilInRoom()) {
                state.SkipWithError("the game did not reach its first room");
                return;
            }
            gameMs = GameFrameMs(
                game,
                [] {
                    return bench::BenchGame::InRoom() && GameData::currentRoom == Room::Kitchen &&
                           !tv::GameObject::Find("Interface/Camera/FadePanel/Fade(Clone)");
                },
                frames, offMs);
        }
        Report(state, gameMs, offMs, before, EmptyLoopMs(), frames);
    }
}
BENCHMARK(BM_KitchenFrameOverEmptyLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
