// Tabbyvale: parse the command line, wire the backends, run the frame loop.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <random>

#include "autoplay/Autoplay.h"
#include "autoplay/Chaos.h"
#include "framework/CheckConfig.h"
#include "framework/FixCultureRuntime.h"
#include "framework/GameData.h"
#include "game/RegisterGame.h"
#include "platform/app/Application.h"
#include "platform/app/RuntimePlatform.h"
#include "platform/core/FatalError.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/RunStats.h"
#include "platform/engine/Systems.h"
#include "platform/prefs/Prefs.h"

using namespace tabbyvale;

int main(int argc, char** argv) {
    // Numbers in every text the game reads or writes use "." whatever the user's locale.
    FixCultureRuntime::FixCulture();

    CLI::App app{"Tabbyvale, a virtual-pet game"};
    tv::EngineOptions options;
    tv::EngineOptions::AddTo(app, options);
    bool chaos = false;
    app.add_flag("--chaos", chaos,
                 "Play like a child at random through the pointer and keys, hand the game to the "
                 "bot now and then, and stop with exit status 1 at the first broken rule")
        ->excludes("--autoplay");
    CLI11_PARSE(app, argc, argv);
    if (chaos) {
        // A hunt is only worth its line if it can be replayed: a seed and fixed frames always.
        if (!options.seed) options.seed = std::random_device{}();
        if (options.fixedDt <= 0.0f) options.fixedDt = 1.0f / 60.0f;
    }

    if (!options.checkConfig.empty()) {
        return CheckConfigMain(options.checkConfig, std::cout, std::cerr);
    }
    if (!options.platform.empty()) {
        const auto platform = tv::ParsePlatformOption(options.platform);
        if (!platform) {
            std::cerr << "tabbyvale: unknown platform \"" << options.platform << "\"\n";
            return 2;
        }
        tv::Application::SetPlatformOverride(platform);
    }
    GameData::enableLogging = options.log;
    // The engine's notes (external calls, links, the sound device) are part of the log too:
    // a normal run prints only warnings and errors.
    tv::Log::SetQuiet(!options.log);
    RegisterGame();

    tv::Prefs::Open(options.dataDir.empty() ? tv::Prefs::DefaultDataDir()
                                            : std::filesystem::path(options.dataDir));
    try {
        tv::Engine engine(options);
        tv::RegisterSystems(engine);
        // After the input system: the bot's pointer comes on top of the frame's input.
        Autoplay* const bot =
            options.autoplay
                ? &engine.Emplace<Autoplay>(engine, Autoplay::Settings{options.tours}, std::cout)
                : nullptr;
        Chaos* hunter = nullptr;
        if (chaos) {
            char step[32];
            std::snprintf(step, sizeof step, "%.9g", static_cast<double>(options.fixedDt));
            std::string replay = std::string(" --fixed-dt ") + step;
            if (options.headless) replay += " --headless";
            if (!options.platform.empty()) replay += " --platform " + options.platform;
            if (!options.client.empty()) replay += " --client " + options.client;
            for (const std::string& folder : options.assets) replay += " --assets " + folder;
            if (options.width != 1280 || options.height != 720) {
                replay += " --width " + std::to_string(options.width) + " --height " +
                          std::to_string(options.height);
            }
            std::cout << "chaos: seed " << *options.seed << ", frame step " << step << " s"
                      << (options.headless ? ", headless" : ", in the window") << std::endl;
            hunter =
                &engine.Emplace<Chaos>(engine, Chaos::Settings{*options.seed, replay}, std::cout);
        }
        // Last, so that its line ends the output.
        if (options.stats) engine.Emplace<tv::RunStats>(std::cout);
        const int status = engine.Run();
        // A bot that gave up on a step means the game stopped answering.
        if (status == 0 && hunter && hunter->broken()) return 1;
        return status == 0 && bot && bot->failed() ? 1 : status;
    } catch (const tv::FatalError& e) {
        std::cerr << "tabbyvale: " << e.what() << std::endl;
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "tabbyvale: " << e.what() << std::endl;
        return 2;
    }
}
