/*
 * Holds the cat's clip names as compile-time strings, one constant per clip, and gathers the same
 * constants into the array ALL for code that has to go through the whole set. Scripts such as the
 * food bowl pass a single constant when they set up a step. A clip therefore has two entries to
 * keep in step: its constant and its place in ALL.
 */
#pragma once

#include <array>
#include <string_view>

namespace tabbyvale {
// Every clip of the cat, by the name the cat generator bakes it under and the game plays it by.
// Code names a clip only through these constants, so a misspelt clip does not compile.
namespace ClipNames {

// Each value is the constant's own name followed by "_Animation", so the two should be renamed
// together. Being inline, the arrays are shared by every source file that includes the header
// instead of being copied into each. They are plain char arrays, so == between two of them
// compares addresses; compare the text through std::string_view.
inline constexpr char SitIdle1[] = "SitIdle1_Animation";
inline constexpr char SitIdle2[] = "SitIdle2_Animation";
inline constexpr char SitIdle3[] = "SitIdle3_Animation";
inline constexpr char SitIdle4[] = "SitIdle4_Animation";
inline constexpr char SitIdle5[] = "SitIdle5_Animation";
inline constexpr char StandIdle1[] = "StandIdle1_Animation";
inline constexpr char Walk1[] = "Walk1_Animation";
inline constexpr char WalkCurious1[] = "WalkCurious1_Animation";
inline constexpr char Run1[] = "Run1_Animation";
inline constexpr char Jump1[] = "Jump1_Animation";
inline constexpr char Jump2[] = "Jump2_Animation";
inline constexpr char AttackJump1[] = "AttackJump1_Animation";
inline constexpr char Happy1[] = "Happy1_Animation";
// The food bowl's default eating clip. The bowl also reads this clip's time to place its splash,
// so a change in the clip's timing shifts that moment against the movement.
inline constexpr char Eat[] = "Eat_Animation";
inline constexpr char Drink[] = "Drink_Animation";
// Follows the eating clip as the last step of the food bowl, whichever eating clip the bowl was
// built with.
inline constexpr char EatSatisfied[] = "EatSatisfied_Animation";
inline constexpr char EatTreat[] = "EatTreat_Animation";
inline constexpr char SitLitterBox[] = "SitLitterBox_Animation";
inline constexpr char StandLitterBoxFinish[] = "StandLitterBoxFinish_Animation";
inline constexpr char SleepIdle1[] = "SleepIdle1_Animation";
inline constexpr char SleepStretching[] = "SleepStretching_Animation";
inline constexpr char StandFrontLowIdle1[] = "StandFrontLowIdle1_Animation";
inline constexpr char StandFrontLowSniff1[] = "StandFrontLowSniff1_Animation";
inline constexpr char AttackLowPaw1[] = "AttackLowPaw1_Animation";
inline constexpr char AttackLowPaw2[] = "AttackLowPaw2_Animation";
inline constexpr char BiteScared1[] = "BiteScared1_Animation";
inline constexpr char StandMeowScared1[] = "StandMeowScared1_Animation";
inline constexpr char StandShakeItem1[] = "StandShakeItem1_Animation";
inline constexpr char StandToAttack1[] = "StandToAttack1_Animation";
inline constexpr char HidePeek[] = "HidePeek_Animation";
inline constexpr char StandPawsToScreen1[] = "StandPawsToScreen1_Animation";
inline constexpr char PawsScreenIdle1[] = "PawsScreenIdle1_Animation";
inline constexpr char PawsScreenPet1[] = "PawsScreenPet1_Animation";
inline constexpr char PawsScreenLick1[] = "PawsScreenLick1_Animation";
inline constexpr char PawsScreenToStand1[] = "PawsScreenToStand1_Animation";
inline constexpr char Dance1[] = "Dance1_Animation";
inline constexpr char Dance2[] = "Dance2_Animation";
inline constexpr char Dance3[] = "Dance3_Animation";
inline constexpr char ShowingOff[] = "ShowingOff_Animation";
inline constexpr char PutOnHat1[] = "PutOnHat1_Animation";
inline constexpr char PutOnHat2[] = "PutOnHat2_Animation";
inline constexpr char PutOnHat3[] = "PutOnHat3_Animation";
inline constexpr char PutOnCollar1[] = "PutOnCollar1_Animation";
inline constexpr char PutOnCollar2[] = "PutOnCollar2_Animation";
inline constexpr char PutOnCollar3[] = "PutOnCollar3_Animation";
inline constexpr char PutOnShoes1[] = "PutOnShoes1_Animation";
inline constexpr char PutOnShoes2[] = "PutOnShoes2_Animation";
inline constexpr char PutOnShoes3[] = "PutOnShoes3_Animation";

// Lists the constants in the order they are declared above. The compiler works out the length, but
// it does not notice a constant left out, so a new clip has to be added here by hand. The views
// point into the arrays above, which live as long as the program, and their lengths leave out the
// closing zero.
inline constexpr auto ALL = std::to_array<std::string_view>({
    SitIdle1,
    SitIdle2,
    SitIdle3,
    SitIdle4,
    SitIdle5,
    StandIdle1,
    Walk1,
    WalkCurious1,
    Run1,
    Jump1,
    Jump2,
    AttackJump1,
    Happy1,
    Eat,
    Drink,
    EatSatisfied,
    EatTreat,
    SitLitterBox,
    StandLitterBoxFinish,
    SleepIdle1,
    SleepStretching,
    StandFrontLowIdle1,
    StandFrontLowSniff1,
    AttackLowPaw1,
    AttackLowPaw2,
    BiteScared1,
    StandMeowScared1,
    StandShakeItem1,
    StandToAttack1,
    HidePeek,
    StandPawsToScreen1,
    PawsScreenIdle1,
    PawsScreenPet1,
    PawsScreenLick1,
    PawsScreenToStand1,
    Dance1,
    Dance2,
    Dance3,
    ShowingOff,
    PutOnHat1,
    PutOnHat2,
    PutOnHat3,
    PutOnCollar1,
    PutOnCollar2,
    PutOnCollar3,
    PutOnShoes1,
    PutOnShoes2,
    PutOnShoes3,
});

}  // namespace ClipNames
}  // namespace tabbyvale
