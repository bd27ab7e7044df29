#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class CatVars;

// The cat's root component. This holds what the needs rules use: the selected cat's skin and
// personality, the six skin materials, the sleeping flag and the needs tick, and forwards the
// needs operations to CatVars on the same object. The behaviour states build on it.
class CatScript : public tv::Behaviour {
    TV_CLASS(CatScript, tv::Behaviour)

public:
    // Registers the cat, takes the name other parts find it by and fetches its companions.
    void Awake() override;

    void SetCatVars();
    void VarsAfterAction(const std::string& tAction);
    void ResetCatVars(const std::string& tAction);

    // Step of every frame of a started game: one needs action per second of game time
    // ("SleepPerSec" while asleep, else "PerSec"). The overshoot is dropped, and a paused game
    // (frame time 0) never ticks.
    void RunNeedsTick();

    static constexpr const char* OBJECT_NAME = "Cat_Prefab";
    static constexpr int SKIN_COUNT = 6;

    tv::Ref<CatVars> catVars;
    int skin = 0;
    std::string multiplier;
    // One material per skin, assigned on the cat's template.
    std::vector<tv::Ref<tv::Material>> CatMaterial = std::vector<tv::Ref<tv::Material>>(SKIN_COUNT);
    bool isSleeping = false;
    float perSecTimer = 1.0f;
};
