// One progress save as the game makes it after every action: the typed fields copied into the
// globals, the globals written as configuration text, and the preferences file replaced
// atomically (temporary file, fsync, rename, folder fsync). The data folder is a fresh one in the
// system's temporary folder, so the figure depends on that file system.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "framework/GameData.h"
#include "framework/UserData.h"
#include "platform/prefs/Prefs.h"

using namespace tabbyvale;

namespace {

void BM_ProgressSave(benchmark::State& state) {
    bench::BenchGame game({.headless = true});
    if (!game.FramesUntil(&bench::BenchGame::MenuShown, 60 * 20)) {
        state.SkipWithError("the menu never showed");
        return;
    }
    for (auto _ : state) {
        // A different value each time, as after a real action.
        ++GameData::AmountOfCookies;
        UserData::Save();
    }
    state.counters["stored_bytes"] =
        static_cast<double>(tv::Prefs::GetString(UserData::kSaveKey).size());
}
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
