// Tabbyvale: parse the command line, wire the backends, run the frame loop.

#include <CLI/CLI.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/Systems.h"
#include "platform/prefs/Prefs.h"

int main(int argc, char** argv) {
    CLI::App app{"Tabbyvale, a virtual-pet game"};
    tv::EngineOptions options;
    tv::EngineOptions::AddTo(app, options);
    CLI11_PARSE(app, argc, argv);

    tv::Prefs::Open(options.dataDir.empty() ? tv::Prefs::DefaultDataDir()
                                            : std::filesystem::path(options.dataDir));
    tv::Engine engine(options);
    tv::RegisterSystems(engine);
    return engine.Run();
}
