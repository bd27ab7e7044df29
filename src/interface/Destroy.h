#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// Removes its own object when told; a fade overlay's tween sends "DestroyMe" when it ends.
class Destroy : public tv::Behaviour {
    TV_CLASS(Destroy, tv::Behaviour)

public:
    static constexpr float DELAYED_SECONDS = 5.0f;

    // At the end of this frame (the caller may still be running on the object).
    void DestroyMe();
    void DestroyMeDelayed();
};
}  // namespace tabbyvale
