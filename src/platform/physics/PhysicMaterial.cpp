/*
 * Settles what two touching surfaces share. Friction and Bounciness substitute a default material
 * for a null pointer, then pass both modes and both values to Combine, which picks one mode and
 * applies it. Nothing is stored between calls.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>

#include "platform/core/Reflection.h"

namespace tv {

TV_DEFINE_CLASS(PhysicMaterial) {}

float PhysicMaterial::Combine(PhysicMaterialCombine a, PhysicMaterialCombine b, float x, float y) {
    // The enum's declaration order is the precedence, so reordering it changes results. Average
    // with Multiply on 0.4 and 0.5 multiplies, giving 0.2 rather than 0.45.
    switch (std::max(a, b)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(x, y);
        case PhysicMaterialCombine::Multiply:
            return x * y;
        case PhysicMaterialCombine::Maximum:
            return std::max(x, y);
        case PhysicMaterialCombine::Average:
            break;
    }
    return (x + y) * 0.5f;
}

float PhysicMaterial::Friction(const PhysicMaterial* a, const PhysicMaterial* b) {
    const PhysicMaterial none;
    const PhysicMaterial& p = a ? *a : none;
    const PhysicMaterial& q = b ? *b : none;
    return Combine(p.frictionCombine, q.frictionCombine, p.dynamicFriction, q.dynamicFriction);
}

float PhysicMaterial::Bounciness(const PhysicMaterial* a, const PhysicMaterial* b) {
    const PhysicMaterial none;
    const PhysicMaterial& p = a ? *a : none;
    const PhysicMaterial& q = b ? *b : none;
    return Combine(p.bounceCombine, q.bounceCombine, p.bounciness, q.bounciness);
}

}  // namespace tv
