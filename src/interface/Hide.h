#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// Hides its own object when told (a button, an animation event or a tween's finish message).
class Hide : public tv::Behaviour {
    TV_CLASS(Hide, tv::Behaviour)

public:
    void HideMe();
};
}  // namespace tabbyvale
