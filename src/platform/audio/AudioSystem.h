#pragma once
// The audio backend in the frame: opens the device at start-up, places every source against
// the listener after LateUpdate, mixes the frame's span of the loopback device at the end of the
// frame (by the unscaled frame time: sound keeps playing while the game is paused), and closes
// the device at shutdown.

#include <string_view>

#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"

namespace tv {

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioDevice::Settings settings = {});

    std::string_view Name() const override { return "audio"; }
    void OnStartup() override;
    void OnAfterLateUpdate() override;
    void OnEndOfFrame() override;
    void OnShutdown() override;

    // The per-frame work, callable on its own (tests drive it without an engine loop).
    static void UpdateSources(float deltaTime);

private:
    AudioDevice::Settings settings_;
};

}  // namespace tv
