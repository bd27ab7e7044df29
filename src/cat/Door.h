#pragma once

#include <optional>
#include <string>

#include "framework/GameState.h"
#include "framework/Rooms.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// The walk through a clicked door: the cat walks to the threshold point "Dummy", turns to face
// the door, and then the room switches. The cat advances the steps as it arrives and finishes
// turning; the door runs them while it is in use.
class Door : public tv::Behaviour {
    TV_CLASS(Door, tv::Behaviour)

public:
    enum Step : int { WALK_TO_THRESHOLD = 0, TURN_TO_DOOR = 1, SWITCH_ROOMS = 2 };

    void Update() override;
    void OnDestroy() override;

    // A click on the door starts its use.
    void Use();
    // Back to idle, the sounds of the walk stopped.
    void EndUse();
    // Ends the walk of whichever door is in use (the cat is taken out of it: room change,
    // retry, end of game): the door goes back to idle and its sounds stop.
    static void EndWalk();

    // The Door on the object or on one of its parents (a click may land on a part of the door).
    static Door* Of(const tv::GameObject* anObject);
    // The room a door of that name leads into, or none for a name that is no passage.
    static std::optional<Room> RoomBehind(const std::string& aDoorName);

    bool isActive = false;
    int currentStep = WALK_TO_THRESHOLD;
    bool doorSound = false;

private:
    void pSwitchRooms();

    // What the static fields below refer to: this class's part of the game state.
    struct State {
        tv::Ref<Door> pInUse;
    };
    static inline GameState::Part<State> pState;

    // Only one door is used at a time: the cat ignores clicks while it walks through one.
    static inline constinit tv::Ref<Door>& pInUse = pState.value.pInUse;
};
}  // namespace tabbyvale
