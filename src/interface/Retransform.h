#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"

namespace tabbyvale {
// A layout for one branding or platform: when they match, the object takes the new position,
// scale and (for a sprite) size. With neither set it always applies.
class Retransform : public tv::Behaviour {
    TV_CLASS(Retransform, tv::Behaviour)

public:
    std::string branding;
    std::string platform;
    tv::Vector3 newPosition{0.0f};
    tv::Vector3 newScale{1.0f};
    bool useFullScreenDimension = false;
    tv::Vector2 newDimensions{0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Check();
    void Apply();
};
}  // namespace tabbyvale
