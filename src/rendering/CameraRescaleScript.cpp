/*
 * Wraps each render of the camera on the same object. OnPreRender picks a size and points the
 * camera at a temporary texture; OnPostRender copies that to the screen and releases it, so the
 * two must run as a pair. ShouldResize turns FPSCounter's frame rate into a step up or down, and
 * GetSize applies it to the display size that Awake stored. Awake therefore has to run first.
 */
#include "rendering/CameraRescaleScript.h"

#include <algorithm>

#include "framework/Debug.h"
#include "framework/FPSCounter.h"
#include "framework/GameData.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

namespace tabbyvale {
// width and height are not registered, as GetSize derives them from these fields.
TV_DEFINE_CLASS(CameraRescaleScript) {
    c.Field("mode", &CameraRescaleScript::mode);
    c.Field("downSample", &CameraRescaleScript::downSample);
    c.Field("rescaleStep", &CameraRescaleScript::rescaleStep);
    c.Field("rescaleIterations", &CameraRescaleScript::rescaleIterations);
    c.Field("maxRescaleIterations", &CameraRescaleScript::maxRescaleIterations);
    c.Field("targetFrameRate", &CameraRescaleScript::targetFrameRate);
    c.Field("debug", &CameraRescaleScript::debug);
    c.Field("forcedFrameRate", &CameraRescaleScript::forcedFrameRate);
}

void CameraRescaleScript::Awake() {
    const tv::Resolution display = tv::Screen::currentResolution();
    sourceSize = size =
        tv::Vector2(static_cast<float>(display.width), static_cast<float>(display.height));
    // Saved before the desktop branch changes the delay, so that later waits return to the shorter
    // value.
    sourceDynamicRescaleDelay = dynamicRescaleDelay;
    if (!GameData::isMobile) {
        // Desktops aim lower and wait longer before the first decision only.
        targetFrameRate = 30;
        dynamicRescaleDelay = 3.0f;
    }
    GetSize(ResizeMode::None);
    _camera = GetComponent<tv::Camera>();
    if (!_camera) {
        Debug::LogError(
            "[CameraRescaleScript] No camera on \"" + gameObject()->name() + "\"; disabled",
            gameObject());
        SetEnabled(false);
    }
    // The camera has no separate forced-texture mode to switch off: its target is set per frame.
}

void CameraRescaleScript::OnPreRender() {
    if (!_camera) return;
    if (debug) tv::Application::SetTargetFrameRate(forcedFrameRate);
    GetSize(ShouldResize());
    _rt = tv::RenderTexture::GetTemporary(width, height, 24);
    _rt->DiscardContents();
    _camera->targetTexture = _rt;
}

void CameraRescaleScript::OnPostRender() {
    // Nothing to copy when OnPreRender returned early for want of a camera.
    if (!_rt) return;
    // Detached first, so the camera does not keep pointing at a texture that is about to be
    // released.
    if (_camera) _camera->targetTexture = nullptr;
    tv::Graphics::Blit(_rt, nullptr);
    tv::RenderTexture::ReleaseTemporary(_rt);
    _rt = nullptr;
}

CameraRescaleScript::ResizeMode CameraRescaleScript::ShouldResize() {
    // While the delay runs, no decision is made; the frame that brings it to zero still returns
    // None.
    if (dynamicRescaleDelay > 0.0f) {
        dynamicRescaleDelay = std::max(0.0f, dynamicRescaleDelay - tv::Time::unscaledDeltaTime());
        return ResizeMode::None;
    }
    const int fps = FPSCounter::now;
    if (fps <= targetFrameRate) {
        dynamicRescaleDelay = sourceDynamicRescaleDelay;
        return ResizeMode::Down;
    }
    // The gap of 5 stops the size from flipping back and forth: with a target of 30, up to 30
    // shrinks, 31 to 34 holds, and 35 or more grows.
    if (fps - targetFrameRate >= 5) {
        dynamicRescaleDelay = sourceDynamicRescaleDelay;
        return ResizeMode::Up;
    }
    return ResizeMode::None;
}

void CameraRescaleScript::GetSize(ResizeMode aResizeMode) {
    switch (mode) {
        case Modes::DownSample: {
            const auto index = static_cast<size_t>(downSample);
            // A downSample value outside the table, negative ones included, falls back to full
            // size.
            const float multiplier =
                index < downSampleMultipliers.size() ? downSampleMultipliers[index] : 1.0f;
            width = static_cast<int>(sourceSize.x * multiplier);
            height = static_cast<int>(sourceSize.y * multiplier);
            break;
        }
        case Modes::Rescale: {
            if (aResizeMode == ResizeMode::Down)
                rescaleIterations = std::min(maxRescaleIterations, rescaleIterations + 1);
            else if (aResizeMode == ResizeMode::Up)
                rescaleIterations = std::max(0, rescaleIterations - 1);
            // Computed from the full size each time, so rounding does not build up. At 1920x1080
            // with a step of 0.1, two iterations give a factor of 0.8 and 1536x864.
            const float factor = 1.0f - rescaleStep * static_cast<float>(rescaleIterations);
            width = static_cast<int>(sourceSize.x * factor + 0.5f);
            height = static_cast<int>(sourceSize.y * factor + 0.5f);
            break;
        }
        default:
            break;
    }
    // A tiny display or a deep reduction must still leave an image to render into.
    width = std::max(width, 1);
    height = std::max(height, 1);
    size = tv::Vector2(static_cast<float>(width), static_cast<float>(height));
}
}  // namespace tabbyvale
