/*
 * Holds an object at a set offset from another: Initialize stores the pair, and LateUpdate places
 * the object in each frame.
 */
#include "interface/FollowPositionScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(FollowPositionScript) {
    c.Field("pFollowObject", &FollowPositionScript::pFollowObject);
    c.Field("pRelativePosition", &FollowPositionScript::pRelativePosition);
}

void FollowPositionScript::Initialize(tv::GameObject* aFollowObject,
                                      const tv::Vector3& aRelativePosition) {
    pFollowObject = aFollowObject;
    pRelativePosition = aRelativePosition;
}

void FollowPositionScript::LateUpdate() {
    tv::GameObject* followed = pFollowObject.get();
    if (!followed || followed->isDestroying()) return;
    // The offset is added along the world's axes, so turning the followed object does not swing
    // this one around it.
    transform()->SetPosition(followed->transform()->position() + pRelativePosition);
}
}  // namespace tabbyvale
