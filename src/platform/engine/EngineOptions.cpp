/*
 * Binds each command-line option to a field of an EngineOptions struct. CLI11 keeps references to
 * the fields and writes to them while it parses, so the struct must outlive the parse, and a field
 * whose option is not given keeps its default. Range checks attached here make the parse itself
 * fail on bad values.
 */
#include "platform/engine/EngineOptions.h"

#include <CLI/CLI.hpp>

namespace tv {

void EngineOptions::AddTo(CLI::App& app, EngineOptions& o) {
    app.add_flag("--headless", o.headless, "No window, null renderer; the same game code runs");
    // The default of -1, meaning no limit, cannot be typed; leaving the option out is how to ask
    // for it. The same goes for --seconds.
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Stop after S simulated seconds")
        ->check(CLI::NonNegativeNumber);
    // Zero is refused here, because in the struct it means that no fixed step was asked for.
    app.add_option("--fixed-dt", o.fixedDt, "Advance time by exactly DT seconds per frame")
        ->check(CLI::PositiveNumber);
    // The field is an optional, so a given seed of 0 differs from no seed, and Startup seeds the
    // generator only when one is present.
    app.add_option("--seed", o.seed, "Seed of the game's random generator");
    app.add_option("--data-dir", o.dataDir, "Where the progress is stored");
    app.add_flag("--log", o.log, "Turn the game's own log on");
    app.add_flag("--dump-scene", o.dumpScene,
                 "Print the live scene hierarchy as JSON after the last frame");
    app.add_option("--assets", o.assets, "An extra asset folder, searched first")
        ->check(CLI::ExistingDirectory);
    app.add_option("--width", o.width, "Window width in pixels")->check(CLI::PositiveNumber);
    app.add_option("--height", o.height, "Window height in pixels")->check(CLI::PositiveNumber);
    app.add_flag("--fullscreen", o.fullScreen, "Full screen at the given size");
    app.add_option("--screenshot", o.screenshot, "FRAME:PATH, write that frame as a PNG");
    // Checked when it is read, so that every bad replay is reported the same way.
    app.add_option("--replay", o.replayFile, "Play the input recorded in FILE");
    app.add_option("--record", o.recordFile, "Write the player's input to FILE");
    app.add_option("--audio-out", o.audioOut, "Write the sound mix to FILE.wav");
    app.add_option("--platform", o.platform,
                   "Behave as this platform: desktop, android, iphone, webgl");
    app.add_option("--client", o.client, "The client the build serves: None, PemkoGames, Zuvo");
    app.add_option("--check-config", o.checkConfig,
                   "Print the tree of a configuration text as JSON and exit (2 on a format error)");
    // Kept in a variable so that --tours can name it as a requirement; --tours without --autoplay
    // is a parse error.
    CLI::Option* const autoplay =
        app.add_flag("--autoplay", o.autoplay,
                     "Let the game play itself: every room's wish, the photo, then the next cat");
    app.add_option("--tours", o.tours, "With --autoplay, stop after N tours (0: play on)")
        ->check(CLI::NonNegativeNumber)
        ->needs(autoplay);
    app.add_flag("--stats", o.stats,
                 "At the end print frames, simulated and wall seconds, frame times, peak memory, "
                 "live sound sources and scene objects");
}

}  // namespace tv
