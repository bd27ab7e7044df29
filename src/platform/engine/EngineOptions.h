#pragma once
// Every command-line option of the game in one place. To add one: a field here and one line in
// EngineOptions::AddTo (EngineOptions.cpp); the systems read the struct through Engine::options().

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tv {

struct EngineOptions {
    bool headless = false;
    int frames = -1;                  // stop after this many frames; < 0: no limit
    double seconds = -1.0;            // stop after this much simulated time; < 0: no limit
    float fixedDt = 0.0f;             // > 0: every frame lasts exactly this
    std::optional<uint32_t> seed;     // of the game's random generator
    std::string dataDir;              // where the preferences live; empty: the default
    bool log = false;                 // the game's own log
    bool dumpScene = false;           // print the live hierarchy as JSON after the last frame
    std::vector<std::string> assets;  // extra asset folders, searched first

    // Window and pictures.
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    std::string screenshot;  // "FRAME:PATH": write that frame as a PNG

    // Input scripts, sound, platform.
    std::string replayFile;   // play the input recorded in this file
    std::string recordFile;   // write what the player does to this file
    std::string audioOut;     // write the sound mix to this WAV file
    std::string platform;     // behave as this platform ("android", "iphone", ...)
    std::string client;       // the client the build serves (start-up reads it)
    std::string checkConfig;  // print the tree of a configuration text and exit

    // Playing by itself and reporting on the run.
    bool autoplay = false;  // the bot plays tour after tour through the pointer
    int tours = 0;          // with autoplay: stop after this many tours; 0: no limit
    bool stats = false;     // print one line of run figures at the end

    static void AddTo(CLI::App& app, EngineOptions& options);
};

}  // namespace tv
