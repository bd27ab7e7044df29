/*
 * Maps tween progress to an alpha and writes it to the first target found: widget, then panel,
 * then a renderer that has a material. value() and SetValue() must test these in the same order,
 * or a read would come from a different target than the write.
 */
#include "platform/ui/TweenAlpha.h"

#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace tv {

TV_DEFINE_CLASS(TweenAlpha) {
    c.Field("from", &TweenAlpha::from);
    c.Field("to", &TweenAlpha::to);
}

float TweenAlpha::value() const {
    if (const auto* widget = GetComponent<UIWidget>()) return widget->alpha();
    if (const auto* panel = GetComponent<UIPanel>()) return panel->alpha;
    if (auto* renderer = GetComponent<Renderer>(); renderer && renderer->sharedMaterial()) {
        return renderer->sharedMaterial()->color().a;
    }
    // With no target the object counts as opaque, and SetValue does nothing.
    return 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
    if (auto* widget = GetComponent<UIWidget>()) {
        widget->SetAlpha(alpha);
    } else if (auto* panel = GetComponent<UIPanel>()) {
        panel->alpha = alpha;
    } else if (auto* renderer = GetComponent<Renderer>(); renderer && renderer->sharedMaterial()) {
        Material* material = renderer->material();
        Color c = material->color();
        c.a = alpha;
        material->SetColor(c);
    }
}

// Plain interpolation without clamping: from 0.2 to 1.0 at t = 0.5 gives 0.6.
void TweenAlpha::OnSample(float t) {
    SetValue(from + (to - from) * t);
}

}  // namespace tv
