#pragma once

#include "platform/gui/GUIStyle.h"
#include "platform/render/Rect.h"

#include <string>

namespace tv {

class Texture;

// Immediate-mode drawing in GUI coordinates (pixels, origin top left), called from OnGUI. What
// is drawn is kept until the end of the GUI phase and then drawn over the scene, the highest
// depth first (so lower depths end up on top), in call order within a depth.
class GUI {
public:
    static Color color;  // multiplies everything drawn
    static int depth;

    static GUISkin& skin();

    static void Label(const Rect& position, const std::string& text);
    static void Label(const Rect& position, const std::string& text, const GUIStyle& style);
    // A texture as a label: drawn at its own size centred in (or clipped to) the rectangle's
    // top left per the style's alignment.
    static void Label(const Rect& position, Texture* image, const GUIStyle& style);
    static void Label(const Rect& position, Texture* image) {
        Label(position, image, skin().label);
    }
    static void Box(const Rect& position, const std::string& text);
    static void Box(const Rect& position, const std::string& text, const GUIStyle& style);
    // Stretched over the rectangle.
    static void DrawTexture(const Rect& position, Texture* image);

    // The engine's GUI phase: start collecting, then draw what was collected.
    static void BeginFrame();
    static void EndFrame();
    static size_t PendingCount();
};

}  // namespace tv
