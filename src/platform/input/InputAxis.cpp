/*
 * Builds the default axis table that InputState installs on construction: smoothed directions,
 * instant buttons and pointer-travel axes.
 */
#include "platform/input/InputAxis.h"

namespace tv {

std::vector<InputAxis> InputAxis::Defaults() {
    using K = KeyCode;
    // Buttons react at once: a large sensitivity reaches 1 within any frame.
    constexpr float kInstant = 1000.0f;
    // Values follow the field order, gravity before sensitivity, then snap, pointerAxis and
    // pointerScale. With pointerAxis at -1 the scale is not read; at a scale of 0.1, 20 pixels of
    // travel give 2.
    return {
        {"Horizontal", {K::RightArrow, K::D}, {K::LeftArrow, K::A}, 3.0f, 3.0f, true, -1, 0.0f},
        {"Vertical", {K::UpArrow, K::W}, {K::DownArrow, K::S}, 3.0f, 3.0f, true, -1, 0.0f},
        {"Fire1", {K::LeftControl, K::Mouse0}, {}, kInstant, kInstant, false, -1, 0.0f},
        {"Fire2", {K::LeftAlt, K::Mouse1}, {}, kInstant, kInstant, false, -1, 0.0f},
        {"Fire3", {K::LeftShift, K::Mouse2}, {}, kInstant, kInstant, false, -1, 0.0f},
        {"Jump", {K::Space}, {}, kInstant, kInstant, false, -1, 0.0f},
        {"Submit", {K::Return, K::KeypadEnter}, {}, kInstant, kInstant, false, -1, 0.0f},
        {"Cancel", {K::Escape}, {}, kInstant, kInstant, false, -1, 0.0f},
        {"Mouse X", {}, {}, 0.0f, 0.0f, false, 0, 0.1f},
        {"Mouse Y", {}, {}, 0.0f, 0.0f, false, 1, 0.1f},
    };
}

}  // namespace tv
