/*
 * Puts transforms at an origin or onto another object, checking pointers before anything moves.
 * Reset works in local space and ResetTo in world space, while ResetToParent attaches first and
 * then relies on Reset.
 */
#include "extensions/TransformExtensions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <stdexcept>
#include <string>

namespace tabbyvale {
namespace {

// Returns the pointer so that the check can sit inside the expression using it. A null object in
// ResetTo reads "TransformExtensions.ResetTo: object is null".
template <typename T>
T* Require(T* pointer, const char* operation, const char* what) {
    if (pointer == nullptr) {
        throw std::invalid_argument(std::string("TransformExtensions.") + operation + ": " + what +
                                    " is null");
    }
    return pointer;
}

}  // namespace

void TransformExtensions::Reset(tv::Transform* t, bool aScale) {
    Require(t, "Reset", "transform");
    t->SetLocalPosition(tv::kVectorZero);
    t->SetLocalRotation(tv::kQuaternionIdentity);
    if (aScale) {
        t->SetLocalScale(tv::kVectorOne);
    }
}

void TransformExtensions::ResetTo(tv::Transform* t, const tv::GameObject* anObject, bool aScale) {
    Require(t, "ResetTo", "transform");
    const tv::Transform* target = Require(anObject, "ResetTo", "object")->transform();
    t->SetPosition(target->position());
    t->SetRotation(target->rotation());
    if (aScale) {
        t->SetLocalScale(target->localScale());
    }
}

void TransformExtensions::ResetToParent(tv::Transform* t, const tv::GameObject* aParent,
                                        bool aScale) {
    Require(t, "ResetToParent", "transform");
    // A null parent throws before SetParent runs, leaving t unchanged. Attaching has to precede
    // Reset, because local values count from the new parent.
    t->SetParent(Require(aParent, "ResetToParent", "parent")->transform());
    Reset(t, aScale);
}

void TransformExtensions::UnParent(tv::Transform* t) {
    Require(t, "UnParent", "transform")->SetParent(nullptr);
}

void TransformExtensions::ResetExcludeScale(tv::Transform* t) {
    Require(t, "ResetExcludeScale", "transform");
    // Position is set in world space but rotation in local space, so a turned parent still turns
    // the object.
    t->SetPosition(tv::kVectorZero);
    t->SetLocalRotation(tv::kQuaternionIdentity);
}
}  // namespace tabbyvale
