#pragma once

#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace tv {

// A named axis driven by keys (and pointer buttons through KeyCode::Mouse0..2).
// The smoothed value walks towards the keys' target at `sensitivity` units per second and falls
// back to 0 at `gravity` units per second once no key is held; with `snap`, pressing the
// opposite direction jumps to 0 first. Axes with `pointerScale` follow the pointer's travel.
struct InputAxis {
    std::string name;
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    bool snap = true;
    int pointerAxis = -1;  // 0: pointer x, 1: pointer y
    float pointerScale = 0.1f;

    // The game's default set: Horizontal, Vertical (arrows and WASD), Fire1 to Fire3, Jump,
    // Submit, Cancel, Mouse X, Mouse Y.
    static std::vector<InputAxis> Defaults();
};

}  // namespace tv
