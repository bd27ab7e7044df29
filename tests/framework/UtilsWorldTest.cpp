/*
 * Exercises the helpers of Utils and Debug that depend on the running engine: ray casts,
 * trajectory lines, a skippable wait, materials, the pointer, random draws and the system report.
 * A fixture sets up a fresh game with a floor collider and a fixed frame of 0.1 s, so results can
 * be worked out by hand. Tests that involve time advance it themselves by stepping the world, and
 * input is applied to the shared input state before the step that should see it. Screen size, time
 * step, graphics data and debug lines are shared by the whole process, so tests put values back or
 * clear them when they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/Utils.h"
#include "platform/app/MachineInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

// Owns the timed routines of the test.
class SkippableWaiter : public tv::Behaviour {
    TV_CLASS(SkippableWaiter, tv::Behaviour)
};

}  // namespace

TV_REGISTER_CLASS(SkippableWaiter) {}

namespace {

using tv::Vector3;

// A flat floor: a 10 x 1 x 10 box whose top face is at y = 0, on the "Default" layer.
class UtilsWorld : public testing::Test {
protected:
    // The fixed step comes before the clock reset, and from then on a stepped frame is 0.1 s of
    // game time whatever the real speed of the machine. Input edges and debug lines outlive a
    // test, so both are cleared here as well.
    void SetUp() override {
        FreshGame();
        tv::Time::SetFixedStep(0.1f);
        tv::Time::Reset();
        tv::Input::state().BeginFrame();
        Debug::ClearLines();
        floor = tv::GameObject::Create("Floor");
        // The centre at -0.5 plus half the height puts the top face at 0. In x and z the box
        // reaches from -5 to 5.
        floor->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<tv::BoxCollider>()->size = Vector3(10.0f, 1.0f, 10.0f);
    }
    void TearDown() override {
        FreshGame();
        tv::Time::SetFixedStep(0.0f);
        Debug::ClearLines();
    }

    tv::GameObject* floor = nullptr;
};

TEST_F(UtilsWorld, RaysBelowAPoint) {
    // A point lying on the floor still finds it: the ray starts a little above.
    EXPECT_EQ(Utils::GetParentBelow(Vector3(1.0f, 0.0f, 1.0f)), floor->transform());
    // Beyond the edge of the floor at x = 5, so the ray meets nothing.
    EXPECT_EQ(Utils::GetParentBelow(Vector3(20.0f, 5.0f, 0.0f)), nullptr);
    // Above the floor but out of reach: the top face is 101 below the point.
    EXPECT_EQ(Utils::GetParentBelow(Vector3(0.0f, 101.0f, 0.0f)), nullptr);

    const Vector3 high(2.0f, 50.0f, 3.0f);
    EXPECT_EQ(Utils::GetPositionBelow(high), Vector3(2.0f, 0.0f, 3.0f));
    // The hit is left in a shared static, so it has to be read before another cast can replace it.
    EXPECT_EQ(Utils::rayCastHit.collider, floor->GetComponent<tv::BoxCollider>());
    // Too short, or the floor's layer left out: the point itself.
    EXPECT_EQ(Utils::GetPositionBelow(high, 10.0f), high);
    // The mask has one bit per layer: bit 5 leaves the floor out, while bit 0 in the next call is
    // the "Default" layer and finds it.
    EXPECT_EQ(Utils::GetPositionBelow(high, 100.0f, 1u << 5), high);
    EXPECT_EQ(Utils::GetPositionBelow(high, 100.0f, 1u), Vector3(2.0f, 0.0f, 3.0f));
}

TEST_F(UtilsWorld, TrajectoryDrawsSegmentsUntilTheFirstHit) {
    const Vector3 start(0.0f, 10.0f, 0.0f);
    const Vector3 velocity(1.0f, 0.0f, 0.0f);
    // Position is start + velocity * t + gravity * t² / 2. At t = 2 the last factor is 4 / 2 = 2,
    // hence gravity * 2.
    EXPECT_EQ(Utils::PlotTrajectoryAtTime(start, velocity, 2.0f),
              start + Vector3(2.0f, 0.0f, 0.0f) + tv::Physics::gravity * 2.0f);

    // Falling from 10 m, the point at 1.5 s is below the floor: segments up to 1.4 s.
    Utils::PlotTrajectory(start, velocity, 0.1f, 3.0f);
    // A copy, since the frame stepped below empties the list. Steps of 0.1 s up to 1.4 s make 14
    // segments; the one that would cross the floor is not drawn.
    const std::vector<Debug::Line> lines = Debug::Lines();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines.front().start, start);
    EXPECT_EQ(lines.front().color, tv::Color::red);
    EXPECT_TRUE(lines.front().depthTest);
    // The path has no gaps: a segment starts exactly where the one before it ended.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].start, lines[i - 1].end);
    EXPECT_GT(lines.back().end.y, 0.0f);

    // Lines last for the frame that drew them.
    tv::World::Get().StepFrame();
    EXPECT_TRUE(Debug::Lines().empty());

    // Another mask sees no floor: every step up to maxTime.
    Utils::PlotTrajectory(start, velocity, 0.5f, 2.0f, tv::Color::blue, 1u << 5);
    // 2.0 s in steps of 0.5 s gives four segments, the end time included.
    EXPECT_EQ(Debug::Lines().size(), 4u);
}

TEST_F(UtilsWorld, TrajectoryWithoutAUsableStepDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A zero or negative step would not get any nearer to maxTime, a step of 2 overshoots a
    // maxTime of 1 at once, and NaN makes every ordered comparison false. All five must return
    // without drawing and without looping forever.
    for (const auto& [step, maxTime] : std::vector<std::pair<float, float>>{
             {0.0f, 1.0f}, {-0.1f, 1.0f}, {2.0f, 1.0f}, {nan, 1.0f}, {0.1f, nan}}) {
        Utils::PlotTrajectory(Vector3(0.0f, 10.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), step, maxTime);
        EXPECT_TRUE(Debug::Lines().empty()) << step << " " << maxTime;
    }
}

TEST_F(UtilsWorld, DebugLinesAndRays) {
    Debug::DrawRay(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f));
    Debug::DrawLine(Vector3(0.0f), Vector3(1.0f), tv::Color::green, 0.25f, false);
    std::vector<Debug::Line> lines = Debug::Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The second argument of DrawRay is an offset, not an end point: (1, 0, 0) + (0, 2, 0) = (1,
    // 2, 0).
    EXPECT_EQ(lines[0].end, Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(lines[0].color, tv::Color::white);
    EXPECT_FALSE(lines[1].depthTest);
    // The one with a duration stays for it: 0.25 s at 0.1 s a frame.
    tv::World::Get().StepFrame();
    tv::World::Get().StepFrame();
    // After two frames 0.2 s have passed, so the line of 0.25 s is still there, while the ray
    // without a duration is gone. The third frame reaches 0.3 s and ends the line too.
    EXPECT_EQ(Debug::Lines().size(), 1u);
    tv::World::Get().StepFrame();
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(UtilsWorld, SkippableWaitEndsAtItsTimeOrWhenSpaceIsReleased) {
    tv::Behaviour* const owner = tv::GameObject::Create("Owner")->AddComponent<SkippableWaiter>();
    // 0.35 lies halfway between two frame times, so rounding in the repeated sum of 0.1 cannot
    // move the end to another frame.
    const tv::RoutineHandle timed = owner->StartCoroutine(Utils::WaitForSecondsSkippable(0.35f));
    // Game time 0.1, 0.2, 0.3: still waiting; 0.4: over.
    for (int frame = 0; frame < 3; ++frame) {
        tv::World::Get().StepFrame();
        EXPECT_FALSE(timed.done()) << frame;
    }
    tv::World::Get().StepFrame();
    EXPECT_TRUE(timed.done());

    // Ten seconds is far more than the two frames run below, so an end within them can come only
    // from the key.
    const tv::RoutineHandle skipped = owner->StartCoroutine(Utils::WaitForSecondsSkippable(10.0f));
    // Held space does not count; its release does.
    tv::Input::state().BeginFrame();
    tv::Input::state().Apply(tv::InputEvent::KeyDown(tv::KeyCode::Space));
    tv::World::Get().StepFrame();
    EXPECT_FALSE(skipped.done());
    // A new input frame separates the release from the press; the key is still held when it
    // begins.
    tv::Input::state().BeginFrame();
    tv::Input::state().Apply(tv::InputEvent::KeyUp(tv::KeyCode::Space));
    tv::World::Get().StepFrame();
    EXPECT_TRUE(skipped.done());
    tv::Input::state().BeginFrame();
}

TEST_F(UtilsWorld, MaterialModesAndFindingMaterials) {
    // What a blend mode must leave on the material: three numeric properties, three shader
    // keywords and the render queue, where -1 means that the exact queue is not compared.
    struct Case {
        Utils::MaterialBlendModes mode;
        float src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    };
    const Case cases[] = {
        {Utils::MaterialBlendModes::Cutout, 1, 0, 1, true, false, false, 2450},
        {Utils::MaterialBlendModes::Fade, 5, 10, 0, false, true, false, 3000},
        {Utils::MaterialBlendModes::Transparent, 1, 10, 0, false, false, true, 3000},
        // Back to opaque clears the keywords and the queue the others set.
        {Utils::MaterialBlendModes::Opaque, 1, 0, 1, false, false, false, -1},
    };
    tv::Material* const material = tv::Object::Own<tv::Material>(nullptr);
    material->SetName("Fur");
    // The same material goes through all the modes in order, so a setting that one mode fails to
    // undo shows up in the next. Opaque comes last, right after a mode that sets a keyword and
    // queue 3000.
    for (const Case& c : cases) {
        Utils::SetMaterialMode(material, c.mode);
        EXPECT_EQ(material->GetFloat("_Mode"), static_cast<float>(c.mode));
        EXPECT_EQ(material->GetFloat("_SrcBlend"), c.src);
        EXPECT_EQ(material->GetFloat("_DstBlend"), c.dst);
        EXPECT_EQ(material->GetFloat("_ZWrite"), c.zWrite);
        EXPECT_EQ(material->IsKeywordEnabled("_ALPHATEST_ON"), c.alphaTest);
        EXPECT_EQ(material->IsKeywordEnabled("_ALPHABLEND_ON"), c.alphaBlend);
        EXPECT_EQ(material->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
        if (c.queue >= 0) {
            EXPECT_EQ(material->renderQueue(), c.queue);
        }
    }
    // Stands in for the comparison skipped for Opaque: whatever its queue is, it must not be the
    // 3000 left by Transparent.
    EXPECT_NE(material->renderQueue(), 3000);
    // A null material must be accepted; the test passes here by not crashing.
    Utils::SetMaterialMode(nullptr, Utils::MaterialBlendModes::Fade);

    // Cat (renderer: Eyes) / Body (renderer: Fur), and an inactive child with another Fur.
    tv::GameObject* const cat = tv::GameObject::Create("Cat");
    tv::GameObject* const body = tv::GameObject::Create("Body");
    tv::GameObject* const hidden = tv::GameObject::Create("Hidden");
    body->transform()->SetParent(cat->transform(), false);
    hidden->transform()->SetParent(cat->transform(), false);
    tv::Material* const eyes = tv::Object::Own<tv::Material>(nullptr);
    eyes->SetName("Eyes");
    tv::Material* const otherFur = tv::Object::Own<tv::Material>(nullptr);
    otherFur->SetName("Fur");
    cat->AddComponent<tv::MeshRenderer>()->materials = {eyes};
    // Fur sits in the second slot, so the search has to look past a renderer's first material.
    body->AddComponent<tv::MeshRenderer>()->materials = {eyes, material};
    hidden->AddComponent<tv::MeshRenderer>()->materials = {otherFur};
    hidden->SetActive(false);
    // Two materials are called "Fur", and the one on the active child must be returned.
    EXPECT_EQ(Utils::FindMaterialInChildren(cat, "Fur"), material);
    EXPECT_EQ(Utils::FindMaterialInChildren(cat, "Eyes"), eyes);
    // An inactive object is passed over even when the search starts from it.
    EXPECT_EQ(Utils::FindMaterialInChildren(hidden, "Fur"), nullptr);
    EXPECT_EQ(Utils::FindMaterialInChildren(cat, "Whiskers"), nullptr);
    EXPECT_EQ(Utils::FindMaterialInChildren(nullptr, "Fur"), nullptr);
}

TEST_F(UtilsWorld, PointerRelativeToTheScreenCentre) {
    tv::Screen::SetHeadlessSize(800, 400);
    tv::Input::state().BeginFrame();
    tv::Input::state().Apply(tv::InputEvent::Move(200.0f, 300.0f));
    // Position divided by size, less one half: 200 / 800 - 0.5 = -0.25 and 300 / 400 - 0.5 = 0.25.
    // The range is therefore -0.5 to 0.5, with zero at the centre.
    EXPECT_EQ(Utils::GetNormalizedMousePosition(), Vector3(-0.25f, 0.25f, 0.0f));
    tv::Input::state().Apply(tv::InputEvent::Move(400.0f, 200.0f));
    EXPECT_EQ(Utils::GetNormalizedMousePosition(), Vector3(0.0f));
    tv::Screen::SetHeadlessSize(1280, 720);
}

TEST_F(UtilsWorld, RandomPercentageIsAWholePercent) {
    // A fixed seed makes the 5000 draws the same in every run, so the checks for both ends below
    // cannot fail by chance.
    tv::Random::InitState(7);
    bool sawZero = false, sawHundred = false;
    for (int draw = 0; draw < 5000; ++draw) {
        const float value = Utils::RandomPercentage();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float percent = value * 100.0f;
        // The value is a percent divided by 100, which a float holds only approximately, so a
        // small distance from the whole number is allowed.
        ASSERT_NEAR(percent, std::round(percent), 1e-3f);
        sawZero |= value == 0.0f;
        sawHundred |= std::round(percent) == 100.0f;
    }
    // Both ends belong to the range: 101 possible values, 0 to 100, not 100.
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawHundred);
}

TEST_F(UtilsWorld, SystemReportAndIndex) {
    tv::GraphicsDeviceInfo graphics;
    graphics.deviceVendor = "Mesa";
    graphics.memorySizeMB = 512;
    graphics.shaderLevel = 45;
    graphics.multiThreaded = true;
    tv::MachineInfo::SetGraphics(graphics);
    // Taken before the vendor changes. Nothing else differs between the two readings, so the extra
    // point must come from the vendor.
    const int plain = Utils::GetSystemIndex();
    graphics.deviceVendor = "NVIDIA Corporation";
    tv::MachineInfo::SetGraphics(graphics);
    EXPECT_EQ(Utils::GetSystemIndex(), plain + 1);
    // A lower bound, not an exact sum: 512 of memory and 45 of shader level make 557, plus the
    // processor count of the machine running the test.
    EXPECT_GE(plain, 512 + 45 + tv::MachineInfo::processorCount());

    GameData::enableLogging = true;
    // Has to exist before the report is written in order to collect it; the whole report is
    // expected as a single entry.
    const tv::LogCapture log;
    Utils::ShowSystemInfo();
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string report = log.Lines().front().text;
    std::size_t at = 0;
    for (const char* expected :
         {"DEVICE INFO\n", "Device Model: ", "Memory: ", "GRAPHICS CARD INFO\n",
          "Graphics Device Vendor: NVIDIA Corporation\n", "Graphics Device Memory: 512\n",
          "Graphics Device MultiThreaded: True\n", "Graphics Device Shader Level: 45\n",
          "PROCESSOR INFO\n", "Processor Count: ", "MISC INFO\n", "Accelerometer Support: False\n",
          "Audio Support: True\n", "Vibration Support: False\n"}) {
        // The search goes on from the previous match, so the loop checks the order of the headings
        // and fields as well as their presence.
        const std::size_t found = report.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << " in order in\n" << report;
        at = found;
    }
    // Graphics data is shared by the process, so the made-up card is replaced by an empty
    // description.
    tv::MachineInfo::SetGraphics(tv::GraphicsDeviceInfo{});
}

}  // namespace
