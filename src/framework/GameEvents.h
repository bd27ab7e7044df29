#pragma once

#include <string>

#include "framework/GameState.h"
#include "framework/Signal.h"
#include "platform/core/Math.h"

namespace tv {
class GameObject;
}  // namespace tv

namespace tabbyvale {
// The calls that go up the library graph, one signal each: the emitting library knows only this
// set, the receiving component connects itself when it wakes and is disconnected when it goes.
// Calls down the graph are plain calls.
struct GameEvents {
private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        Signal<> stopAllEffects;
        Signal<> stopAllMusic;
        Signal<bool> effectsMuted;
        Signal<> keepSoundManager;
        Signal<> levelLeaving;
        Signal<tv::GameObject*> cameraPlaced;
        Signal<tv::Vector3> cameraTurnTo;
        Signal<const std::string&> medalHeaderObtained;
        Signal<const std::string&> buttonPressed;
        Signal<const std::string&> objectClicked;
        Signal<bool> catTurning;
        Signal<> roomEntered;
        Signal<tv::GameObject*> catCreated;
        Signal<> catFacedTreat;
        Signal<> catTurnEnded;
        Signal<> catReset;
        Signal<tv::GameObject*, bool> postProcessingProfile;
    };
    static inline GameState::Part<State> pState;

public:
    // The level flow to the sound manager.
    static inline constinit Signal<>& stopAllEffects = pState.value.stopAllEffects;
    static inline constinit Signal<>& stopAllMusic = pState.value.stopAllMusic;
    // The pause mutes the effects and the resume unmutes them.
    static inline constinit Signal<bool>& effectsMuted = pState.value.effectsMuted;
    // Before a scene change: the manager's object becomes a root again, so that it is kept.
    static inline constinit Signal<>& keepSoundManager = pState.value.keepSoundManager;
    // The level is left for a retry or the menu: the cameras made for it go.
    static inline constinit Signal<>& levelLeaving = pState.value.levelLeaving;

    // The interface to the camera: the camera object was put on a pose and rests there (no
    // glide from where it was), and the registered camera turns smoothly towards a point.
    static inline constinit Signal<tv::GameObject*>& cameraPlaced = pState.value.cameraPlaced;
    static inline constinit Signal<tv::Vector3>& cameraTurnTo = pState.value.cameraTurnTo;

    // The medals to the interface: the header of a medal just obtained, to highlight in its
    // medal list.
    static inline constinit Signal<const std::string&>& medalHeaderObtained =
        pState.value.medalHeaderObtained;

    // The pointer to the interface: a button pressed for the player (a click on the cat in the
    // dressing room shows the way off), and an interactive object clicked by name (the
    // interface checks it against the wish).
    static inline constinit Signal<const std::string&>& buttonPressed = pState.value.buttonPressed;
    static inline constinit Signal<const std::string&>& objectClicked = pState.value.objectClicked;
    // The pointer to the dressing room: a press on the turning table starts turning the cat,
    // a press on empty space ends it.
    static inline constinit Signal<bool>& catTurning = pState.value.catTurning;
    // A door took the cat into the room now in GameData::currentRoom.
    static inline constinit Signal<>& roomEntered = pState.value.roomEntered;

    // The cat to the interface: it turned to face the treat, so the treat's dance goes on.
    static inline constinit Signal<>& catFacedTreat = pState.value.catFacedTreat;
    // The cat to the dressing room: a turn in the dressing room ended, so the cat is set upright
    // (RotateToNormal) and may be turned on the table.
    static inline constinit Signal<>& catTurnEnded = pState.value.catTurnEnded;
    // The cat was reset to idle: the interface drops a treat in progress and the dressing room
    // forgets the cat's last turn.
    static inline constinit Signal<>& catReset = pState.value.catReset;

    // The visual settings to the camera's post-processing on a camera object: the profile for
    // the detail level (occlusion and bloom with high details, the colour grade always).
    static inline constinit Signal<tv::GameObject*, bool>& postProcessingProfile =
        pState.value.postProcessingProfile;

    // The interface made the cat for a new game.
    static inline constinit Signal<tv::GameObject*>& catCreated = pState.value.catCreated;
};
}  // namespace tabbyvale
