/*
 * Turns the object kind and cursor values into the capitalised names the rest of the game uses,
 * and registers the four fields for reflection. Every getter goes through a NameOf overload to
 * CapitalisedName, which reads the EnumNames tables, so a table has to keep the order of its enum.
 */
#include "cat/ObjectProperties.h"

#include <cctype>

#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(ObjectProperties) {
    c.Field("objectType", &ObjectProperties::objectType);
    c.Field("onMouseOver", &ObjectProperties::onMouseOver);
    c.Field("onMouseClick", &ObjectProperties::onMouseClick);
    c.Field("OnMouseNormal", &ObjectProperties::OnMouseNormal);
}

namespace {

// "INTERACTIVEOBJECT" -> "Interactiveobject".
template <class E>
std::string CapitalisedName(E aValue) {
    const auto& tNames = tv::EnumNames<E>::names;
    const auto tIndex = static_cast<std::size_t>(aValue);
    // A value outside the table comes back as its number, so a cursor of 12 gives "12". A negative
    // value becomes a huge index and takes the same path.
    if (tIndex >= tNames.size()) {
        return std::to_string(static_cast<int>(aValue));
    }
    std::string tName(tNames[tIndex]);
    // Starting at 1 keeps the first capital: "GRAB1" becomes "Grab1". The cast to unsigned char is
    // needed because tolower is undefined for negative char values.
    for (std::size_t i = 1; i < tName.size(); ++i) {
        tName[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(tName[i])));
    }
    return tName;
}

}  // namespace

std::string ObjectProperties::NameOf(type aType) {
    return CapitalisedName(aType);
}

std::string ObjectProperties::NameOf(cursor aCursor) {
    return CapitalisedName(aCursor);
}

std::string ObjectProperties::GetObjectType() const {
    return NameOf(objectType);
}

std::string ObjectProperties::GetMouseOverType() const {
    return NameOf(onMouseOver);
}

std::string ObjectProperties::GetMouseClickType() const {
    return NameOf(onMouseClick);
}

std::string ObjectProperties::GetMouseNormalType() const {
    return NameOf(OnMouseNormal);
}
}  // namespace tabbyvale
