#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/ui/canvas/CanvasScaler.h"

namespace tv {
class Canvas;
}

namespace tabbyvale {
// A canvas scaler that can scale for a size other than the screen's: the screenshot tool
// renders the canvas at each shot's size.
class PemkoCanvasScaler : public tv::CanvasScaler {
    TV_CLASS(PemkoCanvasScaler, tv::CanvasScaler)

public:
    static constexpr float kLogBase = 2.0f;

    bool overrideScreenSize = false;
    tv::Vector2 overrideSize{0.0f};
    tv::Canvas* m_Canvas = nullptr;

    void OnEnable() override;

    void OverrideScreenSize(int aWidth, int aHeight);
    void ResetScreenSize();
    void CopySettings(const tv::CanvasScaler& aSource);
    // The scale for the current (or overridden) size, as HandleScaleWithScreenSize sets it.
    static float ScaleFor(const tv::Vector2& aSize, const tv::Vector2& aReference,
                          tv::ScreenMatchMode aMode, float aMatch);

protected:
    void HandleScaleWithScreenSize() override;
};
}  // namespace tabbyvale
