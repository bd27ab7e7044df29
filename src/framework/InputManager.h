#pragma once

namespace tabbyvale {
// Holds nothing: the registry keeps one instance so that components which ask for the input
// manager find one.
class InputManager {};
}  // namespace tabbyvale
