#pragma once

namespace tv {

// Registers the classes of every engine library (scene objects, resources, physics, rendering,
// sound, animation, the interface toolkit, the advert overlay) by their names.
void RegisterEngineClasses();

}  // namespace tv
