#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/physics/Ray.h"
#include "platform/render/Rect.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace tv {

class RenderTexture;
class Shader;
struct DrawContext;
struct RenderItem;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

template <class E>
struct EnumNames;
template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array<std::string_view, 5> names{"", "Skybox", "SolidColor", "Depth",
                                                           "Nothing"};
};

// A view into the scene: it looks along its object's +z. Screen coordinates are pixels with the
// origin at the bottom left; viewport coordinates run 0-1 across the camera's rectangle.
class Camera : public Behaviour {
    TV_CLASS(Camera, Behaviour)
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras render in increasing depth
    uint32_t cullingMask = LayerMask::kEverything;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    Ref<RenderTexture> targetTexture;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised part of the target
    bool allowMSAA = true;

    // The enabled camera tagged "MainCamera" (the first one made), or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();  // enabled ones, by depth
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
    // Every camera, enabled or not.
    static const std::vector<Camera*>& Registry();

    // In pixels of the target.
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;  // world to GL view space (z mirrored)
    Matrix4 projectionMatrix() const;

    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    // x, y in viewport units; z the distance in front of the camera in world units.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // Draws now, also when the camera is disabled.
    void Render();
    // Draws `back` and then `front`, which only clears depth over back's picture, as one: front's
    // leading opaque items first, then back's single backdrop item only where they left the far
    // depth, then the rest of front. The same picture with the backdrop shaded only where it is
    // seen. False, having drawn nothing, when the pair does not allow it (culling and ordering
    // off, hooks or image effects, other targets or rectangles, more than one backdrop item).
    static bool RenderBackdropPair(Camera& back, Camera& front);
    // Draws every object with `shader` in place of its material's shader (the properties stay).
    void RenderWithShader(Shader* shader, const std::string& replacementTag);

    // Hooks for every camera (e.g. tools that capture after each render).
    static std::vector<std::function<void(Camera&)>>& onPreRender();
    static std::vector<std::function<void(Camera&)>>& onPostRender();
    // One per post-render hook that draws: whether it draws after this camera. A camera no hook
    // draws after can be drawn together with the next one (RenderBackdropPair).
    static std::vector<std::function<bool(const Camera&)>>& postRenderDrawsFor();

    // The items this camera would draw, sorted; exposed for tests and tools. With culling on
    // (the default), only items whose box meets the camera's frustum, opaque ones front to back
    // and grouped by shader and material; otherwise every item in the order renderers exist.
    std::vector<RenderItem> CollectItems() const;

    // Culling, draw ordering, projector culling, backdrop pairs and leaving out the samples of
    // unset textures together, for every camera (comparisons of pictures drawn with and without).
    static void SetCullingAndOrdering(bool on);
    static bool cullingAndOrdering();

private:
    void RenderScene(RenderTexture* target, Shader* replacement);
    DrawContext MakeContext(const Rect& viewport) const;
    // Binds the target, sets and clears the viewport; returns it.
    Rect BindTargetAndClear(RenderTexture* target);
    bool HasActiveHooks() const;
    void DrawItems(const std::vector<RenderItem>& items, DrawContext& context, Shader* replacement,
                   bool transparent);
    void DrawProjectors(const std::vector<RenderItem>& items, DrawContext& context);
    int TargetWidth() const;
    int TargetHeight() const;
};

}  // namespace tv
