/*
 * Keeps one set of clocks for the program and moves them forward once per frame. BeginFrame takes
 * the elapsed time from the steady clock or the fixed step, then derives the unscaled and the
 * capped, scaled times from it. The getters return the values stored by that call, except that
 * real time is read live outside fixed-step mode.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>

namespace tv {

namespace {
using Clock = std::chrono::steady_clock;

struct TimeState {
    Clock::time_point origin = Clock::now();
    // Relies on origin being declared, and so initialized, first.
    Clock::time_point lastFrame = origin;
    double time = 0.0;
    double unscaledTime = 0.0;
    double virtualRealtime = 0.0;  // fixed-step mode
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float fixedStep = 0.0f;
    int frameCount = 0;
};

TimeState& State() {
    static TimeState state;
    return state;
}

double SecondsSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}
}  // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Takes effect at the next BeginFrame; the current deltaTime stays as it is.
    State().timeScale = std::max(0.0f, scale);
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = std::max(0.0f, seconds);
}
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeAsDouble());
}

double Time::realtimeAsDouble() {
    const TimeState& s = State();
    if (s.fixedStep > 0.0f) return s.virtualRealtime;
    return SecondsSince(s.origin, Clock::now());
}

int Time::frameCount() {
    return State().frameCount;
}

void Time::SetFixedStep(float dt) {
    TimeState& s = State();
    // Seeds the virtual clock on entry only, so real time continues from its present value and a
    // later change of step does not disturb it.
    if (dt > 0.0f && s.fixedStep <= 0.0f) s.virtualRealtime = SecondsSince(s.origin, Clock::now());
    s.fixedStep = std::max(0.0f, dt);
    // Keeps time spent in fixed-step mode out of the first measured frame after it.
    s.lastFrame = Clock::now();
}

float Time::fixedStep() {
    return State().fixedStep;
}

void Time::BeginFrame() {
    TimeState& s = State();
    double elapsed;
    if (s.fixedStep > 0.0f) {
        elapsed = s.fixedStep;
        s.virtualRealtime += elapsed;
    } else {
        const auto now = Clock::now();
        // The first measured frame has no predecessor, so it lasts 0 seconds.
        elapsed = s.frameCount == 0 ? 0.0 : SecondsSince(s.lastFrame, now);
        s.lastFrame = now;
    }
    s.unscaledDeltaTime = static_cast<float>(elapsed);
    s.unscaledTime += elapsed;
    // The cap comes before the scale: 0.5 s elapsed with a cap of 1/3 and scale 2 gives about
    // 0.667, while unscaledTime still grows by 0.5.
    s.deltaTime = std::min(s.unscaledDeltaTime, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    ++s.frameCount;
}

// The delta cap survives as well as the step. The frame count returns to 0, so a Scheduler wait
// with setInFrame 100 would stay unready until frame 101.
void Time::Reset() {
    TimeState& s = State();
    const float fixedStep = s.fixedStep;
    const float maximumDeltaTime = s.maximumDeltaTime;
    s = TimeState{};
    s.fixedStep = fixedStep;
    s.maximumDeltaTime = maximumDeltaTime;
}

}  // namespace tv
