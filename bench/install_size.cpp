// The size of the installed game: `cmake --install` of this build into a temporary prefix (the
// binary stripped there), counted file by file, with the binary and the music apart. The goal
// is under 20 MB.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

double MegaBytes(uintmax_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

uintmax_t SizeOf(const fs::path& root) {
    uintmax_t total = 0;
    std::error_code ec;
    if (fs::is_regular_file(root, ec)) return fs::file_size(root, ec);
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
        if (entry.is_regular_file(ec)) total += entry.file_size(ec);
    return total;
}

void BM_InstallSize(benchmark::State& state) {
    const fs::path prefix =
        fs::temp_directory_path() / ("tv-bench-install-" + std::to_string(::getpid()));
    uintmax_t total = 0, binary = 0, music = 0;
    for (auto _ : state) {
        fs::remove_all(prefix);
        const std::string command =
            "cmake --install \"" TV_BUILD_DIR "\" --prefix \"" + prefix.string() + "\" > /dev/null";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("cmake --install failed");
            return;
        }
        total = SizeOf(prefix);
        binary = SizeOf(prefix / "bin/tabbyvale");
        music = SizeOf(prefix / "share/tabbyvale/generated-assets/BundleAssets/Shared/Audio/Music");
    }
    fs::remove_all(prefix);
    state.counters["install_MB"] = MegaBytes(total);
    state.counters["binary_MB"] = MegaBytes(binary);
    state.counters["music_MB"] = MegaBytes(music);
}
BENCHMARK(BM_InstallSize)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
