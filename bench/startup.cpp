// Time from the start of the game to the first frame that shows the menu: the "StartUp" scene,
// the loading screen with its bar and splash, and the "Game" scene. Measured in the window on
// the real clock (what a player waits, the loading screen's own pacing included) and headless
// in fixed steps (the work alone: the virtual clock runs the loading screen's waits at once).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "platform/core/Time.h"

namespace {

void StartToMenu(benchmark::State& state, const bench::BenchGame::Setup& setup) {
    int frames = 0;
    double simulated = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::BenchGame game(setup);
        frames = 0;
        while (!bench::BenchGame::MenuShown() && frames < 60 * 60) {
            game.engine().RunFrame();
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        simulated = tv::Time::unscaledTimeAsDouble();
        if (!bench::BenchGame::MenuShown()) state.SkipWithError("the menu never showed");
    }
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = simulated;
}

void BM_StartToMenuWindowed(benchmark::State& state) {
    StartToMenu(state, {.headless = false, .fixedDt = 0.0f});
}
BENCHMARK(BM_StartToMenuWindowed)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToMenuHeadlessFixedStep(benchmark::State& state) {
    StartToMenu(state, {.headless = true, .fixedDt = 1.0f / 60.0f});
}
BENCHMARK(BM_StartToMenuHeadlessFixedStep)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
