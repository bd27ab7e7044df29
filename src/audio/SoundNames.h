#pragma once

#include <array>
#include <string_view>

namespace tabbyvale {
// Every sound the game plays, by the name the audio manager is called with. The sound generator
// makes exactly these, and the tests check that each one loads, so a name used in code but
// missing here shows up as a failing test instead of a silent missing-clip log line.
namespace SoundNames {

// One constant per sound, named by its last name element, so a misspelt name does not compile.
// Last name elements are unique across folders: live sounds are found again by them alone.
inline constexpr char Cat1MeowExcited[] = "Characters/Cat1MeowExcited";
inline constexpr char Cat1MeowExcited1[] = "Characters/Cat1MeowExcited1";
inline constexpr char Cat1MeowExcited2[] = "Characters/Cat1MeowExcited2";
inline constexpr char Cat1MeowExcited3[] = "Characters/Cat1MeowExcited3";
inline constexpr char Cat1MeowHungry3[] = "Characters/Cat1MeowHungry3";
inline constexpr char Cat1MeowNormal2[] = "Characters/Cat1MeowNormal2";
inline constexpr char Cat1Sniffing[] = "Characters/Cat1Sniffing";
inline constexpr char CatAttackLowPaw1[] = "Characters/CatAttackLowPaw1";
inline constexpr char CatAttackLowPaw2[] = "Characters/CatAttackLowPaw2";
inline constexpr char CatDrink[] = "Characters/CatDrink";
inline constexpr char CatEatDryFood[] = "Characters/CatEatDryFood";
inline constexpr char CatEatWetFood[] = "Characters/CatEatWetFood";
inline constexpr char CatFootStep1[] = "Characters/CatFootStep1";
inline constexpr char CatFootStep2[] = "Characters/CatFootStep2";
inline constexpr char CatFootStep3[] = "Characters/CatFootStep3";
inline constexpr char CatGrowlSoft1[] = "Characters/CatGrowlSoft1";
inline constexpr char CatJump[] = "Characters/CatJump";
inline constexpr char CatLand[] = "Characters/CatLand";
inline constexpr char CatLickSatisfied[] = "Characters/CatLickSatisfied";
inline constexpr char CatLitterBox[] = "Characters/CatLitterBox";
inline constexpr char CatLitterBoxSweep[] = "Characters/CatLitterBoxSweep";
inline constexpr char CatPurr[] = "Characters/CatPurr";
inline constexpr char CatSitIdle[] = "Characters/CatSitIdle";
inline constexpr char CatSitIdle1[] = "Characters/CatSitIdle1";
inline constexpr char CatSitIdle4[] = "Characters/CatSitIdle4";
inline constexpr char CatSitIdle5[] = "Characters/CatSitIdle5";
inline constexpr char CatSleepStretching[] = "Characters/CatSleepStretching";
inline constexpr char CatSnoring[] = "Characters/CatSnoring";
inline constexpr char Bling[] = "Effects/Bling";
inline constexpr char CatBasketSqueak[] = "Effects/CatBasketSqueak";
inline constexpr char DoorOpenClose[] = "Effects/DoorOpenClose";
inline constexpr char Pet1[] = "Effects/Pet1";
inline constexpr char Pet2[] = "Effects/Pet2";
inline constexpr char Pet3[] = "Effects/Pet3";
inline constexpr char Pet4[] = "Effects/Pet4";
inline constexpr char RubberDuck1[] = "Effects/RubberDuck1";
inline constexpr char Shockwave[] = "Effects/Shockwave";
inline constexpr char ThrowWhoosh2[] = "Effects/ThrowWhoosh2";
inline constexpr char ToyMouseRun[] = "Effects/ToyMouseRun";
inline constexpr char ChangeClothes1[] = "Interface/ChangeClothes1";
inline constexpr char ClickDoor[] = "Interface/ClickDoor";
inline constexpr char ClickNo[] = "Interface/ClickNo";
inline constexpr char ClickYes[] = "Interface/ClickYes";
inline constexpr char CloudPopUp[] = "Interface/CloudPopUp";
inline constexpr char HandSelect[] = "Interface/HandSelect";
inline constexpr char KittyTreat[] = "Interface/KittyTreat";
inline constexpr char KittyTreatReward[] = "Interface/KittyTreatReward";
inline constexpr char ObjectPickUp[] = "Interface/ObjectPickUp";
inline constexpr char ObjectRollover[] = "Interface/ObjectRollover";
inline constexpr char Pause[] = "Interface/Pause";
inline constexpr char RewardAwarded[] = "Interface/RewardAwarded";
inline constexpr char RewardGood[] = "Interface/RewardGood";
inline constexpr char Rollover[] = "Interface/Rollover";
inline constexpr char StartGame[] = "Interface/StartGame";
inline constexpr char TakePhoto[] = "Interface/TakePhoto";
inline constexpr char Tap1[] = "Interface/Tap1";
inline constexpr char Tap3[] = "Interface/Tap3";
inline constexpr char TapCat1[] = "Interface/TapCat1";
inline constexpr char TapFloor[] = "Interface/TapFloor";
inline constexpr char UnPause[] = "Interface/UnPause";

inline constexpr char TabbyvaleMenuMusic[] = "TabbyvaleMenuMusic";
inline constexpr char TabbyvaleLivingRoomMusic[] = "TabbyvaleLivingRoomMusic";

inline constexpr auto EFFECTS = std::to_array<std::string_view>({
    Cat1MeowExcited,
    Cat1MeowExcited1,
    Cat1MeowExcited2,
    Cat1MeowExcited3,
    Cat1MeowHungry3,
    Cat1MeowNormal2,
    Cat1Sniffing,
    CatAttackLowPaw1,
    CatAttackLowPaw2,
    CatDrink,
    CatEatDryFood,
    CatEatWetFood,
    CatFootStep1,
    CatFootStep2,
    CatFootStep3,
    CatGrowlSoft1,
    CatJump,
    CatLand,
    CatLickSatisfied,
    CatLitterBox,
    CatLitterBoxSweep,
    CatPurr,
    CatSitIdle,
    CatSitIdle1,
    CatSitIdle4,
    CatSitIdle5,
    CatSleepStretching,
    CatSnoring,
    Bling,
    CatBasketSqueak,
    DoorOpenClose,
    Pet1,
    Pet2,
    Pet3,
    Pet4,
    RubberDuck1,
    Shockwave,
    ThrowWhoosh2,
    ToyMouseRun,
    ChangeClothes1,
    ClickDoor,
    ClickNo,
    ClickYes,
    CloudPopUp,
    HandSelect,
    KittyTreat,
    KittyTreatReward,
    ObjectPickUp,
    ObjectRollover,
    Pause,
    RewardAwarded,
    RewardGood,
    Rollover,
    StartGame,
    TakePhoto,
    Tap1,
    Tap3,
    TapCat1,
    TapFloor,
    UnPause,
});

inline constexpr auto MUSIC = std::to_array<std::string_view>({
    TabbyvaleMenuMusic,
    TabbyvaleLivingRoomMusic,
});

// Sounds the game plays with an endless loop count: their files must loop without a seam.
inline constexpr auto LOOPED_EFFECTS = std::to_array<std::string_view>({
    ToyMouseRun,
    CatSnoring,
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

// The last name element, by which a live sound is found again.
constexpr std::string_view LastName(std::string_view aName) {
    return aName.substr(aName.rfind('/') + 1);
}

// Resource folders, as the audio manager loads them (the 3D form uses its own folder).
inline constexpr std::string_view SFX_FOLDER = "BundleAssets/Shared/Audio/SFX/";
inline constexpr std::string_view SFX3D_FOLDER = "Audio/SFX/";
inline constexpr std::string_view MUSIC_FOLDER = "BundleAssets/Shared/Audio/Music/";
inline constexpr std::string_view SFX_SUFFIX = "_SFX";
inline constexpr std::string_view MUSIC_SUFFIX = "_MSC";

}  // namespace SoundNames
}  // namespace tabbyvale
