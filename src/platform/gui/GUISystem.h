#pragma once

#include "platform/core/EngineSystem.h"

namespace tv {

// Draws the immediate-mode GUI collected during OnGUI over the rendered scene.
class GUISystem : public EngineSystem {
public:
    std::string_view Name() const override { return "gui"; }
    void OnGUIBegin() override;
    void OnGUIEnd() override;
};

}  // namespace tv
