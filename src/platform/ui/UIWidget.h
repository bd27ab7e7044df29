#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIGeometry.h"

namespace tv {

class Camera;
class Material;
class Mesh;

// Where a widget's own position lies on its rectangle.
enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <class E>
struct EnumNames;
template <>
struct EnumNames<UIPivot> {
    static constexpr std::array<std::string_view, 9> names{"TopLeft",    "Top",    "TopRight",
                                                           "Left",       "Center", "Right",
                                                           "BottomLeft", "Bottom", "BottomRight"};
};

// A rectangle of the interface with a colour, a depth and a size in interface pixels. A plain
// widget draws nothing: it groups others, and its alpha multiplies into every widget below it.
// Widgets are drawn by the interface camera that sees their layer, by panel depth, then by
// depth, lowest first (equal depths in hierarchy order).
class UIWidget : public Behaviour {
    TV_CLASS(UIWidget, Behaviour)

public:
    UIWidget();
    ~UIWidget() override;

    Color color = Color::white;
    int depth = 0;
    int width = 100;
    int height = 100;
    UIPivot pivot = UIPivot::Center;
    // Edges tied to the screen; an edge without anchor keeps the size.
    UIAnchor leftAnchor;
    UIAnchor rightAnchor;
    UIAnchor bottomAnchor;
    UIAnchor topAnchor;

    float alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    // Own alpha times that of every widget above it and of the panels it belongs to.
    float finalAlpha() const;
    // The depth of the panel the widget belongs to (0 without one): it sorts before depth.
    int panelDepth() const;
    // Active, enabled and not faded out: drawn and found by the pointer.
    bool isVisible() const;

    void SetDimensions(int aWidth, int aHeight);
    // The pivot as a fraction of the rectangle: (0, 0) bottom left, (1, 1) top right.
    Vector2 pivotOffset() const;
    // The rectangle in the object's local space: min and max corner.
    std::array<Vector2, 2> localRect() const;
    // World corners: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> worldCorners() const;

    bool hasAnchors() const;
    // Moves and sizes the widget to its anchored edges (the engine does it every frame).
    void UpdateAnchors();
    // The size its content asks for (a sprite's own size, a texture's size).
    virtual void MakePixelPerfect() {}

    // --- drawing (the interface camera's side) ---------------------------------------------------
    // Quads in local space, vertex colours with the final alpha. Nothing for a plain widget.
    virtual void Fill(UIGeometry& out);
    // Null when the widget has nothing to draw with.
    virtual Material* drawMaterial() { return nullptr; }
    Mesh& drawMesh();

    // The nearest widget on a parent of this transform's object (not on the object itself).
    static UIWidget* ParentWidget(const Transform* transform);
    // The widgets a camera draws, in drawing order.
    static std::vector<UIWidget*> Visible(const Camera& camera);

    void LateUpdate() override;

protected:
    Color drawColor() const;

private:
    std::unique_ptr<Mesh> mesh_;
};

}  // namespace tv
