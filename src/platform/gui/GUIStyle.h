#pragma once

#include "platform/core/Math.h"

namespace tv {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// How a label or box looks: text size, colour and placement, and an optional background.
struct GUIStyle {
    int fontSize = 14;
    Color textColor = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Texture* background = nullptr;         // stretched over the rectangle
    Color backgroundColor = Color::clear;  // drawn when there is no background texture
    float padding = 2.0f;
};

struct GUISkin {
    GUIStyle label;
    GUIStyle box{14,  Color::white, TextAnchor::UpperCenter, nullptr, Color(0.0f, 0.0f, 0.0f, 0.6f),
                 4.0f};
};

}  // namespace tv
