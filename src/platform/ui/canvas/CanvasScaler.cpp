/*
 * Works out a scale factor and a pixels-per-unit value and writes them into the Canvas on the same
 * object. OnEnable and Update both go through Handle, which picks one method by mode, so a new
 * screen size or setting takes effect at the next update. The canvas reads the scale factor when
 * it lays out and draws.
 */
#include "platform/ui/canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Screen.h"
#include "platform/ui/canvas/Canvas.h"

namespace tv {

TV_DEFINE_CLASS(CanvasScaler) {
    c.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    c.Field("scaleFactor", &CanvasScaler::scaleFactor);
    c.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    c.Field("referenceResolution", &CanvasScaler::referenceResolution);
    c.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    c.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    c.Field("physicalUnit", &CanvasScaler::physicalUnit);
    c.Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI);
    c.Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
}

void CanvasScaler::OnEnable() {
    Handle();
}

void CanvasScaler::Update() {
    Handle();
}

void CanvasScaler::OnDisable() {
    // These are the defaults of Canvas's own fields, so nothing of the mode remains after
    // disabling.
    SetScaleFactor(1.0f);
    SetReferencePixelsPerUnit(100.0f);
}

void CanvasScaler::Handle() {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            HandleConstantPixelSize();
            break;
        case ScaleMode::ScaleWithScreenSize:
            HandleScaleWithScreenSize();
            break;
        case ScaleMode::ConstantPhysicalSize:
            HandleConstantPhysicalSize();
            break;
    }
}

void CanvasScaler::HandleConstantPixelSize() {
    SetScaleFactor(scaleFactor);
    SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    const Vector2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    float scale = 0.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms lets opposite ratios cancel. A 1600 x 300 screen against 800 x
            // 600 has ratios 2 and 0.5, logs 1 and -1; a match of 0.5 gives 0, so scale 1, where a
            // plain average would give 1.25.
            const float logWidth = std::log2(size.x / referenceResolution.x);
            const float logHeight = std::log2(size.y / referenceResolution.y);
            scale = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
            break;
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area on screen: 1600 x 900 against 800 x
            // 600 gives 1.5, a canvas about 1067 x 600.
            scale = std::min(size.x / referenceResolution.x, size.y / referenceResolution.y);
            break;
        case ScreenMatchMode::Shrink:
            // The larger ratio keeps the canvas within the reference: the same screen gives 2, a
            // canvas of 800 x 450.
            scale = std::max(size.x / referenceResolution.x, size.y / referenceResolution.y);
            break;
    }
    SetScaleFactor(scale);
    SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPhysicalSize() {
    const float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : fallbackScreenDPI;
    float unitsPerInch = 72.0f;
    switch (physicalUnit) {
        case Unit::Centimeters:
            unitsPerInch = 2.54f;
            break;
        case Unit::Millimeters:
            unitsPerInch = 25.4f;
            break;
        case Unit::Inches:
            unitsPerInch = 1.0f;
            break;
        case Unit::Points:
            unitsPerInch = 72.0f;
            break;
        case Unit::Picas:
            unitsPerInch = 6.0f;
            break;
    }
    // Pixels per unit: 96 DPI in points gives 96 / 72, about 1.33.
    SetScaleFactor(dpi / unitsPerInch);
    SetReferencePixelsPerUnit(referencePixelsPerUnit * unitsPerInch / defaultSpriteDPI);
}

void CanvasScaler::SetScaleFactor(float aScaleFactor) {
    // Without a Canvas on the object this does nothing.
    if (Canvas* target = canvas()) target->scaleFactor = aScaleFactor;
}

void CanvasScaler::SetReferencePixelsPerUnit(float aReferencePixelsPerUnit) {
    if (Canvas* target = canvas()) target->referencePixelsPerUnit = aReferencePixelsPerUnit;
}

Canvas* CanvasScaler::canvas() const {
    return GetComponent<Canvas>();
}

}  // namespace tv
