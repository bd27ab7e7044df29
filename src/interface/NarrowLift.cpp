/*
 * Measures the screen in this object's own space each frame and sets heights from the values first
 * seen, so that repeated frames don't add up. Widgets with a bottom anchor move through that
 * anchor, at any depth; direct children without a vertical anchor move through their local
 * position.
 */
#include "interface/NarrowLift.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

namespace tabbyvale {
TV_DEFINE_CLASS(NarrowLift) {
    c.Field("narrowerThan", &NarrowLift::narrowerThan);
    c.Field("lift", &NarrowLift::lift);
    c.Field("liftOthers", &NarrowLift::liftOthers);
}

// Before the widgets' anchors are solved in the late update.
void NarrowLift::Update() {
    const tv::Camera* const tCamera = tv::UICamera::FindCameraForLayer(gameObject()->layer());
    if (!tCamera) return;
    const std::array<tv::Vector3, 4> tScreen = tv::UICamera::ScreenCorners(*tCamera);
    const float tWidth = std::abs(transform()->InverseTransformPoint(tScreen[2]).x -
                                  transform()->InverseTransformPoint(tScreen[0]).x);
    // With the defaults a width of 1000 is narrow: an anchor first seen at 20 goes to 120, an
    // unanchored child at y 50 to 110.
    const bool tNarrow = tWidth < narrowerThan;
    for (tv::UIWidget* const tWidget : gameObject()->GetComponentsInChildren<tv::UIWidget>(true)) {
        if (!tWidget->bottomAnchor.enabled) continue;
        // Stores on first sight only; later frames find the anchor already raised and still get
        // the first value back.
        const auto [tAt, tNew] = pAnchored.try_emplace(tWidget, tWidget->bottomAnchor.absolute);
        tWidget->bottomAnchor.absolute = tAt->second + (tNarrow ? lift : 0.0f);
    }
    for (int i = 0; i < transform()->childCount(); ++i) {
        tv::Transform* const tChild = transform()->GetChild(i);
        const tv::UIWidget* const tWidget = tChild->gameObject()->GetComponent<tv::UIWidget>();
        // Anchors decide this child's height, so it gets no second shift here.
        if (tWidget && (tWidget->bottomAnchor.enabled || tWidget->topAnchor.enabled)) continue;
        tv::Vector3 tAt = tChild->localPosition();
        const auto [tAuthored, tNew] = pPlaced.try_emplace(tChild, tAt.y);
        tAt.y = tAuthored->second + (tNarrow ? liftOthers : 0.0f);
        tChild->SetLocalPosition(tAt);
    }
}
}  // namespace tabbyvale
