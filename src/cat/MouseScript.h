#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Coroutine.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace tv {
class Camera;
class GameObject;
class Texture;
}  // namespace tv

namespace tabbyvale {
class CatScript;
class ObjectProperties;

// The pointer in the room: every frame of a started game it looks through the pointer, shows the
// cursor of what lies under it, sounds a roll-over once per newly hovered object, and on a press
// decides what the click means (most clicks go to the cat). It also measures pointer travel for
// petting and draws the software cursor on the desktop.
class MouseScript : public tv::Behaviour {
    TV_CLASS(MouseScript, tv::Behaviour)

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        bool overInterfaceButton = false;
    };
    static inline GameState::Part<State> pState;

public:
    // Whether the pointer is over an interface button (the interface sets it as the pointer
    // enters and leaves its buttons). What the pointer tells the interface and the dressing
    // room goes through GameEvents.
    static inline constinit bool& overInterfaceButton = pState.value.overInterfaceButton;

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    // Only "Click", "Point" and "None" have textures; any other name keeps the cursor. Over an
    // interface button the cursor is "Point" whatever is asked.
    void SetCursor(const std::string& aCursor);
    // The ripple and tap sound of a floor click.
    tv::Coroutine FloorClickVisualFeedback(tv::Vector3 aTapPoint);
    // 0 (still) to 2 (at least `sensitivity` pixels on both axes since the last call).
    float CalculateMouseMovement();

    // How far the rays reach into the room and the interface.
    static constexpr float RAY_LENGTH = 100.0f;
    // Layers that can be picked when the scene sets no mask.
    static uint32_t DefaultLayerMask();

    tv::Ray ray;
    tv::RaycastHit hit;
    tv::Ref<tv::Camera> mainCamera;
    tv::Ref<tv::Texture> cursor;
    tv::LayerMask layermask;
    bool rollOverSound = false;
    tv::Ref<tv::GameObject> rollOverObject;
    std::map<std::string, tv::Ref<tv::Texture>> cursors;
    tv::Vector2 pMousePosition{0.0f};
    tv::Vector2 pOldMousePosition{0.0f};
    tv::Vector2 pMouseDelta{0.0f};
    float sensitivity = 2.0f;
    float mouseMovement = 0.0f;

private:
    // A press on the 2D interface (any UI collider but the full-screen "Background").
    bool pPointerOnInterface() const;
    // Steps of the room pick; false when nothing of the room is under the pointer.
    void pPickRoom();
    void pClickEmptySpace();
    void pClick(tv::GameObject* anObject, const ObjectProperties& aProperties,
                const std::string& aLayer);
    static CatScript* pCat();
};
}  // namespace tabbyvale
