#pragma once

#include <string>

#include "cat/Interactiveobject.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// The food bowl: the cat walks to it, eats, licks its lips facing the camera and stays where it
// is. The water bowl is the same station with other names (WaterBowlScript).
class FoodBowlScript : public Interactiveobject {
    TV_CLASS(FoodBowlScript, Interactiveobject)

public:
    FoodBowlScript();

    void Start() override;
    void SpecificObjectChanges() override;

protected:
    struct Names {
        const char* action;  // actionNameForVariables
        const char* effect;  // the splash, from the content bundle "Shared"
        const char* clip;    // the eating or drinking clip
        const char* sound;   // that clip's sound, by its short name
    };
    explicit FoodBowlScript(const Names& aNames);

private:
    Names pNames;
};
}  // namespace tabbyvale
