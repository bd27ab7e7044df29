/*
 * Measures the frame rate over periods of real time and keeps running statistics in static state.
 * Update feeds each frame to Tick, which counts frames until the period ends, then derives the
 * rate and updates the extremes and the average. Awake sets the end of the first period, and
 * ToFullString formats the results.
 */
#include "framework/FPSCounter.h"

#include <algorithm>
#include <cstdio>

#include "framework/Debug.h"
#include "framework/Utils.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace tabbyvale {
TV_DEFINE_CLASS(FPSCounter) {}

void FPSCounter::Initialize() {
    if (initialized) return;
    parentObject = Utils::CreateManagerObject(className);
    // The engine has no hidden objects; the leading "_" marks it as a manager instead.
    DontDestroyOnLoad(parentObject);
    initialized = true;
}

void FPSCounter::Awake() {
    instance = this;
    min = INT_MAX;
    nextMilliseconds = milliseconds + timePeriod;
    Debug::Log("[" + className + "] Available...");
}

void FPSCounter::Update() {
    Tick(tv::Time::realtimeSinceStartup(), tv::Application::isFocused());
}

void FPSCounter::OnDestroy() {
    initialized = false;
    // A destroyed component that is no longer the current instance must not clear the pointers of
    // its successor.
    if (instance == this) {
        instance = nullptr;
        parentObject = nullptr;
    }
}

void FPSCounter::Tick(float aRealTimeSinceStartup, bool aHasFocus) {
    if (!aHasFocus) {
        return;
    }
    const float t = aRealTimeSinceStartup * 1000.0f;
    frameInterval =
        std::max(std::min((t - milliseconds + frameInterval) * 0.5f, maxInterval), 1.0f);
    milliseconds = aRealTimeSinceStartup * 1000.0f;
    ++frameCount;
    if (milliseconds <= nextMilliseconds) {
        return;
    }
    // The divisor is the time since the period began, overshoot included: 31 frames ending at 616
    // ms with the end set at 600 give 31 / 516 * 1000, cut to 60.
    now = static_cast<int>(static_cast<float>(frameCount) /
                           (milliseconds - nextMilliseconds + timePeriod) * 1000.0f);
    nextMilliseconds = milliseconds + timePeriod;
    frameCount = 0;
    // The first period after creation measures almost nothing, so it never sets the minimum.
    if (now < min && max != 0) min = now;
    // Raised after the minimum's test, which reads a max of 0 as "no period yet". Readings of 40
    // and then 60 leave min and max both at 60.
    if (now > max) max = now;
    // Until a minimum exists, the reading stays out of the average as well.
    if (min == INT_MAX) return;
    tally += now;
    ++entries;
    avg = static_cast<int>(tally / entries);
}

std::string FPSCounter::ToFullString() {
    avg = entries > 0 ? static_cast<int>(tally / entries) : 0;
    const auto number = [](int aValue) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(aValue));
        return std::string(text);
    };
    const bool calculating = min == INT_MAX;
    return "MIN: " + (calculating ? std::string("Calculating...") : number(min)) +
           " MAX: " + number(max) + " NOW: " + number(now) +
           " AVG: " + (calculating ? std::string("Calculating...") : number(avg));
}

}  // namespace tabbyvale
