#include "platform/engine/Systems.h"

#include "platform/engine/Engine.h"

namespace tv {

void RegisterSystems(Engine& engine) {
    (void)engine;
    // Each backend adds itself here, e.g.:
    //   engine.Emplace<AnimationSystem>();
    //   if (!engine.options().headless) engine.Emplace<RenderSystem>(engine.options());
}

}  // namespace tv
