#pragma once

#include "cat/Interactiveobject.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// The litter box: the cat walks up, jumps in, sits facing the kitchen camera, sweeps, jumps out
// and celebrates.
class LitterBoxScript : public Interactiveobject {
    TV_CLASS(LitterBoxScript, Interactiveobject)

public:
    void Start() override;
    void SpecificObjectChanges() override;
};
}  // namespace tabbyvale
