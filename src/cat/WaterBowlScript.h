#pragma once

#include "cat/FoodBowlScript.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// The water bowl: the food bowl's sequence with drinking instead of eating.
class WaterBowlScript : public FoodBowlScript {
    TV_CLASS(WaterBowlScript, FoodBowlScript)

public:
    WaterBowlScript();
};
}  // namespace tabbyvale
