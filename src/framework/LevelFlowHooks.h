#pragma once

// What the level flow runs but what lives in libraries built on this one. The camera library
// puts CameraManager::Reset here from its own source file; an empty slot is skipped.
class LevelFlowHooks {
public:
    using Step = void (*)();

    // Destroys the registered cameras (retry and quit).
    static inline Step resetCameras = nullptr;

    static void Run(Step aStep) {
        if (aStep) aStep();
    }
};
