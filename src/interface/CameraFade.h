#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/gui/GUIStyle.h"

namespace tv {
class Texture2D;
}

namespace tabbyvale {
// A full-screen colour drawn over everything in the immediate-mode GUI, fading towards a
// target colour at a fixed rate per second.
class CameraFade : public tv::Behaviour {
    TV_CLASS(CameraFade, tv::Behaviour)

public:
    CameraFade();
    ~CameraFade() override;

    tv::GUIStyle m_BackgroundStyle;
    std::unique_ptr<tv::Texture2D> m_FadeTexture;
    tv::Color m_CurrentScreenOverlayColor{0.0f, 0.0f, 0.0f, 0.0f};
    tv::Color m_TargetScreenOverlayColor{0.0f, 0.0f, 0.0f, 0.0f};
    tv::Color m_DeltaColor{0.0f, 0.0f, 0.0f, 0.0f};
    int m_FadeGUIDepth = -1000;

    void SetScreenOverlayColor(const tv::Color& newScreenOverlayColor);
    // A duration of 0 or less jumps to the colour and ends any running fade there.
    void StartFade(const tv::Color& newScreenOverlayColor, float fadeDuration);

    void Awake() override;
    void OnGUI() override;
};
}  // namespace tabbyvale
