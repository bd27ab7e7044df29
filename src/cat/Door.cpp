/*
 * Takes the cat through a door in steps. Use marks the door active, and from then on Update gives
 * the cat the order for currentStep on each frame; the step is moved forward from outside, so an
 * order simply repeats until then. The walk ends in pSwitchRooms, in EndUse or when the cat is
 * gone, and each of these puts the door back to its first step. The static pInUse lets EndWalk
 * find the door without knowing which it is.
 */
#include "cat/Door.h"

#include <stdexcept>

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatScript.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/Scripts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(Door) {
    c.Field("isActive", &Door::isActive);
    c.Field("currentStep", &Door::currentStep);
    c.Field("doorSound", &Door::doorSound);
}

Door* Door::Of(const tv::GameObject* anObject) {
    return anObject ? anObject->GetComponentInParent<Door>() : nullptr;
}

std::optional<Room> Door::RoomBehind(const std::string& aDoorName) {
    if (aDoorName == "LivingToKitchen") return Room::Kitchen;
    if (aDoorName == "LivingToDressing") return Room::DressingRoom;
    if (aDoorName == "KitchenToLiving" || aDoorName == "DressingToLiving") return Room::LivingRoom;
    return std::nullopt;
}

void Door::Update() {
    if (!isActive) {
        // Idle doors pass here on each frame, so a door may clear the reference only when it is
        // its own.
        if (pInUse.get() == this) pInUse = nullptr;
        return;
    }
    pInUse = this;
    CatScript* const tCat = Scripts::catScript.get();
    if (!tCat) {
        // The game ended while the cat was on its way (menu, results): the walk is over and the
        // door goes back to idle, ready for the next cat.
        isActive = false;
        currentStep = WALK_TO_THRESHOLD;
        doorSound = false;
        return;
    }
    switch (currentStep) {
        case WALK_TO_THRESHOLD: {
            // This step runs on many frames; the flag lets the click sound only once per walk.
            if (!doorSound) {
                CatScript::Audio().PlaySFX(SoundNames::ClickDoor);
                doorSound = true;
            }
            const tv::Transform* const tThreshold = transform()->Find("Dummy");
            if (!tThreshold) {
                throw std::runtime_error("Door: " + name() + " has no child \"Dummy\"");
            }
            tCat->lookAtCurrentFocus = true;
            tCat->MoveTowards(tThreshold->position());
            break;
        }
        case TURN_TO_DOOR:
            doorSound = false;
            tCat->RotateTowards(transform()->position());
            break;
        case SWITCH_ROOMS:
            pSwitchRooms();
            break;
        default:
            break;
    }
}

void Door::OnDestroy() {
    if (pInUse.get() == this) pInUse = nullptr;
}

// Does not set the step: it relies on the last walk having left it at WALK_TO_THRESHOLD.
void Door::Use() {
    isActive = true;
    pInUse = this;
}

void Door::EndWalk() {
    if (Door* const tDoor = pInUse.get()) tDoor->EndUse();
}

void Door::EndUse() {
    isActive = false;
    currentStep = WALK_TO_THRESHOLD;
    doorSound = false;
    if (pInUse.get() == this) pInUse = nullptr;
    GlobalAudio& tAudio = CatScript::Audio();
    tAudio.StopSFX("ClickDoor");
    tAudio.StopSFX("DoorOpenClose");
}

void Door::pSwitchRooms() {
    isActive = false;
    currentStep = WALK_TO_THRESHOLD;
    // Released before the event below, so a listener that calls EndWalk finds no door in use.
    if (pInUse.get() == this) pInUse = nullptr;
    CatScript& tCat = *Scripts::catScript;
    tCat.lookAtCurrentFocus = true;
    tCat.NoActionAllowed = false;
    // A name that is no passage leaves the current room as it is, but roomEntered is still sent.
    if (const std::optional<Room> tRoom = RoomBehind(name())) {
        GameData::currentRoom = *tRoom;
    }
    GameEvents::roomEntered.Emit();
}
}  // namespace tabbyvale
