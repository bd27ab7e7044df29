#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/CameraBehaviour.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Light.h"
#include "platform/render/Projector.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <map>

namespace tv {

template <>
struct FieldTraits<Rect> {
    static void Read(Rect& out, const nlohmann::json& v, FieldContext&) {
        const Vector4 r = detail::ReadVector<4>(v);
        out = Rect(r.x, r.y, r.z, r.w);
    }
    static void Copy(Rect& out, const Rect& in, const CopyContext&) { out = in; }
};

TV_DEFINE_CLASS(Camera) {
    c.Field("fieldOfView", &Camera::fieldOfView);
    c.Field("orthographic", &Camera::orthographic);
    c.Field("orthographicSize", &Camera::orthographicSize);
    c.Field("nearClipPlane", &Camera::nearClipPlane);
    c.Field("farClipPlane", &Camera::farClipPlane);
    c.Field("depth", &Camera::depth);
    c.Field("cullingMask", &Camera::cullingMask);
    c.Field("clearFlags", &Camera::clearFlags);
    c.Field("backgroundColor", &Camera::backgroundColor);
    c.Field("targetTexture", &Camera::targetTexture);
    c.Field("rect", &Camera::rect);
    c.Field("allowMSAA", &Camera::allowMSAA);
}

namespace {
std::vector<Camera*>& CameraList() {
    static std::vector<Camera*> all;
    return all;
}
constexpr int kOpaqueQueueLimit = 2500;
}  // namespace

Camera::Camera() { CameraList().push_back(this); }
Camera::~Camera() { std::erase(CameraList(), this); }

const std::vector<Camera*>& Camera::Registry() { return CameraList(); }

Camera* Camera::main() {
    for (Camera* camera : CameraList())
        if (camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : CameraList())
        if (camera->isActiveAndEnabled()) out.push_back(camera);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

std::vector<std::function<void(Camera&)>>& Camera::onPreRender() {
    static std::vector<std::function<void(Camera&)>> hooks;
    return hooks;
}

std::vector<std::function<void(Camera&)>>& Camera::onPostRender() {
    static std::vector<std::function<void(Camera&)>> hooks;
    return hooks;
}

int Camera::TargetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::TargetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

void Camera::SetPixelRect(const Rect& pixels) {
    const float w = static_cast<float>(std::max(TargetWidth(), 1)), h = static_cast<float>(std::max(TargetHeight(), 1));
    rect = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Matrix4 pose = TRS(transform()->position(), transform()->rotation(), Vector3(1.0f));
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    // An orthographic view may start behind the camera (the interface camera sees its own plane).
    const float n = orthographic ? nearClipPlane : std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    const float a = aspect();
    if (orthographic) return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n, f);
    return glm::perspective(glm::radians(fieldOfView), a, n, f);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Matrix4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vector4 nearH = inverse * Vector4(ndc, -1.0f, 1.0f);
    const Vector4 farH = inverse * Vector4(ndc, 1.0f, 1.0f);
    const Vector3 nearPoint = Vector3(nearH) / nearH.w;
    const Vector3 farPoint = Vector3(farH) / farH.w;
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // z is the distance in front of the camera: find the depth in clip space that maps to it.
    const Matrix4 projection = projectionMatrix();
    const Vector4 clip = projection * Vector4(0.0f, 0.0f, -viewport.z, 1.0f);
    const float ndcZ = clip.z / clip.w;
    const Vector4 h = glm::inverse(projection * worldToCameraMatrix()) *
                      Vector4(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, ndcZ, 1.0f);
    return Vector3(h) / h.w;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

std::vector<RenderItem> Camera::CollectItems() const {
    std::vector<RenderItem> items;
    for (Renderer* renderer : Renderer::All()) {
        if (!renderer->isActiveAndEnabled()) continue;
        if (!LayerMask(cullingMask).Contains(renderer->gameObject()->layer())) continue;
        renderer->Collect(*this, items);
    }
    std::stable_sort(items.begin(), items.end(), [](const RenderItem& a, const RenderItem& b) {
        const int qa = a.material->renderQueue(), qb = b.material->renderQueue();
        if (qa != qb) return qa < qb;
        // Transparent things back to front so that nearer ones blend over farther ones.
        if (qa > kOpaqueQueueLimit) return a.distance > b.distance;
        return false;
    });
    return items;
}

void Camera::DrawItems(const std::vector<RenderItem>& items, DrawContext& context, Shader* replacement,
                       bool transparent) {
    RenderBackend& backend = GraphicsDevice::Backend();
    static std::map<Shader*, std::unique_ptr<Material>> replacements;
    for (const RenderItem& item : items) {
        if ((item.material->renderQueue() > kOpaqueQueueLimit) != transparent) continue;
        const Material* material = item.material;
        if (replacement) {
            auto& slot = replacements[replacement];
            if (!slot) slot = std::make_unique<Material>(replacement);
            slot->CopyPropertiesFromMaterial(*item.material);
            material = slot.get();
        }
        for (int pass = 0; pass < material->passCount(); ++pass)
            backend.Draw(*item.mesh, item.model, *material, pass, context);
    }
}

void Camera::DrawProjectors(const std::vector<RenderItem>& items, DrawContext& context) {
    RenderBackend& backend = GraphicsDevice::Backend();
    for (Projector* projector : Projector::All()) {
        if (!projector->isActiveAndEnabled() || !projector->material) continue;
        context.projector = projector->ViewProjection();
        const Material& material = *projector->material;
        for (const RenderItem& item : items) {
            if (!item.receivesProjectors || item.material->renderQueue() > kOpaqueQueueLimit) continue;
            if (LayerMask(projector->ignoreLayers).Contains(item.renderer->gameObject()->layer())) continue;
            for (int pass = 0; pass < material.passCount(); ++pass)
                backend.Draw(*item.mesh, item.model, material, pass, context);
        }
    }
}

void Camera::RenderScene(RenderTexture* target, Shader* replacement) {
    RenderBackend& backend = GraphicsDevice::Backend();
    backend.SetRenderTarget(target);
    Rect r = pixelRect();
    if (target && target != targetTexture.get()) r = Rect(0, 0, static_cast<float>(target->width()),
                                                          static_cast<float>(target->height()));
    backend.SetViewport(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                        static_cast<int>(r.height));
    switch (clearFlags) {
        case CameraClearFlags::SolidColor: backend.Clear(true, true, backgroundColor); break;
        case CameraClearFlags::Skybox: backend.Clear(true, true, RenderSettings::skyColor); break;
        case CameraClearFlags::Depth: backend.Clear(false, true, backgroundColor); break;
        case CameraClearFlags::Nothing: break;
    }
    if (backend.IsNull()) return;
    DrawContext context;
    context.view = worldToCameraMatrix();
    context.projection = projectionMatrix();
    context.cameraPosition = transform()->position();
    context.ambient = RenderSettings::ambientLight;
    context.time = Time::time();
    if (Light* light = Light::MainDirectional()) {
        context.lightDirection = light->transform()->forward();
        context.lightColor = light->color * light->intensity;
        context.lightColor.a = 1.0f;
    }
    const std::vector<RenderItem> items = CollectItems();
    DrawItems(items, context, replacement, false);
    if (!replacement) DrawProjectors(items, context);
    DrawItems(items, context, replacement, true);
}

void Camera::Render() {
    for (auto& hook : onPreRender()) hook(*this);
    std::vector<CameraBehaviour*> hooks;
    for (CameraBehaviour* b : gameObject()->GetComponents<CameraBehaviour>())
        if (b->isActiveAndEnabled()) hooks.push_back(b);
    for (CameraBehaviour* b : hooks) World::Guard(b, "OnPreRender", [b] { b->OnPreRender(); });

    std::vector<CameraBehaviour*> effects;
    for (CameraBehaviour* b : hooks)
        if (b->HasImageEffect()) effects.push_back(b);
    RenderTexture* finalTarget = targetTexture.get();
    const int samples = allowMSAA ? QualitySettings::antiAliasing() : 0;
    if (effects.empty()) {
        RenderScene(finalTarget, nullptr);
    } else {
        const Rect r = pixelRect();
        RenderTexture* source = RenderTexture::GetTemporary(std::max(1, static_cast<int>(r.width)),
                                                            std::max(1, static_cast<int>(r.height)), 24,
                                                            RenderTextureFormat::Default, std::max(1, samples));
        RenderScene(source, nullptr);
        for (size_t i = 0; i < effects.size(); ++i) {
            const bool last = i + 1 == effects.size();
            RenderTexture* destination =
                last ? finalTarget : RenderTexture::GetTemporary(source->width(), source->height(), 0);
            CameraBehaviour* effect = effects[i];
            World::Guard(effect, "OnRenderImage", [&] { effect->OnRenderImage(source, destination); });
            RenderTexture::ReleaseTemporary(source);
            source = destination;
        }
    }
    for (CameraBehaviour* b : hooks) World::Guard(b, "OnPostRender", [b] { b->OnPostRender(); });
    for (auto& hook : onPostRender()) hook(*this);
}

void Camera::RenderWithShader(Shader* shader, const std::string&) {
    for (auto& hook : onPreRender()) hook(*this);
    RenderScene(targetTexture.get(), shader);
    for (auto& hook : onPostRender()) hook(*this);
}

}  // namespace tv
