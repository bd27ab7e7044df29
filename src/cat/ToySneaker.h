#pragma once

#include "cat/Interactiveobject.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
class Transform;
}  // namespace tv

namespace tabbyvale {
// The sneaker: the cat pounces on it, carries it in its mouth and shakes it, then the sneaker
// snaps back home.
class ToySneaker : public Interactiveobject {
    TV_CLASS(ToySneaker, Interactiveobject)

public:
    void Start() override;
    void SpecificObjectChanges() override;
    void ResetObject() override;

    // Where the sneaker sits against the cat's skull while carried.
    static inline const tv::Vector3 MOUTH_OFFSET{0.15f, -0.3f, 0.15f};

    tv::Ref<tv::GameObject> CatHeadGameObject;
    tv::Vector3 ShoeStartPosition{0.0f};
    tv::Vector3 ShoeStartRotation{0.0f};

private:
    void pPutBack();
    // The parent the sneaker had in the room, which it returns to.
    tv::Ref<tv::Transform> pHomeParent;
};
}  // namespace tabbyvale
