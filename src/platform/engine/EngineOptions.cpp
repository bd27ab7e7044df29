#include "platform/engine/EngineOptions.h"

#include <CLI/CLI.hpp>

namespace tv {

void EngineOptions::AddTo(CLI::App& app, EngineOptions& o) {
    app.add_flag("--headless", o.headless, "No window, null renderer; the same game code runs");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Stop after S simulated seconds")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--fixed-dt", o.fixedDt, "Advance time by exactly DT seconds per frame")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", o.seed, "Seed of the game's random generator");
    app.add_option("--data-dir", o.dataDir, "Where the progress is stored");
    app.add_flag("--log", o.log, "Turn the game's own log on");
    app.add_flag("--dump-scene", o.dumpScene,
                 "Print the live scene hierarchy as JSON after the last frame");
    app.add_option("--assets", o.assets, "An extra asset folder, searched first")
        ->check(CLI::ExistingDirectory);
}

}  // namespace tv
