#include "cat/WaterBowlScript.h"

#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(WaterBowlScript) {}

WaterBowlScript::WaterBowlScript()
    : FoodBowlScript(Names{"Drink", "Effects/Water_Feedback_PS", "Drink_Animation", "CatDrink"}) {}
}  // namespace tabbyvale
