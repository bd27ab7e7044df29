// Tabbyvale: parse the command line, wire the backends, run the frame loop.

#include <CLI/CLI.hpp>
#include <iostream>

#include "autoplay/Autoplay.h"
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

int main(int argc, char** argv) {
    // Numbers in every text the game reads or writes use "." whatever the user's locale.
    FixCultureRuntime::FixCulture();

    CLI::App app{"Tabbyvale, a virtual-pet game"};
    tv::EngineOptions options;
    tv::EngineOptions::AddTo(app, options);
    CLI11_PARSE(app, argc, argv);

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
        // Last, so that its line ends the output.
        if (options.stats) engine.Emplace<tv::RunStats>(std::cout);
        const int status = engine.Run();
        // A bot that gave up on a step means the game stopped answering.
        return status == 0 && bot && bot->failed() ? 1 : status;
    } catch (const tv::FatalError& e) {
        std::cerr << "tabbyvale: " << e.what() << std::endl;
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "tabbyvale: " << e.what() << std::endl;
        return 2;
    }
}
