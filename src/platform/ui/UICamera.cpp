/*
 * Turns the mouse into hover, press and click events for the topmost object under it, and draws
 * the visible widgets once their camera has rendered. Each Update picks the object hit, then
 * passes changes of the hovered object and of mouse button 0 to Notify, which calls the active
 * event receivers on the target. The static queries read shared references to the object last
 * notified and the camera that updated last. Drawing runs apart from this: Awake installs one
 * shared hook that calls DrawWidgets for cameras whose object has an enabled UICamera.
 */
#include "platform/ui/UICamera.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventReceiver.h"
#include "platform/ui/UIWidget.h"

namespace tv {

TV_DEFINE_CLASS(UICamera) {
    c.Field("eventReceiverMask", &UICamera::eventReceiverMask);
}

namespace {

// The values index kNames in Notify, so both must keep the same order.
enum EventKind { kHover, kPress, kClick };

// Raw pointers to the living instances: the constructor adds and the destructor removes, so no
// entry outlives its object. The local static exists from its first use, whichever instance is
// built first.
std::vector<UICamera*>& Registry() {
    static std::vector<UICamera*> all;
    return all;
}

Ref<GameObject>& CurrentObject() {
    static Ref<GameObject> object;
    return object;
}

Ref<UICamera>& Current() {
    static Ref<UICamera> camera;
    return camera;
}

// The hook lists are shared by all cameras while each UICamera calls this from Awake; without the
// flag a second interface camera would have the widgets drawn twice.
void InstallDrawHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    const auto drawsFor = [](const Camera& camera) {
        const auto* events = camera.gameObject()->GetComponent<UICamera>();
        return events && events->enabled();
    };
    Camera::onPostRender().push_back([drawsFor](Camera& camera) {
        if (drawsFor(camera)) UICamera::DrawWidgets(camera);
    });
    Camera::postRenderDrawsFor().push_back(drawsFor);
}

// How high a hit lies: its widget's panel depth and depth, else the highest of the widgets
// below it. False when the hit must be passed over (faded out, switched off).
using Height = std::pair<int, int>;
constexpr Height kLowest{INT_MIN, INT_MIN};

bool RaycastHeight(const GameObject* object, Height& height) {
    // Tested before the widget, so a disabled button lets the pointer through even while its
    // widget is still visible.
    if (const auto* button = object->GetComponent<UIButton>(); button && !button->enabled())
        return false;
    if (const auto* widget = object->GetComponent<UIWidget>()) {
        if (!widget->isVisible()) return false;
        height = {widget->panelDepth(), widget->depth};
        return true;
    }
    // Without a widget of its own the object takes the highest visible one below it. If there is
    // none it stays at kLowest but still counts as a hit.
    height = kLowest;
    for (const UIWidget* child : object->GetComponentsInChildren<UIWidget>()) {
        if (child->isVisible())
            height = std::max(height, Height{child->panelDepth(), child->depth});
    }
    return true;
}

}  // namespace

UICamera::UICamera() {
    Registry().push_back(this);
}

UICamera::~UICamera() {
    std::erase(Registry(), this);
}

Camera* UICamera::camera() const {
    return GetComponent<Camera>();
}

void UICamera::Awake() {
    InstallDrawHook();
    if (Camera* cam = camera()) {
        cam->orthographic = true;
        // The panels lie in the camera's own plane: look from behind it so that rays from
        // the camera see them.
        if (cam->nearClipPlane >= 0.0f) {
            // Only a near plane at or beyond the camera is replaced; one that is already negative
            // keeps its own range.
            cam->nearClipPlane = -10.0f;
            cam->farClipPlane = 10.0f;
        }
    }
}

GameObject* UICamera::Pick(const Vector2& screenPoint) const {
    const Camera* cam = camera();
    if (!cam) return nullptr;
    const Ray ray = cam->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    // The ray spans the distance between the clip planes: with those set in Awake, 10 - (-10) = 20
    // units. Planes in reverse order give 0 rather than a negative length.
    const float length = std::max(cam->farClipPlane - cam->nearClipPlane, 0.0f);
    const uint32_t mask = cam->cullingMask & eventReceiverMask;
    GameObject* best = nullptr;
    Height bestHeight = kLowest;
    float bestDistance = 0.0f;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, length, mask)) {
        GameObject* object = hit.collider->gameObject();
        Height height = kLowest;
        if (!object->activeInHierarchy() || !RaycastHeight(object, height)) continue;
        // Pairs compare panel depth first, so {1, 0} beats {0, 90}; distance only settles equal
        // heights. The test for no best yet lets a first hit at kLowest in, which could not exceed
        // the starting height.
        if (!best || height > bestHeight || (height == bestHeight && hit.distance < bestDistance)) {
            best = object;
            bestHeight = height;
            bestDistance = hit.distance;
        }
    }
    return best;
}

// Sets the current object before any handler runs and leaves it set afterwards. The flag means
// over or down; a click ignores it.
void UICamera::Notify(GameObject* target, int event, bool flag) const {
    if (!target || !target->activeInHierarchy()) return;
    CurrentObject() = target;
    // The receivers are gathered before any is called, because a handler may add or remove
    // components and so upset a loop over the live list.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : target->components()) {
        if (dynamic_cast<UIEventReceiver*>(component.get()))
            receivers.emplace_back(component.get());
    }
    static constexpr const char* kNames[] = {"OnHover", "OnPress", "OnClick"};
    for (const Ref<Component>& ref : receivers) {
        Component* component = ref.get();
        // A handler may switch the object off or destroy it; the rest then hear nothing.
        if (!component || !target->activeInHierarchy() || !component->isActiveAndEnabled())
            continue;
        auto* receiver = dynamic_cast<UIEventReceiver*>(component);
        World::Guard(component, kNames[event], [&] {
            switch (event) {
                case kHover:
                    receiver->OnHover(flag);
                    break;
                case kPress:
                    receiver->OnPress(flag);
                    break;
                default:
                    receiver->OnClick();
                    break;
            }
        });
    }
}

void UICamera::Update() {
    // Set before any event goes out, so handlers that ask for the hovered or pressed object get
    // this camera's state.
    Current() = this;
    const Vector3 pointer = Input::mousePosition();
    GameObject* hit = Pick(Vector2(pointer.x, pointer.y));
    if (hit != hovered_.get()) {
        GameObject* previous = hovered_.get();
        // Stored before the notifications, so both handlers already see the new hovered object.
        // The old object hears that it was left before the new one hears that it was entered.
        hovered_ = hit;
        if (previous) Notify(previous, kHover, false);
        if (hit) Notify(hit, kHover, true);
    }
    // Runs after the hover step, so the press goes to what is under the pointer this frame. With
    // press and release in the same frame, this order still gives press, release and click.
    if (Input::GetMouseButtonDown(0)) {
        pressed_ = hovered_;
        if (GameObject* p = pressed_.get()) Notify(p, kPress, true);
    }
    if (Input::GetMouseButtonUp(0)) {
        GameObject* p = pressed_.get();
        // Cleared before the handlers run, so pressedObject() no longer reports it during release
        // and click. The release goes to the object that was pressed, even when the pointer has
        // since moved off it.
        pressed_ = nullptr;
        if (p) {
            Notify(p, kPress, false);
            // A click is a press and a release on the same object.
            if (p == hovered_.get()) Notify(p, kClick, false);
        }
    }
}

// Both references are dropped first, so a button released after re-enabling cannot complete an old
// click; the object that was hovered is then told the pointer has left.
void UICamera::OnDisable() {
    GameObject* previous = hovered_.get();
    hovered_ = nullptr;
    pressed_ = nullptr;
    if (previous) Notify(previous, kHover, false);
}

GameObject* UICamera::currentObject() {
    return CurrentObject().get();
}

UICamera* UICamera::current() {
    return Current().get();
}

GameObject* UICamera::hoveredObject() {
    UICamera* c = current();
    return c ? c->hovered_.get() : nullptr;
}

GameObject* UICamera::pressedObject() {
    UICamera* c = current();
    return c ? c->pressed_.get() : nullptr;
}

// When several cameras qualify, the one constructed first wins, as the registry keeps construction
// order.
Camera* UICamera::FindCameraForLayer(int layer) {
    for (UICamera* events : Registry()) {
        if (!events->isActiveAndEnabled()) continue;
        Camera* cam = events->camera();
        if (cam && cam->enabled() && LayerMask(cam->cullingMask).Contains(layer)) return cam;
    }
    return nullptr;
}

std::array<Vector3, 4> UICamera::ScreenCorners(const Camera& camera) {
    const Transform* t = camera.transform();
    if (!camera.orthographic) {
        // A perspective view has no single size, so its corners are taken one unit beyond the near
        // plane.
        const float z = camera.nearClipPlane + 1.0f;
        return {camera.ViewportToWorldPoint({0, 0, z}), camera.ViewportToWorldPoint({0, 1, z}),
                camera.ViewportToWorldPoint({1, 1, z}), camera.ViewportToWorldPoint({1, 0, z})};
    }
    // The orthographic size is half the height: size 1 at aspect 1.5 gives corners 1.5 to either
    // side and 1 above and below the camera's position, in its own plane.
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * camera.aspect();
    const Vector3 centre = t->position();
    const Vector3 right = t->right() * halfWidth;
    const Vector3 up = t->up() * halfHeight;
    return {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
}

void UICamera::DrawWidgets(Camera& camera) {
    RenderBackend& backend = GraphicsDevice::Backend();
    // Headless, nothing would look at the widgets; their anchors follow in LateUpdate anyway.
    if (backend.IsNull()) return;
    const std::vector<UIWidget*> widgets = UIWidget::Visible(camera);
    DrawContext context;
    context.view = camera.worldToCameraMatrix();
    if (camera.orthographic) {
        // Everything in front of or behind the camera's plane: widgets are ordered by depth,
        // not by distance.
        const float h = camera.orthographicSize, w = h * camera.aspect();
        context.projection = glm::ortho(-w, w, -h, h, -1.0e5f, 1.0e5f);
    } else {
        context.projection = camera.projectionMatrix();
    }
    for (UIWidget* widget : widgets) {
        // Must come before Fill, which builds its quads from the rectangle the anchors determine.
        widget->UpdateAnchors();
        Material* material = widget->drawMaterial();
        if (!material) continue;
        UIGeometry geometry;
        widget->Fill(geometry);
        if (geometry.empty()) continue;
        Mesh& mesh = widget->drawMesh();
        geometry.ToMesh(mesh);
        backend.Draw(mesh, widget->transform()->localToWorldMatrix(), *material, 0, context);
    }
}

}  // namespace tv
