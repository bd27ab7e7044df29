/*
 * Gives interface widgets their size, pivot, anchoring, inherited transparency and drawing order.
 * LateUpdate solves the anchors against the screen of the camera for the widget's layer, writing
 * size and local position. Visible walks the scene for one camera and returns its widgets sorted
 * back to front by depth. Subclasses supply geometry through Fill, built on localRect and
 * drawColor, which in turn depend on the pivot and on the widgets and panels above.
 */
#include "platform/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/LayerMask.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventTrigger.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace tv {

TV_DEFINE_CLASS(UIWidget) {
    c.Field("color", &UIWidget::color);
    c.Field("depth", &UIWidget::depth);
    c.Field("width", &UIWidget::width);
    c.Field("height", &UIWidget::height);
    c.Field("pivot", &UIWidget::pivot);
    c.Field("leftAnchor", &UIWidget::leftAnchor);
    c.Field("rightAnchor", &UIWidget::rightAnchor);
    c.Field("bottomAnchor", &UIWidget::bottomAnchor);
    c.Field("topAnchor", &UIWidget::topAnchor);
}

namespace {
// Scene and template files name these classes; naming them here keeps their registration in
// every program that draws a widget.
const bool kClassesKept = [] {
    (void)UISprite::StaticClass();
    (void)UILabel::StaticClass();
    (void)UITexture::StaticClass();
    (void)UIPanel::StaticClass();
    (void)UIRoot::StaticClass();
    (void)UICamera::StaticClass();
    (void)UIButton::StaticClass();
    (void)UIEventTrigger::StaticClass();
    (void)UISlider::StaticClass();
    (void)TweenAlpha::StaticClass();
    (void)TweenColor::StaticClass();
    (void)TweenPosition::StaticClass();
    (void)TweenScale::StaticClass();
    return true;
}();
}  // namespace

UIWidget::UIWidget() = default;
UIWidget::~UIWidget() = default;

// Starts at the parent, so a widget on the object itself is not returned; objects without a widget
// are passed over. Null when nothing is found, or for a null transform.
UIWidget* UIWidget::ParentWidget(const Transform* transform) {
    for (Transform* t = transform ? transform->parent() : nullptr; t; t = t->parent()) {
        if (auto* widget = t->gameObject()->GetComponent<UIWidget>()) return widget;
    }
    return nullptr;
}

// Multiplies down to one value: own alpha 0.5, a parent widget at 0.5 and a panel at 0.8 give 0.2.
// Only alpha is inherited, not the rest of the colour.
float UIWidget::finalAlpha() const {
    float a = color.a;
    // Widgets above this one, and panels at its own object and above.
    for (const Transform* t = transform(); t; t = t->parent()) {
        const GameObject* object = t->gameObject();
        if (t != transform()) {
            if (const auto* widget = object->GetComponent<UIWidget>()) a *= widget->color.a;
        }
        if (const auto* panel = object->GetComponent<UIPanel>()) a *= panel->alpha;
    }
    return a;
}

int UIWidget::panelDepth() const {
    const UIPanel* panel = UIPanel::Find(transform());
    // Widgets outside a panel sort as if in a panel of depth 0.
    return panel ? panel->depth : 0;
}

bool UIWidget::isVisible() const {
    return isActiveAndEnabled() && finalAlpha() > 0.001f;
}

void UIWidget::SetDimensions(int aWidth, int aHeight) {
    width = std::max(aWidth, 0);
    height = std::max(aHeight, 0);
}

Vector2 UIWidget::pivotOffset() const {
    const int index = static_cast<int>(pivot);
    // Relies on the pivots being numbered row by row from the top, three to a row. Index 5 is
    // column 2, row 1, which gives (1, 0.5): the middle of the right edge.
    const int column = index % 3;
    const int row = index / 3;  // 0 top, 1 middle, 2 bottom
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

std::array<Vector2, 2> UIWidget::localRect() const {
    const Vector2 size(static_cast<float>(std::max(width, 0)),
                       static_cast<float>(std::max(height, 0)));
    // The pivot is the local origin, so a centred widget 100 wide spans -50 to 50 and one with a
    // left pivot 0 to 100.
    const Vector2 min = -pivotOffset() * size;
    return {min, min + size};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    const auto [min, max] = localRect();
    const Transform* t = transform();
    // Order: bottom left, top left, top right, bottom right, before the transform's own rotation
    // or scale.
    return {t->TransformPoint({min.x, min.y, 0.0f}), t->TransformPoint({min.x, max.y, 0.0f}),
            t->TransformPoint({max.x, max.y, 0.0f}), t->TransformPoint({max.x, min.y, 0.0f})};
}

bool UIWidget::hasAnchors() const {
    return leftAnchor.enabled || rightAnchor.enabled || bottomAnchor.enabled || topAnchor.enabled;
}

void UIWidget::UpdateAnchors() {
    if (!hasAnchors()) return;
    const Camera* camera = UICamera::FindCameraForLayer(gameObject()->layer());
    // Without a camera for the layer there is no screen to measure against, so size and position
    // stay as they are.
    if (!camera) return;
    const std::array<Vector3, 4> screen = UICamera::ScreenCorners(*camera);
    // The screen in the space the widget's position lives in.
    const Transform* parent = transform()->parent();
    const auto toParent = [parent](const Vector3& p) {
        return parent ? parent->InverseTransformPoint(p) : p;
    };
    // Opposite corners are enough for both axes. They are converted to the parent's space because
    // the result is written as a local position.
    const Vector3 low = toParent(screen[0]);
    const Vector3 high = toParent(screen[2]);
    const Vector3 scale = transform()->localScale();
    const Vector2 pivotAt = pivotOffset();
    Vector3 position = transform()->localPosition();

    // One axis: both edges anchored resize; one edge moves the widget and keeps the size.
    const auto solve = [](const UIAnchor& lowAnchor, const UIAnchor& highAnchor, float screenLow,
                          float screenHigh, float pivotFraction, float axisScale, int& size,
                          float& centre) {
        // A scale near zero counts as 1, which keeps the division below finite.
        const float s = std::abs(axisScale) > 1e-6f ? axisScale : 1.0f;
        const float lowEdge =
            screenLow + (screenHigh - screenLow) * lowAnchor.relative + lowAnchor.absolute;
        const float highEdge =
            screenLow + (screenHigh - screenLow) * highAnchor.relative + highAnchor.absolute;
        if (lowAnchor.enabled && highAnchor.enabled) {
            // Edges are in parent units and the size in the widget's own, hence the division.
            // Edges at -630 and 630 with scale 2 give size 630 and, for a centred pivot, position
            // 0. Crossed edges give size 0.
            size = std::max(0, static_cast<int>(std::lround((highEdge - lowEdge) / s)));
            centre = lowEdge + pivotFraction * static_cast<float>(size) * s;
        } else if (lowAnchor.enabled) {
            centre = lowEdge + pivotFraction * static_cast<float>(size) * s;
        } else if (highAnchor.enabled) {
            // Measured back from the high edge: at 630 with size 100, scale 1 and a centred pivot,
            // the position is 580. With neither edge anchored, size and position on this axis pass
            // through unchanged.
            centre = highEdge - (1.0f - pivotFraction) * static_cast<float>(size) * s;
        }
    };
    solve(leftAnchor, rightAnchor, low.x, high.x, pivotAt.x, scale.x, width, position.x);
    solve(bottomAnchor, topAnchor, low.y, high.y, pivotAt.y, scale.y, height, position.y);
    transform()->SetLocalPosition(position);
}

// A plain widget has no geometry; it still counts as a rectangle for anchoring and as a link in
// the alpha chain.
void UIWidget::Fill(UIGeometry& out) {
    (void)out;
}

Mesh& UIWidget::drawMesh() {
    // Made on first request and owned by the widget, so the reference must not outlive it.
    if (!mesh_) mesh_ = std::make_unique<Mesh>();
    return *mesh_;
}

Color UIWidget::drawColor() const {
    Color c = color;
    // Replaces the widget's own alpha, which finalAlpha already includes; multiplying here would
    // apply it twice.
    c.a = finalAlpha();
    return c;
}

void UIWidget::LateUpdate() {
    UpdateAnchors();
}

std::vector<UIWidget*> UIWidget::Visible(const Camera& camera) {
    std::vector<UIWidget*> found;
    const LayerMask mask(camera.cullingMask);
    std::vector<const Transform*> stack;
    const auto& roots = World::Get().roots();
    // Pushed in reverse because the stack hands back the last entry first; the children below are
    // treated the same way.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    // Depth first in child order, so that equal depths draw parents before children.
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject* object = t->gameObject();
        // Skips the whole branch, since the children are not pushed.
        if (!object->activeInHierarchy()) continue;
        // Another layer hides only this object's widgets; its children are still visited, as they
        // may be on a layer the camera draws.
        if (mask.Contains(object->layer())) {
            for (UIWidget* widget : object->GetComponents<UIWidget>()) {
                if (widget->isVisible()) found.push_back(widget);
            }
        }
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    std::vector<std::pair<int, UIWidget*>> keyed;
    keyed.reserve(found.size());
    // Panel depth is looked up once per widget here, not in each comparison of the sort.
    for (UIWidget* widget : found) keyed.emplace_back(widget->panelDepth(), widget);
    // Panel depth outranks widget depth: depth 0 in a panel of depth 1 comes after depth 50 in a
    // panel of depth 0. The sort must be stable to keep the walk's order among equals.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->depth < b.second->depth;
    });
    for (size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].second;
    return found;
}

}  // namespace tv
