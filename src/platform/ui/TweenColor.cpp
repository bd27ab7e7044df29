/*
 * Blends two colours by tween progress and writes the result to the object's widget, or failing
 * that to its renderer's material. value() and SetValue() look for the target in the same order,
 * so what is read is what was written.
 */
#include "platform/ui/TweenColor.h"

#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIWidget.h"

namespace tv {

TV_DEFINE_CLASS(TweenColor) {
    c.Field("from", &TweenColor::from);
    c.Field("to", &TweenColor::to);
}

Color TweenColor::value() const {
    if (const auto* widget = GetComponent<UIWidget>()) return widget->color;
    if (auto* renderer = GetComponent<Renderer>(); renderer && renderer->sharedMaterial()) {
        return renderer->sharedMaterial()->color();
    }
    // Stands in when there is neither a widget nor a material to read.
    return Color::white;
}

void TweenColor::SetValue(const Color& color) {
    if (auto* widget = GetComponent<UIWidget>()) {
        widget->color = color;
    } else if (auto* renderer = GetComponent<Renderer>(); renderer && renderer->sharedMaterial()) {
        renderer->material()->SetColor(color);
    }
}

void TweenColor::OnSample(float t) {
    SetValue(Color::LerpUnclamped(from, to, t));
}

}  // namespace tv
