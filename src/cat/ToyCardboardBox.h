#pragma once

#include "cat/Interactiveobject.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// The cardboard box: the cat jumps in, hides, peeks out at the camera and jumps out again.
class ToyCardboardBox : public Interactiveobject {
    TV_CLASS(ToyCardboardBox, Interactiveobject)

public:
    void Start() override;
    void SpecificObjectChanges() override;
};
}  // namespace tabbyvale
