/*
 * Builds the water bowl by handing the food bowl's constructor its own four names, overriding no
 * behaviour.
 */
#include "cat/WaterBowlScript.h"

#include "cat/ClipNames.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(WaterBowlScript) {}

WaterBowlScript::WaterBowlScript()
    : FoodBowlScript(Names{"Drink", "Effects/Water_Feedback_PS", ClipNames::Drink, "CatDrink"}) {}
}  // namespace tabbyvale
