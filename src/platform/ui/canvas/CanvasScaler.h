#pragma once

#include <array>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"

namespace tv {

class Canvas;

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

template <class E>
struct EnumNames;
template <>
struct EnumNames<ScaleMode> {
    static constexpr std::array<std::string_view, 3> names{
        "ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"};
};
template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::array<std::string_view, 3> names{"MatchWidthOrHeight", "Expand",
                                                           "Shrink"};
};
template <>
struct EnumNames<Unit> {
    static constexpr std::array<std::string_view, 5> names{"Centimeters", "Millimeters", "Inches",
                                                           "Points", "Picas"};
};

// Sets the scale factor of the canvas on its object every frame: a constant factor, one that
// follows the screen's size against a reference resolution, or one from the screen's DPI.
class CanvasScaler : public Behaviour {
    TV_CLASS(CanvasScaler, Behaviour)

public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Applies the current mode now.
    void Handle();

protected:
    virtual void HandleConstantPixelSize();
    virtual void HandleScaleWithScreenSize();
    virtual void HandleConstantPhysicalSize();
    void SetScaleFactor(float aScaleFactor);
    void SetReferencePixelsPerUnit(float aReferencePixelsPerUnit);

    Canvas* canvas() const;
};

}  // namespace tv
