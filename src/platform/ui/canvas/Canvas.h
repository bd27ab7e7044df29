#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"

namespace tv {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

template <class E>
struct EnumNames;
template <>
struct EnumNames<RenderMode> {
    static constexpr std::array<std::string_view, 2> names{"ScreenSpaceOverlay",
                                                           "ScreenSpaceCamera"};
};

// A screen-space interface of anchored rectangles (RectTransform) and raw images below this
// object. Overlay: drawn over the last camera that draws to the screen. Camera: drawn by
// worldCamera after its scene, into whatever that camera targets, in front of the scene.
// One canvas unit is scaleFactor pixels (a CanvasScaler sets it).
class Canvas : public Behaviour {
    TV_CLASS(Canvas, Behaviour)

public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;

    // Every canvas, enabled or not, in creation order.
    static const std::vector<Canvas*>& list();
    // The canvas rectangle in canvas units for a target of the given pixel size.
    Rect CanvasRect(int pixelWidth, int pixelHeight) const;
    // Draws the canvas's raw images into the camera's current target.
    void Draw(Camera& camera);

    void Awake() override;
};

}  // namespace tv
