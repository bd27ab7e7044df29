#pragma once

#include <array>
#include <string_view>

namespace tabbyvale {
// Every sound the game plays, by the name the audio manager is called with. The sound generator
// makes exactly these, and the tests check that each one loads, so a name used in code but
// missing here shows up as a failing test instead of a silent missing-clip log line.
namespace SoundNames {

// Last name elements are unique across folders: live sounds are found again by them alone.
inline constexpr auto EFFECTS = std::to_array<std::string_view>({
    "Characters/Cat1MeowExcited",
    "Characters/Cat1MeowExcited1",
    "Characters/Cat1MeowExcited2",
    "Characters/Cat1MeowExcited3",
    "Characters/Cat1MeowHungry3",
    "Characters/Cat1MeowNormal2",
    "Characters/Cat1Sniffing",
    "Characters/CatAttackLowPaw1",
    "Characters/CatAttackLowPaw2",
    "Characters/CatDrink",
    "Characters/CatEatDryFood",
    "Characters/CatEatWetFood",
    "Characters/CatFootStep1",
    "Characters/CatFootStep2",
    "Characters/CatFootStep3",
    "Characters/CatGrowlSoft1",
    "Characters/CatJump",
    "Characters/CatLand",
    "Characters/CatLickSatisfied",
    "Characters/CatLitterBox",
    "Characters/CatLitterBoxSweep",
    "Characters/CatPurr",
    "Characters/CatSitIdle",
    "Characters/CatSitIdle1",
    "Characters/CatSitIdle4",
    "Characters/CatSitIdle5",
    "Characters/CatSleepStretching",
    "Characters/CatSnoring",
    "Effects/Bling",
    "Effects/CatBasketSqueak",
    "Effects/DoorOpenClose",
    "Effects/Pet1",
    "Effects/Pet2",
    "Effects/Pet3",
    "Effects/Pet4",
    "Effects/RubberDuck1",
    "Effects/Shockwave",
    "Effects/ThrowWhoosh2",
    "Effects/ToyMouseRun",
    "Interface/ChangeClothes1",
    "Interface/ClickDoor",
    "Interface/ClickNo",
    "Interface/ClickYes",
    "Interface/CloudPopUp",
    "Interface/HandSelect",
    "Interface/KittyTreat",
    "Interface/KittyTreatReward",
    "Interface/ObjectPickUp",
    "Interface/ObjectRollover",
    "Interface/Pause",
    "Interface/RewardAwarded",
    "Interface/RewardGood",
    "Interface/Rollover",
    "Interface/StartGame",
    "Interface/TakePhoto",
    "Interface/Tap1",
    "Interface/Tap3",
    "Interface/TapCat1",
    "Interface/TapFloor",
    "Interface/UnPause",
});

inline constexpr auto MUSIC = std::to_array<std::string_view>({
    "TabbyvaleMenuMusic",
    "TabbyvaleLivingRoomMusic",
});

// Sounds the game plays with an endless loop count: their files must loop without a seam.
inline constexpr auto LOOPED_EFFECTS = std::to_array<std::string_view>({
    "Effects/ToyMouseRun",
    "Characters/CatSnoring",
});

constexpr bool IsEffect(std::string_view aName) {
    for (const std::string_view tEffect : EFFECTS) {
        if (tEffect == aName) return true;
    }
    return false;
}

// An effect named in code: a name that is not in EFFECTS does not compile.
class Effect {
public:
    consteval Effect(const char* aName) : pName(aName) {  // NOLINT: a literal converts
        if (!IsEffect(aName)) throw "not a sound of the game: add it to SoundNames::EFFECTS";
    }
    const char* name() const { return pName; }

private:
    const char* pName;
};

// Resource folders, as the audio manager loads them (the 3D form uses its own folder).
inline constexpr std::string_view SFX_FOLDER = "BundleAssets/Shared/Audio/SFX/";
inline constexpr std::string_view SFX3D_FOLDER = "Audio/SFX/";
inline constexpr std::string_view MUSIC_FOLDER = "BundleAssets/Shared/Audio/Music/";
inline constexpr std::string_view SFX_SUFFIX = "_SFX";
inline constexpr std::string_view MUSIC_SUFFIX = "_MSC";

}  // namespace SoundNames
}  // namespace tabbyvale
