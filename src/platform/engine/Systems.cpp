#include "platform/engine/Systems.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/MaterialFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/gui/GUISystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"

namespace tv {

void RegisterSystems(Engine& engine) {
    const EngineOptions& o = engine.options();

    // Asset kinds that scene files name: materials and textures.
    MaterialFile::Register();

    // Input first: the frame starts by reading it. Throws ReplayError for a bad replay file.
    InputSystem::Options input;
    input.replayFile = o.replayFile;
    input.recordFile = o.recordFile;
    engine.Emplace<InputSystem>(input);

    engine.Emplace<AnimationSystem>();
    engine.Emplace<PhysicsSystem>();

    RenderOptions render;
    render.headless = o.headless;
    render.width = o.width;
    render.height = o.height;
    render.fullScreen = o.fullScreen;
    if (!o.screenshot.empty()) ParseScreenshotOption(o.screenshot, render);
    engine.Emplace<RenderSystem>(render);
    engine.Emplace<GUISystem>();

    AudioDevice::Settings audio;
    audio.outputWav = o.audioOut;
    audio.forceLoopback = o.headless || !o.audioOut.empty();
    engine.Emplace<AudioSystem>(audio);
}

}  // namespace tv
