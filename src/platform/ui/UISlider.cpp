/*
 * Turns a value from 0 to 1 into the width of a foreground widget. Awake, Update and SetValue all
 * end in ForceUpdate, which records the applied value so Update can notice direct writes to the
 * field.
 */
#include "platform/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/ui/UIWidget.h"

namespace tv {

TV_DEFINE_CLASS(UISlider) {
    c.Field("foregroundWidget", &UISlider::foregroundWidget);
    c.Field("fullWidth", &UISlider::fullWidth);
    c.Field("value", &UISlider::value);
    c.Method("SetValue", &UISlider::SetValue);
}

void UISlider::Awake() {
    if (UIWidget* foreground = foregroundWidget.get(); foreground && fullWidth <= 0)
        fullWidth = foreground->width;
    ForceUpdate();
}

void UISlider::Update() {
    if (value != applied_) ForceUpdate();
}

void UISlider::SetValue(float aValue) {
    value = aValue;
    ForceUpdate();
}

void UISlider::ForceUpdate() {
    // Written back before applied_ is set: a NaN never equals itself and would make Update reapply
    // it each frame.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    applied_ = value;
    UIWidget* foreground = foregroundWidget.get();
    if (!foreground) return;
    if (fullWidth <= 0) fullWidth = foreground->width;
    // Keep the left edge where it is, whatever the pivot.
    Transform* t = foreground->transform();
    // localRect depends on width, so the edge is read before the resize. Centred at x 0, 200 wide,
    // value 0.5: left -100, new width 100, new x -50.
    const float left = t->localPosition().x + foreground->localRect()[0].x * t->localScale().x;
    foreground->width = static_cast<int>(std::lround(static_cast<float>(fullWidth) * value));
    Vector3 position = t->localPosition();
    position.x = left - foreground->localRect()[0].x * t->localScale().x;
    t->SetLocalPosition(position);
}

}  // namespace tv
