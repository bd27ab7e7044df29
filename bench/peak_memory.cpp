// Peak resident memory of the game program (the real binary, a child process) through one tour
// played by its bot (--autoplay --tours 1): the menu, a cat, every room, the photo. Once in its
// window (OpenGL; under Xvfb, Mesa's llvmpipe, whose memory counts too) and once headless.
// BM_PeakMemoryWindowOverEmptyWindow runs both in the same run and gives their ratio; the goal
// is at most 1.5x and under 120 MB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Window.h"

extern char** environ;

namespace {

// A cap in case the bot stalls; one tour takes far fewer frames.
constexpr int kFrameCap = 30000;

// Runs the game through one tour played by its bot; the child's peak resident set in kB, or
// -1 when it did not run to its end.
long PeakResidentKb(bool headless, const std::filesystem::path& folder) {
    std::vector<std::string> args = {TV_BUILD_DIR "/tabbyvale",
                                     "--autoplay",
                                     "--tours",
                                     "1",
                                     "--frames",
                                     std::to_string(kFrameCap),
                                     "--fixed-dt",
                                     "0.015625",
                                     "--data-dir",
                                     (folder / "data").string()};
    if (headless) args.push_back("--headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The bot's commentary would drown the report.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void PeakMemory(benchmark::State& state, bool headless) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tv-bench-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    long peak = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = PeakResidentKb(headless, folder);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove_all(folder);
    if (peak < 0) {
        state.SkipWithError("the game did not run to its end (is there a display? use xvfb-run)");
        return;
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

// The same for a process that only opens the window and clears and swaps it (forked from this
// small one): what SDL2, the GL driver and the display take before the game holds anything.
long EmptyWindowPeakKb() {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        {
            tv::Window window(tv::WindowOptions{});
            tv::GraphicsDevice::UseOpenGL(window);
            tv::RenderBackend& backend = tv::GraphicsDevice::Backend();
            for (int i = 0; i < 300; ++i) {
                backend.SetRenderTarget(nullptr);
                backend.Clear(true, true, tv::Color::black);
                window.SwapBuffers();
            }
            tv::GraphicsDevice::UseNull();
        }
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void BM_PeakMemoryEmptyWindow(benchmark::State& state) {
    long peak = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = EmptyWindowPeakKb();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (peak < 0) {
        state.SkipWithError("the empty window did not open (is there a display? use xvfb-run)");
        return;
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_PeakMemoryEmptyWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PeakMemoryWindowOverEmptyWindow(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tv-bench-memory-ratio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    long empty = -1, game = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        empty = EmptyWindowPeakKb();
        game = PeakResidentKb(false, folder);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove_all(folder);
    if (empty <= 0 || game < 0) {
        state.SkipWithError(
            "the window did not open or the game did not run to its end (use xvfb-run)");
        return;
    }
    state.counters["game_MB"] = static_cast<double>(game) / 1024.0;
    state.counters["empty_window_MB"] = static_cast<double>(empty) / 1024.0;
    state.counters["ratio"] = static_cast<double>(game) / static_cast<double>(empty);
}
BENCHMARK(BM_PeakMemoryWindowOverEmptyWindow)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PeakMemoryWindowed(benchmark::State& state) {
    PeakMemory(state, false);
}
void BM_PeakMemoryHeadless(benchmark::State& state) {
    PeakMemory(state, true);
}
BENCHMARK(BM_PeakMemoryWindowed)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryHeadless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
