#pragma once
// Frame time for the whole game. The engine advances it once per frame.
//
// In fixed-step mode every frame lasts exactly the step, and the real-time clock advances by the
// same step, so runs (and real-time waits) repeat exactly.

namespace tv {

class Time {
public:
    // Scaled by timeScale, capped at maximumDeltaTime first.
    static float deltaTime();
    // Real frame time, not scaled and not capped.
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values become 0
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Game time: the sum of deltaTime; stands still while timeScale is 0.
    static float time();
    static double timeAsDouble();
    // The sum of unscaledDeltaTime.
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Seconds since start-up on the real clock (the virtual one in fixed-step mode).
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    // Frames begun so far; the first frame is 1.
    static int frameCount();

    // dt > 0 turns fixed-step mode on, 0 turns it off.
    static void SetFixedStep(float dt);
    static float fixedStep();

    // --- the engine's side -------------------------------------------------------------------
    // Starts a frame: measures (or steps) the elapsed time and advances every clock.
    static void BeginFrame();
    // Back to the start-up state (new real-time origin, time scale 1, fixed step kept).
    static void Reset();
};

}  // namespace tv
