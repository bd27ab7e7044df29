#pragma once

namespace tabbyvale {
// The game's composition root: every class a scene file, a template or AddComponent(name) may
// name is registered here, library by library from the bottom of the graph up, and the
// services that the start-up and the level flow run are put into their table in the order they
// start. Call once before the engine starts; calling again changes nothing.
void RegisterGame();
}  // namespace tabbyvale
