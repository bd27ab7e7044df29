#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// Steps its material's texture through the four frames of a vertical strip.
class CrowdScrollScript : public tv::Behaviour {
    TV_CLASS(CrowdScrollScript, tv::Behaviour)

public:
    static constexpr int FRAME_COUNT = 4;

    float scrollSpeed = 0.25f;  // seconds per frame of the strip
    float tTime = 0.0f;
    int tIndex = 1;

    void Update() override;
};
}  // namespace tabbyvale
