#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {

class Camera;
class GameObject;

// The interface's event system and drawer, on the object of an orthographic camera. Every
// frame (whatever the time scale) it finds the top-most collider under the pointer and tells
// it hover over/out, press and click (see UIEventReceiver); after the camera has drawn its
// scene it draws the widgets on the layers the camera sees.
//
// The top-most hit is the one whose widget lies highest (panel depth, then depth; the nearest
// on equal ones); colliders without a widget count as lowest, so a full-screen background collider
// only gets the pointer where no button is. Widgets faded out or disabled are passed over.
class UICamera : public Behaviour {
    TV_CLASS(UICamera, Behaviour)

public:
    UICamera();
    ~UICamera() override;

    // Layers whose colliders receive events (within the camera's culling mask).
    uint32_t eventReceiverMask = LayerMask::kEverything;

    Camera* camera() const;
    // The object the top-most collider under a screen point (pixels, origin bottom left)
    // belongs to, or null.
    GameObject* Pick(const Vector2& screenPoint) const;

    // The object the event being delivered is for; it stays set after the event, so a handler
    // called through a message also knows it.
    static GameObject* currentObject();
    // Under the pointer since the last update, or null.
    static GameObject* hoveredObject();
    // Pressed and not yet released, or null.
    static GameObject* pressedObject();
    // The camera whose events are being processed (or were last).
    static UICamera* current();

    // The enabled interface camera that sees this layer, or null.
    static Camera* FindCameraForLayer(int layer);
    // The corners of what an orthographic camera sees, in world space: bottom left, top left,
    // top right, bottom right.
    static std::array<Vector3, 4> ScreenCorners(const Camera& camera);
    // Draws the widgets a camera sees (the post-render hook calls it for interface cameras).
    static void DrawWidgets(Camera& camera);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Notify(GameObject* target, int event, bool flag) const;

    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
};

}  // namespace tv
