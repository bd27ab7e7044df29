/*
 * Scales a canvas for either the real screen or a size set by the caller. OverrideScreenSize
 * stores the size and rescales at once, and the override stays in force for later scale updates
 * until ResetScreenSize clears it. ScaleFor holds the arithmetic and depends on nothing but its
 * arguments.
 */
#include "tools/PemkoCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Screen.h"
#include "platform/ui/canvas/Canvas.h"

namespace tabbyvale {
TV_DEFINE_CLASS(PemkoCanvasScaler) {
    c.Field("overrideScreenSize", &PemkoCanvasScaler::overrideScreenSize);
    c.Field("overrideSize", &PemkoCanvasScaler::overrideSize);
}

void PemkoCanvasScaler::OnEnable() {
    m_Canvas = GetComponent<tv::Canvas>();
    tv::CanvasScaler::OnEnable();
}

void PemkoCanvasScaler::OverrideScreenSize(int aWidth, int aHeight) {
    overrideScreenSize = true;
    overrideSize = {static_cast<float>(aWidth), static_cast<float>(aHeight)};
    HandleScaleWithScreenSize();
}

// Clears the flag only: the canvas keeps its last scale until HandleScaleWithScreenSize runs
// again.
void PemkoCanvasScaler::ResetScreenSize() {
    overrideScreenSize = false;
}

void PemkoCanvasScaler::CopySettings(const tv::CanvasScaler& aSource) {
    uiScaleMode = aSource.uiScaleMode;
    referenceResolution = aSource.referenceResolution;
    screenMatchMode = aSource.screenMatchMode;
    matchWidthOrHeight = aSource.matchWidthOrHeight;
    referencePixelsPerUnit = aSource.referencePixelsPerUnit;
    scaleFactor = aSource.scaleFactor;
    physicalUnit = aSource.physicalUnit;
    fallbackScreenDPI = aSource.fallbackScreenDPI;
    defaultSpriteDPI = aSource.defaultSpriteDPI;
}

float PemkoCanvasScaler::ScaleFor(const tv::Vector2& aSize, const tv::Vector2& aReference,
                                  tv::ScreenMatchMode aMode, float aMatch) {
    switch (aMode) {
        // Blends the two ratios as logarithms so that opposite ratios cancel out. With ratios 2
        // and 0.5 and aMatch 0.5 the logs are 1 and -1, their middle is 0 and the scale is 1,
        // where a plain average would give 1.25. Sizes must be above zero.
        case tv::ScreenMatchMode::MatchWidthOrHeight: {
            const float tLogWidth = std::log(aSize.x / aReference.x) / std::log(kLogBase);
            const float tLogHeight = std::log(aSize.y / aReference.y) / std::log(kLogBase);
            return std::pow(kLogBase, tLogWidth + (tLogHeight - tLogWidth) * aMatch);
        }
        // For the same ratios Expand gives 0.5, so the whole reference area fits, and Shrink gives
        // 2, so it fills the size and may run past it.
        case tv::ScreenMatchMode::Expand:
            return std::min(aSize.x / aReference.x, aSize.y / aReference.y);
        case tv::ScreenMatchMode::Shrink:
            return std::max(aSize.x / aReference.x, aSize.y / aReference.y);
    }
    return 0.0f;
}

void PemkoCanvasScaler::HandleScaleWithScreenSize() {
    const tv::Vector2 tSize = overrideScreenSize
                                  ? overrideSize
                                  : tv::Vector2{static_cast<float>(tv::Screen::width()),
                                                static_cast<float>(tv::Screen::height())};
    SetScaleFactor(ScaleFor(tSize, referenceResolution, screenMatchMode, matchWidthOrHeight));
    SetReferencePixelsPerUnit(referencePixelsPerUnit);
}
}  // namespace tabbyvale
