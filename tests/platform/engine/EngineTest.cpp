/*
 * Tests the engine in two ways: inside the test process, and as the built program started through
 * a shell. The first test writes a tiny scene, runs one headless frame and compares the order
 * list, which a system and a scripted component both append to. The second looks at the exit
 * status and printed text of the real binary, once with its usual scene and once with a broken
 * one.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneManager.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> order;

// Records the phases of the frame as the systems see them.
class PhaseSystem : public EngineSystem {
public:
    std::string_view Name() const override { return "phases"; }
    void OnFrameStart() override { order.push_back("input"); }
    void OnAfterUpdate() override { order.push_back("animation"); }
    void OnAfterLateUpdate() override { order.push_back("triggers"); }
    void OnRender() override { order.push_back("render"); }
    void OnGUIBegin() override { order.push_back("gui begin"); }
    void OnGUIEnd() override { order.push_back("gui end"); }
    void OnEndOfFrame() override { order.push_back("present"); }
};

class Stepper : public Behaviour {
    TV_CLASS(Stepper, Behaviour)

public:
    void Start() override { order.push_back("Start"); }
    void Update() override { order.push_back("Update"); }
    void LateUpdate() override { order.push_back("LateUpdate"); }
    void OnGUI() override { order.push_back("OnGUI"); }
};

}  // namespace

// Needs no methods, but the scene file names the class "Stepper", and loading finds it through
// this registration.
TV_REGISTER_CLASS(Stepper) {}

namespace {

struct RunResult {
    int status;
    std::string output;
};

// Returns the exit status together with everything printed. Standard error is merged into the
// pipe, so error messages can be searched too. The output is read to its end before pclose waits
// for the program, and a program that did not exit normally gives status -1.
RunResult RunGame(const std::string& arguments) {
    const std::string command = std::string(TV_BUILD_DIR) + "/tabbyvale " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(EngineFrame, SystemsAndCallbacksRunInFrameOrder) {
    order.clear();
    const fs::path assets = fs::path(TV_BUILD_DIR) / "test-engine-assets";
    fs::remove_all(assets);
    fs::create_directories(assets / "Scenes");
    // Each temporary stream is closed at the end of its statement, so the files are complete
    // before the engine reads them. The name "Only" in the list leads to Scenes/Only.scene.json.
    std::ofstream(assets / "Scenes/SceneList.json") << R"({"scenes": ["Only"]})";
    std::ofstream(assets / "Scenes/Only.scene.json")
        << R"({"objects": [{"name": "S", "components": [{"class": "Stepper"}]}]})";

    EngineOptions options;
    options.headless = true;
    options.fixedDt = 0.02f;
    // With a single frame, each phase appears once in the list.
    options.frames = 1;
    options.assets = {assets.string()};
    {
        // The inner scope destroys the engine before the checks and before the static state is
        // reset.
        Engine engine(options);
        engine.Emplace<PhaseSystem>();
        EXPECT_TRUE(engine.headless());
        EXPECT_EQ(engine.Run(), 0);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"input", "Start", "Update", "animation",
                                               "LateUpdate", "triggers", "render", "gui begin",
                                               "OnGUI", "gui end", "present"}));
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    // The asset roots and the scene manager outlive the engine, so they are reset to keep this
    // test's scene out of later tests.
    AssetPaths::ResetRoots();
    SceneManager::Reset();
}

TEST(EngineBinary, RunsHeadlessAndRejectsBadScenes) {
    const fs::path data = fs::path(TV_BUILD_DIR) / "test-engine-data";
    const RunResult ok =
        RunGame("--headless --frames 120 --dump-scene --data-dir " + data.string());
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_NE(ok.output.find("\"path\": \"StartUp\""), std::string::npos) << ok.output;

    // No scene is named on the command line, so the program looks for StartUp in the given assets
    // and finds this broken one. The unknown class must end the run with status 2 and a message
    // that names the file, object and field.
    const fs::path bad = fs::path(TV_BUILD_DIR) / "test-engine-bad-assets";
    fs::create_directories(bad / "Scenes");
    std::ofstream(bad / "Scenes/StartUp.scene.json")
        << R"({"objects": [{"name": "Cat", "components": [{"class": "NoSuchScript"}]}]})";
    const RunResult failed =
        RunGame("--headless --frames 5 --assets " + bad.string() + " --data-dir " + data.string());
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.output.find("StartUp.scene.json: object \"Cat\", field \"components\": "
                                 "unknown component class \"NoSuchScript\""),
              std::string::npos)
        << failed.output;
}

}  // namespace
