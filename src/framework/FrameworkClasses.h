#pragma once

namespace tabbyvale {
// Registers every component and asset class of this library by its name, so that scene
// files, templates and AddComponent(name) can make them. A new class of the library goes here.
void RegisterFrameworkClasses();
}  // namespace tabbyvale
