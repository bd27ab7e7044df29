#pragma once

#include <string>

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
    // The level flow to the sound manager.
    static inline Signal<> stopAllEffects;
    static inline Signal<> stopAllMusic;
    // The pause mutes the effects and the resume unmutes them.
    static inline Signal<bool> effectsMuted;
    // Before a scene change: the manager's object becomes a root again, so that it is kept.
    static inline Signal<> keepSoundManager;
    // The level is left for a retry or the menu: the cameras made for it go.
    static inline Signal<> levelLeaving;

    // The interface to the camera: the camera object was put on a pose and rests there (no
    // glide from where it was), and the registered camera turns smoothly towards a point.
    static inline Signal<tv::GameObject*> cameraPlaced;
    static inline Signal<tv::Vector3> cameraTurnTo;

    // The medals to the interface: the header of a medal just obtained, to highlight in its
    // medal list.
    static inline Signal<const std::string&> medalHeaderObtained;

    // The pointer to the interface: a button pressed for the player (a click on the cat in the
    // dressing room shows the way off), and an interactive object clicked by name (the
    // interface checks it against the wish).
    static inline Signal<const std::string&> buttonPressed;
    static inline Signal<const std::string&> objectClicked;
    // The pointer to the dressing room: a press on the turning table starts turning the cat,
    // a press on empty space ends it.
    static inline Signal<bool> catTurning;
    // A door took the cat into the room now in GameData::currentRoom.
    static inline Signal<> roomEntered;

    // The cat to the interface: it turned to face the treat, so the treat's dance goes on.
    static inline Signal<> catFacedTreat;
    // The cat to the dressing room: a turn in the dressing room ended, so the cat is set upright
    // (RotateToNormal) and may be turned on the table.
    static inline Signal<> catTurnEnded;
    // The cat was reset to idle: the interface drops a treat in progress and the dressing room
    // forgets the cat's last turn.
    static inline Signal<> catReset;

    // The visual settings to the camera's post-processing on a camera object: the profile for
    // the detail level (occlusion and bloom with high details, the colour grade always).
    static inline Signal<tv::GameObject*, bool> postProcessingProfile;

    // The interface made the cat for a new game.
    static inline Signal<tv::GameObject*> catCreated;
};
}  // namespace tabbyvale
