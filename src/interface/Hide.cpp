/*
 * Switches the component's own object off through a method registered by name, for messages.
 */
#include "interface/Hide.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(Hide) {
    c.Method("HideMe", &Hide::HideMe);
}

void Hide::HideMe() {
    gameObject()->SetActive(false);
}
}  // namespace tabbyvale
