// One SetString of a 10 KB value, including the atomic replace (temporary file, fsync, rename,
// folder fsync), against a store that already holds a few small keys.
#include "platform/prefs/Prefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_PrefsSetString10KB(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tv-bench-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path dir = pattern;
    tv::Prefs::Open(dir);
    tv::Prefs::SetString("Music", "0.5");
    tv::Prefs::SetString("Sfx", "1");

    std::string value(10 * 1024, 'x');
    std::size_t n = 0;
    for (auto _ : state) {
        // A different value each time so that no write is skipped as unchanged.
        value[n++ % value.size()] ^= 1;
        tv::Prefs::SetString("Save", value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(value.size()));
    tv::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetString10KB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
