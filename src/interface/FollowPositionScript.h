#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tabbyvale {
// Keeps its object at a fixed offset from another one, after that one has moved in the frame.
class FollowPositionScript : public tv::Behaviour {
    TV_CLASS(FollowPositionScript, tv::Behaviour)

public:
    tv::Ref<tv::GameObject> pFollowObject;
    tv::Vector3 pRelativePosition{0.0f};

    void Initialize(tv::GameObject* aFollowObject, const tv::Vector3& aRelativePosition);
    // A followed object that is gone leaves this one where it is.
    void LateUpdate() override;
};
}  // namespace tabbyvale
