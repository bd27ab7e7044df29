#pragma once
// How a collider's surface meets others: its friction and its bounciness. Loaded from a
// ".physicmaterial.json" file like the other assets:
//   {"dynamicFriction": 0.4, "staticFriction": 0.5, "bounciness": 0.8,
//    "frictionCombine": "Minimum", "bounceCombine": "Maximum"}
// Every key is optional; friction is 0 to infinity, bounciness 0 (none) to 1 (no energy lost).

#include <array>
#include <string>
#include <string_view>

#include "platform/core/ClassMacros.h"
#include "platform/core/Object.h"

namespace tv {

// How the values of two touching colliders make one.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

template <class E>
struct EnumNames;
template <>
struct EnumNames<PhysicMaterialCombine> {
    static constexpr std::array<std::string_view, 4> names{"Average", "Minimum", "Multiply",
                                                           "Maximum"};
};

class PhysicMaterial : public Object {
    TV_CLASS(PhysicMaterial, Object)

public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The value two surfaces share; when their modes differ, the later in the list above wins.
    static float Combine(PhysicMaterialCombine a, PhysicMaterialCombine b, float x, float y);
    // What a contact between the two uses (a missing material counts as the defaults).
    static float Friction(const PhysicMaterial* a, const PhysicMaterial* b);
    static float Bounciness(const PhysicMaterial* a, const PhysicMaterial* b);
};

}  // namespace tv
