#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace tv {
class GameObject;
}  // namespace tv

namespace tabbyvale {
// Where on the screen something can be clicked, found the way a person finds it: by looking.
// Points are whole window pixels (origin bottom left) and are checked against the same picking
// the game does, so a point is only offered when a click there reaches the thing.
class ClickTargets {
public:
    // A point on an interface button that the interface's event system gives to that button
    // (not covered by another widget), or nothing while it is hidden, faded out or covered.
    static std::optional<tv::Vector2> ButtonPoint(const tv::GameObject& aButton);
    // A point where the room camera draws the object and where the pointer's room picking
    // resolves to it (the cat or the interface may cover parts of it), or nothing.
    static std::optional<tv::Vector2> ObjectPoint(const tv::GameObject& anObject);

    // The active room object the game calls by this name (the carrier of its pick properties).
    static tv::GameObject* RoomObject(const std::string& aName);
    // The active interface object of this name that has a collider (a button), or null.
    static tv::GameObject* Button(const std::string& aName);

    // The interface button that a press at this point goes to, or null (no button there).
    static const tv::GameObject* ButtonAt(const tv::Vector2& aPoint);

    // What the room's picking resolves a window point to, as the pointer component does: null
    // for nothing, or for a point covered by the interface.
    static const tv::GameObject* PickedInRoom(const tv::Vector2& aPoint);
};
}  // namespace tabbyvale
