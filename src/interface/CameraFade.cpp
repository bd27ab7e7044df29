/*
 * Fades a screen-wide colour by recolouring a one-pixel texture that serves as the background of
 * an empty GUI label. StartFade stores the target and a per-second rate, and OnGUI moves the
 * current colour by that rate before drawing it. SetScreenOverlayColor is the one place that
 * changes the current colour, which keeps the texture in step with it.
 */
#include "interface/CameraFade.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/gui/GUI.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"

namespace tabbyvale {
TV_DEFINE_CLASS(CameraFade) {
    c.Field("m_CurrentScreenOverlayColor", &CameraFade::m_CurrentScreenOverlayColor);
    c.Field("m_TargetScreenOverlayColor", &CameraFade::m_TargetScreenOverlayColor);
    c.Field("m_FadeGUIDepth", &CameraFade::m_FadeGUIDepth);
}

// Defined here, where Texture2D is a complete type, because the header only forward-declares it
// and the unique_ptr member needs the full type to delete it.
CameraFade::CameraFade() = default;
CameraFade::~CameraFade() = default;

void CameraFade::Awake() {
    m_FadeTexture = std::make_unique<tv::Texture2D>(1, 1);
    // The style only borrows the texture; m_FadeTexture owns it and must outlive its use in
    // drawing.
    m_BackgroundStyle.background = m_FadeTexture.get();
    SetScreenOverlayColor(m_CurrentScreenOverlayColor);
}

void CameraFade::SetScreenOverlayColor(const tv::Color& newScreenOverlayColor) {
    m_CurrentScreenOverlayColor = newScreenOverlayColor;
    // Before Awake there is no texture, so the colour is just stored; Awake applies it once the
    // texture exists.
    if (!m_FadeTexture) return;
    m_FadeTexture->SetPixel(0, 0, m_CurrentScreenOverlayColor);
    m_FadeTexture->Apply();
}

void CameraFade::StartFade(const tv::Color& newScreenOverlayColor, float fadeDuration) {
    if (fadeDuration > 0.0f) {
        m_TargetScreenOverlayColor = newScreenOverlayColor;
        // Change per second: going from alpha 0 to 1 over 2 seconds gives 0.5, so a frame of 0.1 s
        // adds 0.05.
        m_DeltaColor =
            (m_TargetScreenOverlayColor - m_CurrentScreenOverlayColor) * (1.0f / fadeDuration);
        return;
    }
    m_TargetScreenOverlayColor = newScreenOverlayColor;
    m_DeltaColor = tv::Color(0.0f, 0.0f, 0.0f, 0.0f);
    SetScreenOverlayColor(newScreenOverlayColor);
}

void CameraFade::OnGUI() {
    if (m_CurrentScreenOverlayColor != m_TargetScreenOverlayColor) {
        const float dt = tv::Time::deltaTime();
        // Only the alpha decides when the fade has arrived.
        if (std::abs(m_CurrentScreenOverlayColor.a - m_TargetScreenOverlayColor.a) <
            std::abs(m_DeltaColor.a) * dt) {
            // Once less than one step remains, the colour lands exactly on the target, which stops
            // the overshoot and makes the outer comparison false from then on.
            SetScreenOverlayColor(m_TargetScreenOverlayColor);
            m_DeltaColor = tv::Color(0.0f, 0.0f, 0.0f, 0.0f);
        } else {
            SetScreenOverlayColor(m_CurrentScreenOverlayColor + m_DeltaColor * dt);
        }
    }
    if (m_CurrentScreenOverlayColor.a > 0.0f) {
        tv::GUI::depth = m_FadeGUIDepth;
        const float w = static_cast<float>(tv::Screen::width()),
                    h = static_cast<float>(tv::Screen::height());
        tv::GUI::Label(tv::Rect(-10.0f, -10.0f, w + 10.0f, h + 10.0f), std::string(),
                       m_BackgroundStyle);
    }
}
}  // namespace tabbyvale
