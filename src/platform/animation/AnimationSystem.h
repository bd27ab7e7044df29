#pragma once

#include "platform/core/EngineSystem.h"

namespace tv {

// Samples every active, enabled Animation once per frame, after the updates and timed routines
// and before LateUpdate.
class AnimationSystem : public EngineSystem {
public:
    std::string_view Name() const override { return "animation"; }
    void OnAfterUpdate() override;
    // The same step with an explicit frame time (tests, tools).
    static void SampleAll(float deltaTime);
};

}  // namespace tv
