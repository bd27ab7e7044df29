/*
 * Draws the scene as a camera sees it and converts points between world, viewport and screen.
 * Render runs the hooks around RenderScene, which binds and clears the target, collects the
 * visible items once, then draws opaque items, projectors and transparent items in that order. The
 * order CollectItems gives its list is what DrawItems and RenderBackdropPair build on.
 * RenderBackdropPair is a shortcut that draws two stacked cameras together, or returns false
 * before drawing anything. The list of live cameras, the hook lists and the culling switch are
 * shared by all cameras.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/CameraBehaviour.h"
#include "platform/render/Frustum.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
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
#include <cmath>
#include <functional>
#include <map>

namespace tv {

// Reads a rect as four numbers: x, y, width, height. A specialisation has to be declared before
// its first use, hence its place ahead of the field list.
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
// Built on first use, so a camera constructed during static initialisation finds it ready. The
// pointers are not owned; the constructor and destructor keep the list in step.
std::vector<Camera*>& CameraList() {
    static std::vector<Camera*> all;
    return all;
}
// Queue 2500 still counts as opaque, 2501 as transparent.
constexpr int kOpaqueQueueLimit = 2500;

bool& CullingAndOrderingFlag() {
    static bool on = true;
    return on;
}

// Steps of about a fifth of the distance: front to back from step to step, and by shader and
// material within one, so that nearer things hide farther ones early and state changes are few.
int DepthStep(float depth) {
    // Depth 8 gives log2 3 times 4, step 12, which reaches to about 9.5. The floor of 0.001 keeps
    // the logarithm finite for an item centred on the camera.
    return static_cast<int>(std::floor(std::log2(std::max(depth, 1e-3f)) * 4.0f));
}

// Opaque passes that write depth draw the same picture in any order; blended ones in an opaque
// queue do not, and keep the order they came in.
bool OrderFree(const Material& material) {
    const Shader* shader = material.shader();
    if (!shader) return false;
    for (int pass = 0; pass < shader->passCount(); ++pass) {
        const ShaderPass& p = shader->Pass(pass);
        if (p.blend != BlendMode::Off || !p.zWrite) return false;
    }
    return true;
}
}  // namespace

void Camera::SetCullingAndOrdering(bool on) {
    CullingAndOrderingFlag() = on;
}
bool Camera::cullingAndOrdering() {
    return CullingAndOrderingFlag();
}

Camera::Camera() {
    CameraList().push_back(this);
}
Camera::~Camera() {
    std::erase(CameraList(), this);
}

const std::vector<Camera*>& Camera::Registry() {
    return CameraList();
}

Camera* Camera::main() {
    for (Camera* camera : CameraList())
        if (camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : CameraList())
        if (camera->isActiveAndEnabled()) out.push_back(camera);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// Shared by all cameras. A hook must not add to or remove from the list while it runs, as that
// would invalidate the loop going through it.
std::vector<std::function<void(Camera&)>>& Camera::onPreRender() {
    static std::vector<std::function<void(Camera&)>> hooks;
    return hooks;
}

std::vector<std::function<void(Camera&)>>& Camera::onPostRender() {
    static std::vector<std::function<void(Camera&)>> hooks;
    return hooks;
}

// One test belongs to each onPostRender hook and tells whether that hook draws for the given
// camera. RenderBackdropPair compares the sizes of the two lists, so a hook added without its test
// turns the shortcut off.
std::vector<std::function<bool(const Camera&)>>& Camera::postRenderDrawsFor() {
    static std::vector<std::function<bool(const Camera&)>> tests;
    return tests;
}

int Camera::TargetWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::TargetHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // Clamps the edges, not the size: x = -0.25 with width 0.75 on a target 800 wide runs from 0
    // to 0.5, giving 0 to 400 pixels. A rect wholly outside ends up with zero size.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f),
                y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

void Camera::SetPixelRect(const Rect& pixels) {
    // Divides by the current target's size, so set targetTexture first; the minimum of 1 avoids
    // dividing by zero.
    const float w = static_cast<float>(std::max(TargetWidth(), 1)),
                h = static_cast<float>(std::max(TargetHeight(), 1));
    rect = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Scale is left out, so a scaled object does not distort the view. The pose looks along +z
    // while the GLM projections look along -z: the flip turns a point 5 units ahead into z = -5.
    const Matrix4 pose = TRS(transform()->position(), transform()->rotation(), Vector3(1.0f));
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    // An orthographic view may start behind the camera (the interface camera sees its own plane).
    const float n = orthographic ? nearClipPlane : std::max(nearClipPlane, 1e-4f);
    // Keeps the planes apart, since both projections divide by far minus near: near 0.3 with far
    // 0.1 is drawn with far 0.301.
    const float f = std::max(farClipPlane, n + 1e-3f);
    const float a = aspect();
    // orthographicSize is half the height: size 5 at aspect 1.6 shows 16 by 10 units.
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                          orthographicSize, n, f);
    return glm::perspective(glm::radians(fieldOfView), a, n, f);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Unprojects the point at clip depths -1 and 1 and joins the two. The ray therefore starts at
    // the near end of the view, not at the camera, which also makes it right for orthographic
    // views. viewport.z is not used.
    const Matrix4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vector4 nearH = inverse * Vector4(ndc, -1.0f, 1.0f);
    const Vector4 farH = inverse * Vector4(ndc, 1.0f, 1.0f);
    const Vector3 nearPoint = Vector3(nearH) / nearH.w;
    const Vector3 farPoint = Vector3(farH) / farH.w;
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // Keeps a point in the camera's own plane from dividing by zero. In perspective, w is negative
    // behind the camera and x and y come out mirrored, so check that the returned z, the distance
    // in front, is positive.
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
    // Depth depends on the distance alone, so a point on the view axis is enough to find it. In
    // perspective the distance must not be 0, where clip.w is 0.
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
    // With a viewport 400 pixels wide starting at x = 400, screen x 600 gives 0.5. An empty
    // viewport gives 0, and z passes through unchanged.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

std::vector<RenderItem> Camera::CollectItems() const {
    std::vector<RenderItem> items;
    const bool cull = CullingAndOrderingFlag();
    const Frustum frustum = Frustum::FromClip(projectionMatrix() * worldToCameraMatrix());
    const Vector3 eye = transform()->position();
    for (Renderer* renderer : Renderer::All()) {
        if (!renderer->isActiveAndEnabled()) continue;
        if (!LayerMask(cullingMask).Contains(renderer->gameObject()->layer())) continue;
        // A renderer may append several items. The loop packs those that survive towards this
        // index: of items 5, 6 and 7 with 6 culled, 7 moves to slot 6 and the list shrinks to 7.
        const size_t first = items.size();
        renderer->Collect(*this, items);
        size_t kept = first;
        for (size_t i = first; i < items.size(); ++i) {
            RenderItem& item = items[i];
            // Without a mesh the bounds shrink to the point in the model matrix's last column, and
            // the item is never culled.
            if (item.mesh)
                item.worldBounds = TransformBounds(item.mesh->VertexBounds(), item.model);
            else
                item.worldBounds = Bounds(Vector3(item.model[3]), Vector3(0.0f));
            if (cull && item.mesh && !frustum.Intersects(item.worldBounds)) continue;
            item.depth = glm::length(item.worldBounds.center - eye);
            if (kept != i) items[kept] = item;
            ++kept;
        }
        items.resize(kept);
    }
    if (!cull) {
        std::stable_sort(items.begin(), items.end(), [](const RenderItem& a, const RenderItem& b) {
            const int qa = a.material->renderQueue(), qb = b.material->renderQueue();
            if (qa != qb) return qa < qb;
            // Transparent things back to front so that nearer ones blend over farther ones.
            if (qa > kOpaqueQueueLimit) return a.distance > b.distance;
            return false;
        });
        return items;
    }
    struct Key {
        int queue;
        bool free;
        int step;
    };
    std::vector<Key> keys(items.size());
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const int queue = items[i].material->renderQueue();
        const bool free = queue <= kOpaqueQueueLimit && OrderFree(*items[i].material);
        keys[i] = {queue, free, free ? DepthStep(items[i].depth) : 0};
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t ia, size_t ib) {
        const Key& ka = keys[ia];
        const Key& kb = keys[ib];
        if (ka.queue != kb.queue) return ka.queue < kb.queue;
        const RenderItem& a = items[ia];
        const RenderItem& b = items[ib];
        if (ka.queue > kOpaqueQueueLimit) return a.distance > b.distance;
        // Order-free items lead their queue and the others follow in collected order. Keeping the
        // groups apart makes the comparison consistent: an item equal to everything, set among
        // ordered ones, would break the strict weak ordering that stable_sort requires.
        if (ka.free != kb.free) return ka.free;
        if (!ka.free) return false;
        if (ka.step != kb.step) return ka.step < kb.step;
        const Shader* sa = a.material->shader();
        const Shader* sb = b.material->shader();
        // std::less orders unrelated pointers, which plain < does not promise. Which shader comes
        // first does not matter, only that equal ones end up side by side.
        if (sa != sb) return std::less<const Shader*>()(sa, sb);
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        return a.depth < b.depth;
    });
    std::vector<RenderItem> sorted;
    sorted.reserve(items.size());
    for (size_t i : order) sorted.push_back(items[i]);
    return sorted;
}

// Draws one half of the list: opaque up to queue 2500, or transparent above it. The item's own
// queue decides, even under a replacement shader.
void Camera::DrawItems(const std::vector<RenderItem>& items, DrawContext& context,
                       Shader* replacement, bool transparent) {
    RenderBackend& backend = GraphicsDevice::Backend();
    static std::map<Shader*, std::unique_ptr<Material>> replacements;
    for (const RenderItem& item : items) {
        if ((item.material->renderQueue() > kOpaqueQueueLimit) != transparent) continue;
        const Material* material = item.material;
        if (replacement) {
            // One material per replacement shader, kept between calls; each item overwrites its
            // properties just before it is drawn.
            auto& slot = replacements[replacement];
            if (!slot) slot = std::make_unique<Material>(replacement);
            slot->CopyPropertiesFromMaterial(*item.material);
            material = slot.get();
        }
        for (int pass = 0; pass < material->passCount(); ++pass)
            backend.Draw(*item.mesh, item.model, *material, pass, context);
    }
}

namespace {
// The pixels (of the viewport in `context`) that the clip volume `volume` can cover, with a pixel
// to spare; false when the volume reaches behind the camera (then all of them may be covered).
bool ScreenRectOf(const Matrix4& volume, const DrawContext& context, int out[4]) {
    // The inverse takes the corners of the clip cube back to the world, and the rest takes them on
    // to this camera's clip space.
    const Matrix4 toCamera = context.projection * context.view * glm::inverse(volume);
    Vector2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const Vector4 corner(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f,
                             1.0f);
        const Vector4 clip = toCamera * corner;
        if (clip.w <= 1e-6f) return false;
        const Vector2 ndc = Vector2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    const float x = static_cast<float>(context.viewport[0]),
                y = static_cast<float>(context.viewport[1]);
    const float w = static_cast<float>(context.viewport[2]),
                h = static_cast<float>(context.viewport[3]);
    // In a viewport 800 wide at 0, x from -0.5 to 0.5 covers 200 to 600, widened to 199 to 601.
    const int x0 = static_cast<int>(std::floor(x + (std::max(lo.x, -1.0f) * 0.5f + 0.5f) * w)) - 1;
    const int y0 = static_cast<int>(std::floor(y + (std::max(lo.y, -1.0f) * 0.5f + 0.5f) * h)) - 1;
    const int x1 = static_cast<int>(std::ceil(x + (std::min(hi.x, 1.0f) * 0.5f + 0.5f) * w)) + 1;
    const int y1 = static_cast<int>(std::ceil(y + (std::min(hi.y, 1.0f) * 0.5f + 0.5f) * h)) + 1;
    out[0] = std::max(x0, context.viewport[0]);
    out[1] = std::max(y0, context.viewport[1]);
    // A volume off the screen leaves a size of 0, which DrawProjectors skips.
    out[2] = std::max(0, std::min(x1, context.viewport[0] + context.viewport[2]) - out[0]);
    out[3] = std::max(0, std::min(y1, context.viewport[1] + context.viewport[3]) - out[1]);
    return true;
}
}  // namespace

// Draws each receiving opaque item once more with the projector's material. RenderScene calls it
// after the opaque items and before the transparent ones, so what it lays on a surface stays
// beneath them.
void Camera::DrawProjectors(const std::vector<RenderItem>& items, DrawContext& context) {
    RenderBackend& backend = GraphicsDevice::Backend();
    for (Projector* projector : Projector::All()) {
        if (!projector->isActiveAndEnabled() || !projector->material) continue;
        context.projector = projector->ViewProjection();
        const Frustum reach = Frustum::FromClip(context.projector);
        const bool cull = CullingAndOrderingFlag();
        // The pass discards everything outside the projector's volume: draw only the part of
        // the screen the volume covers.
        context.scissor = cull && ScreenRectOf(context.projector, context, context.scissorRect);
        if (context.scissor && (context.scissorRect[2] == 0 || context.scissorRect[3] == 0))
            continue;
        const Material& material = *projector->material;
        for (const RenderItem& item : items) {
            if (!item.receivesProjectors || item.material->renderQueue() > kOpaqueQueueLimit)
                continue;
            // The pass draws nothing outside the projector's volume.
            if (cull && item.mesh && !reach.Intersects(item.worldBounds)) continue;
            if (LayerMask(projector->ignoreLayers).Contains(item.renderer->gameObject()->layer()))
                continue;
            for (int pass = 0; pass < material.passCount(); ++pass)
                backend.Draw(*item.mesh, item.model, material, pass, context);
        }
    }
    // The same context goes on to the transparent items, which must not be cut to the last
    // projector's rectangle.
    context.scissor = false;
}

Rect Camera::BindTargetAndClear(RenderTexture* target) {
    RenderBackend& backend = GraphicsDevice::Backend();
    backend.SetRenderTarget(target);
    Rect r = pixelRect();
    // A target that is not the camera's own, such as an effect's source, is already sized to the
    // viewport and is filled from its corner; keeping the offset would push the picture out of it.
    if (target && target != targetTexture.get())
        r = Rect(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height()));
    backend.SetViewport(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                        static_cast<int>(r.height));
    switch (clearFlags) {
        case CameraClearFlags::SolidColor:
            backend.Clear(true, true, backgroundColor);
            break;
        case CameraClearFlags::Skybox:
            backend.Clear(true, true, RenderSettings::skyColor);
            break;
        case CameraClearFlags::Depth:
            backend.Clear(false, true, backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    return r;
}

DrawContext Camera::MakeContext(const Rect& viewport) const {
    DrawContext context;
    context.viewport[0] = static_cast<int>(viewport.x);
    context.viewport[1] = static_cast<int>(viewport.y);
    context.viewport[2] = static_cast<int>(viewport.width);
    context.viewport[3] = static_cast<int>(viewport.height);
    context.view = worldToCameraMatrix();
    context.projection = projectionMatrix();
    context.cameraPosition = transform()->position();
    context.ambient = RenderSettings::ambientLight;
    context.time = Time::time();
    if (Light* light = Light::MainDirectional()) {
        context.lightDirection = light->transform()->forward();
        context.lightColor = light->color * light->intensity;
        // Alpha is set back to 1 so that intensity scales the colour only.
        context.lightColor.a = 1.0f;
    }
    return context;
}

void Camera::RenderScene(RenderTexture* target, Shader* replacement) {
    const Rect viewport = BindTargetAndClear(target);
    if (GraphicsDevice::Backend().IsNull()) return;
    DrawContext context = MakeContext(viewport);
    const std::vector<RenderItem> items = CollectItems();
    DrawItems(items, context, replacement, false);
    if (!replacement) DrawProjectors(items, context);
    DrawItems(items, context, replacement, true);
}

bool Camera::HasActiveHooks() const {
    for (CameraBehaviour* b : gameObject()->GetComponents<CameraBehaviour>())
        if (b->isActiveAndEnabled()) return true;
    return false;
}

bool Camera::RenderBackdropPair(Camera& back, Camera& front) {
    // Draws front's solid items first and back's single backdrop after them, so that it need only
    // fill the pixels they leave. Every condition is tested before the first clear or draw; on
    // false the caller has to render both cameras itself.
    RenderBackend& backend = GraphicsDevice::Backend();
    if (!CullingAndOrderingFlag() || backend.IsNull()) return false;
    // Hooks run around each camera as Render() runs them; those after `back` must not draw, as
    // front's first items are drawn by then.
    if (!onPreRender().empty() || back.HasActiveHooks() || front.HasActiveHooks()) return false;
    if (postRenderDrawsFor().size() != onPostRender().size()) return false;
    for (const auto& drawsFor : postRenderDrawsFor())
        if (drawsFor(back)) return false;
    if (back.targetTexture.get() != front.targetTexture.get()) return false;
    // Only one clear is done for both, so back has to wipe colour and depth.
    if (back.clearFlags != CameraClearFlags::SolidColor &&
        back.clearFlags != CameraClearFlags::Skybox)
        return false;
    // Any other flag would change the picture: a colour clear would wipe the backdrop, and no
    // clear would test front against the backdrop's depth.
    if (front.clearFlags != CameraClearFlags::Depth) return false;
    const Rect rb = back.pixelRect(), rf = front.pixelRect();
    if (rb.x != rf.x || rb.y != rf.y || rb.width != rf.width || rb.height != rf.height)
        return false;
    const std::vector<RenderItem> backItems = back.CollectItems();
    // One opaque item of one pass: drawn alone at the far depth it needs no depth of its own.
    if (backItems.size() != 1) return false;
    const RenderItem& backdrop = backItems.front();
    if (backdrop.material->renderQueue() > kOpaqueQueueLimit || !OrderFree(*backdrop.material) ||
        backdrop.material->passCount() != 1)
        return false;
    const std::vector<RenderItem> frontItems = front.CollectItems();
    // Front's leading opaque items that overwrite whatever lies under them.
    size_t leading = 0;
    // Within a queue CollectItems puts order-free items first, so this run ends at the first item
    // that depends on its order or is transparent.
    while (leading < frontItems.size() &&
           frontItems[leading].material->renderQueue() <= kOpaqueQueueLimit &&
           OrderFree(*frontItems[leading].material))
        ++leading;
    if (leading == 0) return false;

    const Rect viewport = back.BindTargetAndClear(back.targetTexture.get());
    DrawContext frontContext = front.MakeContext(viewport);
    for (size_t i = 0; i < leading; ++i) {
        const RenderItem& item = frontItems[i];
        for (int pass = 0; pass < item.material->passCount(); ++pass)
            backend.Draw(*item.mesh, item.model, *item.material, pass, frontContext);
    }
    DrawContext backContext = back.MakeContext(viewport);
    // Puts the backdrop at the far depth, so it shows only where the leading items left pixels
    // free.
    backContext.behindEverything = true;
    backend.Draw(*backdrop.mesh, backdrop.model, *backdrop.material, 0, backContext);
    // Projectors land on the backdrop where it shows, as they would have over all of it.
    back.DrawProjectors(backItems, backContext);
    // Front's own depth clear is left out: its leading items' depth is what the rest tests against.
    const std::vector<RenderItem> rest(frontItems.begin() + static_cast<std::ptrdiff_t>(leading),
                                       frontItems.end());
    // Comes before front is finished, which is allowed because each hook's test said it does not
    // draw for back.
    for (auto& hook : onPostRender()) hook(back);
    front.DrawItems(rest, frontContext, nullptr, false);
    // Takes the whole list, as projectors land on the leading items too; the transparent pass
    // below picks its own out of it.
    front.DrawProjectors(frontItems, frontContext);
    front.DrawItems(frontItems, frontContext, nullptr, true);
    for (auto& hook : onPostRender()) hook(front);
    return true;
}

void Camera::Render() {
    for (auto& hook : onPreRender()) hook(*this);
    std::vector<CameraBehaviour*> hooks;
    // The list is taken before any behaviour's callback runs, so OnPostRender goes to the same
    // behaviours even if one was disabled in between.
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
        RenderTexture* source = RenderTexture::GetTemporary(
            std::max(1, static_cast<int>(r.width)), std::max(1, static_cast<int>(r.height)), 24,
            RenderTextureFormat::Default, std::max(1, samples));
        if (clearFlags == CameraClearFlags::Depth || clearFlags == CameraClearFlags::Nothing) {
            // A camera drawn over others starts from clear, so that its effects can lay what it
            // drew over theirs by its alpha.
            GraphicsDevice::Backend().SetRenderTarget(source);
            // RenderScene does not clear colour for these flags, so whatever the temporary held
            // would stay without this.
            GraphicsDevice::Backend().Clear(true, true, Color(0.0f, 0.0f, 0.0f, 0.0f));
        }
        RenderScene(source, nullptr);
        // Each effect reads the previous result and writes the next: with three effects the scene
        // goes to a first temporary, then through a second and a third to the final target.
        for (size_t i = 0; i < effects.size(); ++i) {
            const bool last = i + 1 == effects.size();
            RenderTexture* destination =
                last ? finalTarget
                     : RenderTexture::GetTemporary(source->width(), source->height(), 0);
            CameraBehaviour* effect = effects[i];
            World::Guard(effect, "OnRenderImage",
                         [&] { effect->OnRenderImage(source, destination); });
            // Released as soon as its reader is done. After the last round source is the final
            // target and the loop ends, so that one is not released.
            RenderTexture::ReleaseTemporary(source);
            source = destination;
        }
    }
    for (CameraBehaviour* b : hooks) World::Guard(b, "OnPostRender", [b] { b->OnPostRender(); });
    for (auto& hook : onPostRender()) hook(*this);
}

void Camera::RenderWithShader(Shader* shader, const std::string&) {
    // Runs the shared hooks only: no CameraBehaviour callbacks and no image effects. The string
    // argument is ignored.
    for (auto& hook : onPreRender()) hook(*this);
    RenderScene(targetTexture.get(), shader);
    for (auto& hook : onPostRender()) hook(*this);
}

}  // namespace tv
