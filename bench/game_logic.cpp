// Game-logic time of one frame on the headless game (null renderer, loopback sound) while the
// bot of --autoplay plays tour after tour, from its first room on, in 1/64 s steps. The goal is
// at most 0.2 ms a frame, that is at least 5,000 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BenchGame.h"

using namespace tabbyvale;

namespace {

constexpr int kFrames = 30000;  // nearly eight minutes of play, several tours

void BM_GameLogicFrameWhilePlaying(benchmark::State& state) {
    bench::BenchGame game({.headless = true, .autoplay = true});
    if (!game.PlayUntilInRoom()) {
        state.SkipWithError("the game did not reach its first room");
        return;
    }
    double worst = 0.0, total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.engine().RunFrame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
    }
    state.counters["frames_per_s"] = static_cast<double>(state.iterations()) / total;
    state.counters["mean_ms"] = 1000.0 * total / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = 1000.0 * worst;
    state.counters["tours"] = game.toursDone();
}
BENCHMARK(BM_GameLogicFrameWhilePlaying)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
