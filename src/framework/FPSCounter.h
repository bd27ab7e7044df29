#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "framework/GameState.h"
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

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        FPSCounter* instance = nullptr;
        tv::GameObject* parentObject = nullptr;
        bool initialized = false;
        int min = INT_MAX;
        int max = 0;
        int now = 0;
        int avg = 0;
        std::int64_t tally = 0;
        int entries = 0;
        int frameCount = 0;
        float maxInterval = 100.0f;
        float timePeriod = 500.0f;
        float milliseconds = 100.0f;
        float frameInterval = 100.0f;
        float nextMilliseconds = 0.0f;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit FPSCounter*& instance = pState.value.instance;
    static inline constinit tv::GameObject*& parentObject = pState.value.parentObject;
    static inline constinit bool& initialized = pState.value.initialized;
    static inline constinit int& min = pState.value.min;
    static inline constinit int& max = pState.value.max;
    static inline constinit int& now = pState.value.now;
    static inline constinit int& avg = pState.value.avg;

private:
    static inline const std::string className = "FPSCounter";
    // Wider than the values it sums, so a very long run cannot overflow it.
    static inline constinit std::int64_t& tally = pState.value.tally;
    static inline constinit int& entries = pState.value.entries;
    static inline constinit int& frameCount = pState.value.frameCount;
    static inline constinit float& maxInterval = pState.value.maxInterval;
    static inline constinit float& timePeriod = pState.value.timePeriod;
    static inline constinit float& milliseconds = pState.value.milliseconds;
    static inline constinit float& frameInterval = pState.value.frameInterval;
    static inline constinit float& nextMilliseconds = pState.value.nextMilliseconds;
};
}  // namespace tabbyvale
