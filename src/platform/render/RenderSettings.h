#pragma once

#include "platform/core/Math.h"

namespace tv {

// Scene-wide lighting: the ambient term of the lit shader and the colour skybox clears use.
class RenderSettings {
public:
    static Color ambientLight;
    static Color skyColor;
};

}  // namespace tv
