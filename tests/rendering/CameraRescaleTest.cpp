/*
 * Checks the component that lowers or raises the rendering resolution to hold a target frame rate.
 * The work has two halves that are tested apart: ShouldResize turns the measured rate and a
 * waiting time into a decision, and GetSize turns a decision into a width and height. A last group
 * renders through a real camera to see the reduced image reach the screen. The frame rate, screen
 * size and clock are global state, so tests set them before use and the fixture puts the first two
 * back.
 */
#include "RenderingFixture.h"

#include "framework/FPSCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "rendering/CameraRescaleScript.h"

using namespace tabbyvale;

using namespace tv;
using Resize = CameraRescaleScript::ResizeMode;

namespace {

class CameraRescale : public RenderingFixture {
protected:
    // The frame counter and headless screen size outlive a test, so they are reset here before the
    // base fixture takes down its own state.
    void TearDown() override {
        FPSCounter::now = 0;
        Screen::SetHeadlessSize(1280, 720);
        RenderingFixture::TearDown();
    }

    // The screen size has to be set before the component is added, because the script takes its
    // starting width and height from the display during set-up. The new camera replaces the one
    // held in the member.
    CameraRescaleScript* Make(int displayWidth = 1000, int displayHeight = 500) {
        Screen::SetHeadlessSize(displayWidth, displayHeight);
        GameObject* object = GameObject::Create("Main Camera");
        camera = object->AddComponent<Camera>();
        return object->AddComponent<CameraRescaleScript>();
    }

    // Runs the decision once per frame of 0.1 s at the given measured rate.
    static Resize Decide(CameraRescaleScript& script, int fps) {
        // The rate is planted before the frame begins, and the clock must advance before
        // ShouldResize, since the remaining wait is reduced by the frame's time.
        FPSCounter::now = fps;
        Time::BeginFrame();
        return script.ShouldResize();
    }

    // Spends the first wait without a decision.
    static void SkipDelay(CameraRescaleScript& script) {
        while (script.dynamicRescaleDelayLeft() > 0.0f) EXPECT_EQ(Decide(script, 0), Resize::None);
    }

    // Set by Make and not owned here. After World::Clear it must not be used until Make has run
    // again.
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraRescale, SetUpStartsAtTheDisplaySizeWithThePlatformsTargets) {
    struct Case {
        bool mobile;
        int target;
        float firstDelay;
    };
    for (const Case c : {Case{true, 45, 1.0f}, Case{false, 30, 3.0f}}) {
        // The platform flag is read while the component sets itself up, so it is changed before
        // Make, and the world is emptied so that the previous case's camera does not linger.
        World::Get().Clear();
        GameData::isMobile = c.mobile;
        CameraRescaleScript* script = Make(1920, 1080);
        EXPECT_EQ(script->targetFrameRate, c.target) << c.mobile;
        // No frame has run yet, so this is the full first wait: three seconds on the desktop
        // against one on mobile.
        EXPECT_FLOAT_EQ(script->dynamicRescaleDelayLeft(), c.firstDelay) << c.mobile;
        EXPECT_EQ(script->width, 1920);
        EXPECT_EQ(script->height, 1080);

        // After the first decision every wait is the configured one second.
        SkipDelay(*script);
        // A rate exactly on the target already counts as too slow and asks for a smaller image.
        EXPECT_EQ(Decide(*script, c.target), Resize::Down);
        EXPECT_FLOAT_EQ(script->dynamicRescaleDelayLeft(), 1.0f) << c.mobile;
    }
}

// At or below the target the size goes down, and from five frames above it the size goes up. The
// gap of one to four frames between them gives no decision, which keeps the size from swinging
// back and forth. The rows at 0, 1, 4 and 5 pin both borders.
TEST_F(CameraRescale, FrameRateAgainstTheTargetDecidesTheStep) {
    struct Case {
        int aboveTarget;
        Resize decision;
        bool waitsAgain;  // the delay is restarted
    };
    const Case cases[] = {
        {-10, Resize::Down, true}, {0, Resize::Down, true}, {1, Resize::None, false},
        {4, Resize::None, false},  {5, Resize::Up, true},   {30, Resize::Up, true},
    };
    for (const Case& c : cases) {
        World::Get().Clear();
        CameraRescaleScript* script = Make();
        SkipDelay(*script);
        const int fps = script->targetFrameRate + c.aboveTarget;
        EXPECT_EQ(Decide(*script, fps), c.decision) << c.aboveTarget;
        // Only a real step restarts the wait; None leaves it run out.
        EXPECT_EQ(script->dynamicRescaleDelayLeft() > 0.0f, c.waitsAgain) << c.aboveTarget;
        if (!c.waitsAgain) {
            // Re-evaluated on the very next frame, so a drop is acted on at once.
            EXPECT_EQ(Decide(*script, script->targetFrameRate), Resize::Down) << c.aboveTarget;
        }
    }
}

TEST_F(CameraRescale, TheWaitBetweenStepsRunsOnTheRealClock) {
    // Slowed or stopped game time must not hold the frame rate's remedy back.
    for (const float tScale : {0.0f, 0.25f, 1.0f}) {
        SCOPED_TRACE(tScale);
        World::Get().Clear();
        CameraRescaleScript* script = Make();
        SkipDelay(*script);
        // A first step is taken to start a fresh wait, whose countdown is then measured under the
        // chosen time scale.
        ASSERT_EQ(Decide(*script, script->targetFrameRate), Resize::Down);
        const float tWait = script->dynamicRescaleDelayLeft();
        ASSERT_GT(tWait, 0.0f);
        Time::SetTimeScale(tScale);
        // Even at a time scale of 0 this one frame must shorten the wait by the unscaled 0.1 s.
        // The rate still calls for Down, so None shows that the wait is what holds the decision
        // back.
        EXPECT_EQ(Decide(*script, script->targetFrameRate), Resize::None);
        EXPECT_NEAR(script->dynamicRescaleDelayLeft(), tWait - Time::unscaledDeltaTime(), 1e-5f);
        // The scale is global and would otherwise carry over into the next pass and later tests.
        Time::SetTimeScale(1.0f);
    }
}

// Each step down takes a tenth of the display size, not of the current size: 1000, 900, 800 and so
// on to 500 after five steps. Both ends hold, so a further Down at 5 or Up at 0 changes nothing,
// and None keeps the present step.
TEST_F(CameraRescale, RescaleStepsBetweenFullAndHalfSize) {
    CameraRescaleScript* script = Make(1000, 500);
    struct Step {
        Resize decision;
        int iterations, width, height;
    };
    const Step steps[] = {
        {Resize::Down, 1, 900, 450}, {Resize::Down, 2, 800, 400}, {Resize::None, 2, 800, 400},
        {Resize::Down, 3, 700, 350}, {Resize::Down, 4, 600, 300}, {Resize::Down, 5, 500, 250},
        {Resize::Down, 5, 500, 250},  // the deepest reduction holds
        {Resize::Up, 4, 600, 300},   {Resize::Up, 3, 700, 350},   {Resize::Up, 2, 800, 400},
        {Resize::Up, 1, 900, 450},   {Resize::Up, 0, 1000, 500},  {Resize::Up, 0, 1000, 500},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        script->GetSize(steps[i].decision);
        EXPECT_EQ(script->rescaleIterations, steps[i].iterations) << "step " << i;
        EXPECT_EQ(script->width, steps[i].width) << "step " << i;
        EXPECT_EQ(script->height, steps[i].height) << "step " << i;
        // The combined size must agree with the separate width and height after every step.
        EXPECT_EQ(script->currentSize(), Vector2(steps[i].width, steps[i].height)) << "step " << i;
    }
}

// Rescale uses the factor 1 - step * iterations and rounds: 1005 * 0.5 = 502.5 gives 503 and 15 *
// 0.5 = 7.5 gives 8. DownSample divides whole numbers: 999 / 8 = 124. Results below one pixel
// become 1, including the negative factor 1 - 0.3 * 5 = -0.5.
TEST_F(CameraRescale, SizesRoundHalfUpAndNeverDropBelowOnePixel) {
    struct Case {
        const char* what;
        int displayWidth, displayHeight;
        CameraRescaleScript::Modes mode;
        CameraRescaleScript::DownSamples downSample;
        float step;
        int iterations;
        int width, height;
    };
    using M = CameraRescaleScript::Modes;
    using D = CameraRescaleScript::DownSamples;
    const Case cases[] = {
        {"factor 0.9 on a portrait display", 1080, 1920, M::Rescale, D::Half, 0.1f, 1, 972, 1728},
        {"rounds half up", 1005, 15, M::Rescale, D::Half, 0.1f, 5, 503, 8},
        {"quarter of full HD", 1920, 1080, M::DownSample, D::Quarter, 0.1f, 0, 480, 270},
        {"eighth truncates", 1001, 999, M::DownSample, D::Eighth, 0.1f, 0, 125, 124},
        {"full", 640, 480, M::DownSample, D::Full, 0.1f, 0, 640, 480},
        {"eighth of a tiny display", 4, 6, M::DownSample, D::Eighth, 0.1f, 0, 1, 1},
        {"a reduction past zero", 1000, 500, M::Rescale, D::Half, 0.3f, 5, 1, 1},
    };
    for (const Case& c : cases) {
        World::Get().Clear();
        CameraRescaleScript* script = Make(c.displayWidth, c.displayHeight);
        script->mode = c.mode;
        script->downSample = c.downSample;
        script->rescaleStep = c.step;
        // The limit is raised or lowered to the case's own count so that the loop below can reach
        // it.
        script->maxRescaleIterations = c.iterations;
        for (int i = 0; i < c.iterations; ++i) script->GetSize(Resize::Down);
        // The DownSample rows have no iterations, so this call is what computes their size. For
        // the Rescale rows it recomputes the size without taking a step.
        script->GetSize(Resize::None);
        EXPECT_EQ(script->width, c.width) << c.what;
        EXPECT_EQ(script->height, c.height) << c.what;
    }
}

TEST_F(CameraRescale, DownSampleModeIgnoresDecisions) {
    CameraRescaleScript* script = Make(1920, 1080);
    script->mode = CameraRescaleScript::Modes::DownSample;
    script->downSample = CameraRescaleScript::DownSamples::Quarter;
    // The fixed quarter, 1920 / 4 by 1080 / 4, stays whatever is asked for, and the iteration
    // count must not move either.
    for (const Resize r : {Resize::Down, Resize::Down, Resize::Up, Resize::None}) {
        script->GetSize(r);
        EXPECT_EQ(script->width, 480);
        EXPECT_EQ(script->height, 270);
    }
    EXPECT_EQ(script->rescaleIterations, 0);
}

TEST_F(CameraRescale, RendersIntoAPooledImageAndCopiesItToTheScreen) {
    CameraRescaleScript* script = Make(640, 480);
    script->mode = CameraRescaleScript::Modes::DownSample;
    script->downSample = CameraRescaleScript::DownSamples::Quarter;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::red;
    RenderTexture* seen = nullptr;
    // The handler notes which image the script holds once the camera has finished, ignoring other
    // cameras.
    camera->onPostRender().push_back([&](Camera& c) {
        if (&c == camera) seen = script->currentTexture();
    });

    // Images left in the pool by earlier work would spoil the counts below, so they are collected
    // first.
    RenderTexture::CollectTemporaries(-1);
    for (int frame = 0; frame < 3; ++frame) camera->Render();
    // The handler refers to this test's local variables, so it must leave the list before they go
    // out of scope.
    camera->onPostRender().pop_back();

    EXPECT_EQ(camera->targetTexture.get(), nullptr) << "the camera is left drawing to the screen";
    EXPECT_EQ(seen, nullptr) << "the image went back to the pool after the copy";
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), 1u) << "one pooled image reused every frame";
    // A quarter of 640 x 480 is 160 x 120. If the pooled image had another size, this request
    // would create a second one and the count would become 2.
    RenderTexture* pooled = RenderTexture::GetTemporary(160, 120, 24);
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), 1u) << "the pooled image has the reduced size";
    RenderTexture::ReleaseTemporary(pooled);

    Texture2D screen(640, 480);
    // With no active render texture, ReadPixels reads from the screen itself.
    RenderTexture::SetActive(nullptr);
    screen.ReadPixels(Rect(0, 0, 640, 480), 0, 0);
    // Two opposite corners and the centre show that the small image was stretched over the full
    // screen, not copied into one part of it.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 479}, {320, 240}})
        EXPECT_EQ(screen.GetPixel(x, y), Color::red) << x << "," << y;
}

TEST_F(CameraRescale, AnObjectWithoutACameraDisablesTheComponent) {
    // The capture has to exist before the component is added, since the error is logged during
    // that call.
    LogCapture log;
    GameObject* object = GameObject::Create("NoCamera");
    CameraRescaleScript* script = object->AddComponent<CameraRescaleScript>();
    EXPECT_FALSE(script->enabled());
    EXPECT_TRUE(log.Contains("[CameraRescaleScript] No camera on \"NoCamera\"", Log::Level::Error));
    // Two frames are then run with the component disabled and no camera to work on.
    Frames(2);
}
