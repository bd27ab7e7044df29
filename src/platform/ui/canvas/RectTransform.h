#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace tv {

// The rectangle of a canvas element, tied to its parent's rectangle: the anchors are fractions
// of the parent (0-1), the offsets move the corners from the anchors in canvas units.
class RectTransform : public Component {
    TV_CLASS(RectTransform, Component)

public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin{-50.0f, -50.0f};
    Vector2 offsetMax{50.0f, 50.0f};

    // Anchors (0, 0) to (1, 1) with zero offsets: the whole parent.
    void Stretch();
    // The rectangle inside a parent rectangle (lower-left origin).
    Rect RectIn(const Rect& parent) const;
    // The rectangle in canvas units, walking up the element's parents to the canvas rectangle.
    Rect WorldRect(const Rect& canvasRect) const;
};

}  // namespace tv
