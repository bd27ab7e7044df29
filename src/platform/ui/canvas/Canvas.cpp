/*
 * Draws canvases over what the cameras have rendered. Each canvas joins a shared registry in its
 * constructor and leaves it in its destructor, and the first Awake installs two camera hooks that
 * serve them all. After a camera has rendered, one hook picks the active canvases that belong to
 * it, and Draw turns the raw images below each into quads. Layout happens in canvas units through
 * RectTransform; the scale factor turns them into pixels only when a quad is built.
 */
#include "platform/ui/canvas/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/canvas/RawImage.h"
#include "platform/ui/canvas/RectTransform.h"

namespace tv {

TV_DEFINE_CLASS(Canvas) {
    c.Field("renderMode", &Canvas::renderMode);
    c.Field("planeDistance", &Canvas::planeDistance);
    c.Field("scaleFactor", &Canvas::scaleFactor);
    c.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

namespace {

// A function-local static is built on first use, so a canvas can register however early it is
// constructed.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

// The last enabled camera by depth that draws to the screen carries the overlay canvases.
bool IsLastScreenCamera(const Camera& camera) {
    // A camera that renders into a texture never carries overlay canvases.
    if (camera.targetTexture.get()) return false;
    Camera* last = nullptr;
    // The last match wins, so this relies on the list being ordered by depth.
    for (Camera* each : Camera::allCameras()) {
        if (!each->targetTexture.get()) last = each;
    }
    return last == &camera;
}

void InstallDrawHook() {
    // The hooks stay for the whole run; installing them twice would draw each canvas twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // A ScreenSpaceCamera canvas with no worldCamera matches no camera and is not drawn.
    const auto mine = [](const Canvas& canvas, const Camera& camera) {
        return canvas.renderMode == RenderMode::ScreenSpaceCamera
                   ? canvas.worldCamera.get() == &camera
                   : IsLastScreenCamera(camera);
    };
    Camera::onPostRender().push_back([mine](Camera& camera) {
        // A copy: drawing never adds canvases, but a destroyed one leaves the registry.
        const std::vector<Canvas*> canvases = Registry();
        for (Canvas* canvas : canvases) {
            if (!canvas->isActiveAndEnabled()) continue;
            if (mine(*canvas, camera)) canvas->Draw(camera);
        }
    });
    // Tells whether a canvas will draw after this camera. It uses the same test as the drawing
    // hook, so the two agree.
    Camera::postRenderDrawsFor().push_back([mine](const Camera& camera) {
        for (const Canvas* canvas : Registry())
            if (canvas->isActiveAndEnabled() && mine(*canvas, camera)) return true;
        return false;
    });
}

}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::list() {
    return Registry();
}

void Canvas::Awake() {
    InstallDrawHook();
}

Rect Canvas::CanvasRect(int pixelWidth, int pixelHeight) const {
    // A factor of zero or less counts as 1. With a factor of 2, a 1920 x 1080 target gives a
    // canvas of 960 x 540 units.
    const float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    return {0.0f, 0.0f, static_cast<float>(pixelWidth) / scale,
            static_cast<float>(pixelHeight) / scale};
}

void Canvas::Draw(Camera& camera) {
    const Rect pixels = camera.pixelRect();
    const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    if (width <= 0 || height <= 0) return;
    const Rect canvasRect = CanvasRect(width, height);
    const float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;

    RenderBackend& backend = GraphicsDevice::Backend();
    DrawContext context;
    // One unit of this projection is one pixel, with the origin at the bottom left.
    context.projection =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    // The canvas lies in front of everything the camera drew.
    backend.Clear(false, true, Color::black);
    // Hierarchy order: earlier children are drawn first, so they lie behind.
    for (RawImage* image : GetComponentsInChildren<RawImage>()) {
        if (!image->isActiveAndEnabled()) continue;
        const auto* rectTransform = image->GetComponent<RectTransform>();
        const Rect rect = rectTransform ? rectTransform->WorldRect(canvasRect) : canvasRect;
        Material* material = image->drawMaterial();
        if (!material || rect.width <= 0.0f || rect.height <= 0.0f) continue;
        UIGeometry geometry;
        // At scale 2, an image at x 10 with width 100 covers pixels 20 to 220.
        geometry.AddQuad({rect.x * scale, rect.y * scale},
                         {rect.xMax() * scale, rect.yMax() * scale},
                         {image->uvRect.x, image->uvRect.y},
                         {image->uvRect.xMax(), image->uvRect.yMax()}, image->color);
        Mesh& mesh = image->drawMesh();
        geometry.ToMesh(mesh);
        if (backend.IsNull()) continue;
        backend.Draw(mesh, Matrix4(1.0f), *material, 0, context);
    }
}

}  // namespace tv
