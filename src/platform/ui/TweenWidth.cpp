/*
 * Each sample sets the widget's width between two whole-pixel ends and passes its current height
 * back unchanged; an object without a widget is skipped.
 */
#include "platform/ui/TweenWidth.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/UIWidget.h"

namespace tv {

TV_DEFINE_CLASS(TweenWidth) {
    c.Field("from", &TweenWidth::from);
    c.Field("to", &TweenWidth::to);
}

void TweenWidth::OnSample(float t) {
    UIWidget* const widget = gameObject()->GetComponent<UIWidget>();
    if (!widget) return;
    const float width =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Rounds to the nearest pixel: 100 to 205 at t = 0.5 is 152.5, which becomes 153.
    widget->SetDimensions(static_cast<int>(std::lround(width)), widget->height);
}

}  // namespace tv
