#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// Frames per second in half-second periods of real time, with the lowest, highest, latest and
// average value of the run. One instance, on the manager object "_FPSCounter".
class FPSCounter : public tv::Behaviour {
    TV_CLASS(FPSCounter, tv::Behaviour)

public:
    // Creates the manager object once and keeps it for the whole run.
    static void Initialize();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // One frame at the given real time since start-up (seconds); nothing while unfocused.
    static void Tick(float aRealTimeSinceStartup, bool aHasFocus = true);
    // "MIN: 55.00 MAX: 61.00 NOW: 60.00 AVG: 58.00", with "Calculating..." for MIN and AVG
    // until a period has set the minimum.
    static std::string ToFullString();
    // Back to the class defaults, as at the start of a run (tests).
    static void Reset();

    static inline FPSCounter* instance = nullptr;
    static inline tv::GameObject* parentObject = nullptr;
    static inline bool initialized = false;
    static inline int min = INT_MAX;
    static inline int max = 0;
    static inline int now = 0;
    static inline int avg = 0;

private:
    static inline const std::string className = "FPSCounter";
    // Wider than the values it sums, so a very long run cannot overflow it.
    static inline std::int64_t tally = 0;
    static inline int entries = 0;
    static inline int frameCount = 0;
    static inline float maxInterval = 100.0f;
    static inline float timePeriod = 500.0f;
    static inline float milliseconds = 100.0f;
    static inline float frameInterval = 100.0f;
    static inline float nextMilliseconds = 0.0f;
};
}  // namespace tabbyvale
