#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// Marks a scene object (and the colliders below it) as clickable: what kind of object it is
// and which cursors it shows. The pointer hands the kind to the cat as a name.
class ObjectProperties : public tv::Behaviour {
    TV_CLASS(ObjectProperties, tv::Behaviour)

public:
    enum type : int { CAT = 0, INTERACTIVEOBJECT = 1, FLOOR = 2, DOOR = 3 };
    enum cursor : int {
        CLICK = 0,
        GRAB1 = 1,
        GRAB2 = 2,
        NORMAL = 3,
        PET = 4,
        POINT = 5,
        TAP1 = 6,
        TAP2 = 7,
        TAP4 = 8,
        NONE = 9,
    };

    // The enumerator names as the rest of the game spells them: "Cat", "Interactiveobject",
    // "Floor", "Door"; "Click" ... "None".
    std::string GetObjectType() const;
    std::string GetMouseOverType() const;
    std::string GetMouseClickType() const;
    std::string GetMouseNormalType() const;

    static std::string NameOf(type aType);
    static std::string NameOf(cursor aCursor);

    type objectType = CAT;
    cursor onMouseOver = POINT;
    cursor onMouseClick = POINT;
    cursor OnMouseNormal = NONE;
};

// Scene files name the values as they are written in code ("INTERACTIVEOBJECT", "POINT").
}  // namespace tabbyvale
namespace tv {
template <class E>
struct EnumNames;
template <>
struct EnumNames<tabbyvale::ObjectProperties::type> {
    static constexpr std::array<std::string_view, 4> names{"CAT", "INTERACTIVEOBJECT", "FLOOR",
                                                           "DOOR"};
};
template <>
struct EnumNames<tabbyvale::ObjectProperties::cursor> {
    static constexpr std::array<std::string_view, 10> names{
        "CLICK", "GRAB1", "GRAB2", "NORMAL", "PET", "POINT", "TAP1", "TAP2", "TAP4", "NONE"};
};
}  // namespace tv
