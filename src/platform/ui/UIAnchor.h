#pragma once

#include "platform/core/Reflection.h"

namespace tv {

// One edge of a widget tied to the screen: `relative` runs from the screen's left (bottom)
// edge at 0 to its right (top) edge at 1; `absolute` adds interface pixels on top.
struct UIAnchor {
    bool enabled = false;
    float relative = 0.0f;
    float absolute = 0.0f;

    static void Fields(StructFields<UIAnchor>& f) {
        f.Field("enabled", &UIAnchor::enabled);
        f.Field("relative", &UIAnchor::relative);
        f.Field("absolute", &UIAnchor::absolute);
    }
};

}  // namespace tv
