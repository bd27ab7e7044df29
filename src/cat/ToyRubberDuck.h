#pragma once

#include "cat/Interactiveobject.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// The rubber duck: the cat creeps up to it, sniffs, paws it, gets scared by its squeak and
// runs back.
class ToyRubberDuck : public Interactiveobject {
    TV_CLASS(ToyRubberDuck, Interactiveobject)

public:
    void Start() override;
    void SpecificObjectChanges() override;

    // The curious creep towards the duck.
    static constexpr float CREEP_SPEED = 0.5f;
};
}  // namespace tabbyvale
