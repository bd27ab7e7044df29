/*
 * Resolves an element's rectangle from its anchors and offsets. WorldRect climbs the parents first
 * and applies RectIn on the way back down, recomputing everything on each call.
 */
#include "platform/ui/canvas/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/canvas/Canvas.h"

namespace tv {

TV_DEFINE_CLASS(RectTransform) {
    c.Field("anchorMin", &RectTransform::anchorMin);
    c.Field("anchorMax", &RectTransform::anchorMax);
    c.Field("offsetMin", &RectTransform::offsetMin);
    c.Field("offsetMax", &RectTransform::offsetMax);
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    offsetMin = {0.0f, 0.0f};
    offsetMax = {0.0f, 0.0f};
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // In a parent 800 wide at x 0, anchors of 0.5 with offsets -50 and 50 give 350 to 450. Crossed
    // corners give a negative size, which Canvas::Draw skips.
    const float x0 = parent.x + parent.width * anchorMin.x + offsetMin.x;
    const float y0 = parent.y + parent.height * anchorMin.y + offsetMin.y;
    const float x1 = parent.x + parent.width * anchorMax.x + offsetMax.x;
    const float y1 = parent.y + parent.height * anchorMax.y + offsetMax.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::WorldRect(const Rect& canvasRect) const {
    Rect parentRect = canvasRect;
    const Transform* parent = transform()->parent();
    // The canvas object itself is the outermost rectangle.
    if (parent && !parent->gameObject()->GetComponent<Canvas>()) {
        // A parent without a RectTransform ends the climb, and the canvas rectangle is used.
        if (const auto* parentRectTransform = parent->gameObject()->GetComponent<RectTransform>()) {
            parentRect = parentRectTransform->WorldRect(canvasRect);
        }
    }
    return RectIn(parentRect);
}

}  // namespace tv
