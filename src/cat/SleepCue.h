#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// Z letters over the cat's head while it sleeps: turns the particle system on its object on
// and off with the cat's sleeping flag, however the sleep begins or ends.
class SleepCue : public tv::Behaviour {
    TV_CLASS(SleepCue, tv::Behaviour)

public:
    void Update() override;
};
}  // namespace tabbyvale
