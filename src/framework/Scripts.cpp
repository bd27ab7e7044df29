/*
 * Each Init call replaces the registry's input manager with a new one.
 */
#include "framework/Scripts.h"

#include "framework/InputManager.h"

namespace tabbyvale {
void Scripts::Init() {
    inputManager = std::make_shared<InputManager>();
}

}  // namespace tabbyvale
