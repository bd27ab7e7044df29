#pragma once

#include "cat/Interactiveobject.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// The medical kit: one excited clip where the cat stands, then the happy finish.
class MediKitScript : public Interactiveobject {
    TV_CLASS(MediKitScript, Interactiveobject)

public:
    void Start() override;
    void SpecificObjectChanges() override {}
};
}  // namespace tabbyvale
