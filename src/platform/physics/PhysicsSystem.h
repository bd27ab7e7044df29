#pragma once

#include "platform/core/EngineSystem.h"

namespace tv {

// Runs the trigger events once per frame, after LateUpdate.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();

    std::string_view Name() const override { return "physics"; }
    void OnAfterLateUpdate() override;
    void OnShutdown() override;
};

}  // namespace tv
