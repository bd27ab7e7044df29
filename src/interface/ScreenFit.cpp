#include "interface/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"

namespace tabbyvale {
TV_DEFINE_CLASS(ScreenFit) {
    c.Field("designWidth", &ScreenFit::designWidth);
    c.Field("reserve", &ScreenFit::reserve);
}

float ScreenFit::ScaleFor(float aScreenWidth) const {
    if (designWidth <= 0.0f) return pAuthored;
    return pAuthored * std::clamp((aScreenWidth - reserve) / designWidth, 0.1f, 1.0f);
}

void ScreenFit::Awake() {
    pAuthored = transform()->localScale().x;
}

// Before the widgets' anchors are solved in the late update, so they see the new scale.
void ScreenFit::Update() {
    const tv::Camera* const tCamera = tv::UICamera::FindCameraForLayer(gameObject()->layer());
    if (!tCamera) return;
    const std::array<tv::Vector3, 4> tScreen = tv::UICamera::ScreenCorners(*tCamera);
    // The screen's width where this object's size is measured: in its parent's space.
    const tv::Transform* const tParent = transform()->parent();
    const auto tLocal = [tParent](const tv::Vector3& p) {
        return tParent ? tParent->InverseTransformPoint(p) : p;
    };
    const float tWidth = std::abs(tLocal(tScreen[2]).x - tLocal(tScreen[0]).x);
    const float tScale = ScaleFor(tWidth);
    if (std::abs(transform()->localScale().x - tScale) > 1e-4f)
        transform()->SetLocalScale(tv::Vector3(tScale, tScale, transform()->localScale().z));
}
}  // namespace tabbyvale
