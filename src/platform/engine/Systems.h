#pragma once
// Adds the backends (render, input, audio, physics, animation, UI) to an engine, chosen by the
// options. One line per system in Systems.cpp.

namespace tv {

class Engine;

void RegisterSystems(Engine& engine);

}  // namespace tv
