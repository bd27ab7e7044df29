#include "framework/Scripts.h"

#include "framework/InputManager.h"

namespace tabbyvale {
void Scripts::Init() {
    inputManager = std::make_shared<InputManager>();
}

void Scripts::Reset() {
    menuScript.reset();
    levelScript.reset();
    interfaceScript.reset();
    inputManager.reset();
    audioManager.reset();
    gameScript.reset();
    cameraScript.reset();
    cameraObject.reset();
    catScript.reset();
    mouseScript.reset();
    medalsManager.reset();
}
}  // namespace tabbyvale
