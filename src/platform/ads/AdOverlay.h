#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tv {

// The advertising network's own scene object: delivers its callbacks and takes the player's
// taps every frame, and draws the advert on screen over the game.
class AdOverlay : public Behaviour {
    TV_CLASS(AdOverlay, Behaviour)

public:
    void Update() override;
    void OnGUI() override;
};

}  // namespace tv
