/*
 * Turns the pointer into a cursor, rollover sounds and commands for the cat. Each frame Update
 * first rules out the interface, then pPickRoom casts a ray into the room and passes a press on an
 * object to pClick, or one on empty space to pClickEmptySpace. pClick decides by layer and current
 * room whether the cat is told, an event is sent or the cat just reacts. The ray result in hit is
 * shared between picking and clicking, so pClick relies on the pick made just before it. OnGUI
 * draws the cursor chosen last.
 */
#include "cat/MouseScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "cat/Door.h"
#include "cat/ObjectProperties.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UICamera.h"

// Scene files give the mask as a number or as a list of layer names.
namespace tv {
// Reads a mask from either form. In a list each name sets one bit, so layers 8 and 10 give 256 +
// 1024 = 1280; an unknown name raises a field error instead of being dropped.
template <>
struct FieldTraits<LayerMask> {
    static void Read(LayerMask& out, const nlohmann::json& v, FieldContext&) {
        if (v.is_array()) {
            uint32_t tBits = 0;
            for (const nlohmann::json& tName : v) {
                if (!tName.is_string()) detail::ThrowFieldError(v, "a list of layer names");
                const int tLayer = LayerMask::NameToLayer(tName.get<std::string>());
                if (tLayer < 0) detail::ThrowFieldError(tName, "a layer name");
                tBits |= 1u << tLayer;
            }
            out = LayerMask(tBits);
            return;
        }
        out = LayerMask(static_cast<uint32_t>(detail::ReadInt(v)));
    }
    static void Copy(LayerMask& out, const LayerMask& in, const CopyContext&) { out = in; }
};
}  // namespace tv

namespace tabbyvale {
TV_DEFINE_CLASS(MouseScript) {
    c.Field("layermask", &MouseScript::layermask);
    c.Field("sensitivity", &MouseScript::sensitivity);
}

namespace {

constexpr const char* kMouseScriptTag = "[MouseScript] ";

// Cursor name -> texture under "BundleAssets/Shared/Textures/".
constexpr std::array<std::pair<const char*, const char*>, 3> kCursorTextures = {{
    {"Click", "Cursors/HandCursorClick_Texture"},
    {"Point", "Cursors/HandCursorPoint_Texture"},
    {"None", "Cursors/HandCursorArrow_Texture"},
}};

// Layers whose objects sound when the pointer first rests on them.
constexpr std::array<std::string_view, 3> kRollOverLayers = {"Interactiveobject", "TurningTable",
                                                             "Cat"};

// A missing texture is logged and returned as null; the cursor entry then exists, but OnGUI draws
// nothing for it.
tv::Texture* LoadSharedTexture(const std::string& aPath) {
    const std::string tPath = "BundleAssets/Shared/Textures/" + aPath;
    tv::Texture* const tTexture = tv::Resources::Load<tv::Texture>(tPath);
    if (!tTexture) {
        Debug::LogError(std::string(kMouseScriptTag) + "texture not found: " + tPath);
    }
    return tTexture;
}

// Can be null, so callers test it before playing a sound.
GlobalAudio* Audio() {
    return Scripts::audioManager.get();
}

// Keeps the target of a click within reach in x and z: (5.2, 0, 1.5) becomes (4, 0, 0). The height
// is left alone.
tv::Vector3 ClampHitPoint(tv::Vector3 aPoint) {
    aPoint.x = std::clamp(aPoint.x, -4.0f, 4.0f);
    aPoint.z = std::min(aPoint.z, 0.0f);
    return aPoint;
}

}  // namespace

uint32_t MouseScript::DefaultLayerMask() {
    return tv::LayerMask::GetMask("Cat", "Interactiveobject", "Floor", "Door", "TurningTable");
}

void MouseScript::Awake() {
    Scripts::mouseScript = this;
    if (const tv::GameObject* const tCamera = tv::GameObject::Find("Main Camera")) {
        mainCamera = tCamera->GetComponent<tv::Camera>();
    }
    if (!mainCamera) {
        Debug::LogError(std::string(kMouseScriptTag) + "no camera on \"Main Camera\"");
    }
    // A mask of 0 would hit nothing, so it is taken as unset and replaced by the default layers.
    if (layermask.value == 0) {
        layermask = tv::LayerMask(DefaultLayerMask());
    }
    cursors.clear();
    for (const auto& [tName, tPath] : kCursorTextures) {
        cursors[tName] = LoadSharedTexture(tPath);
    }
    cursor = cursors["None"];
}

void MouseScript::Update() {
    if (!GameScript::Started()) {
        return;
    }
    if (pPointerOnInterface()) {
        // Leaving here keeps a press on a button from also counting as a click in the room behind
        // it. The cursor stays as it was.
        return;
    }
    pPickRoom();
    if (GameData::isMobile) {
        SetCursor("None");
    }
}

bool MouseScript::pPointerOnInterface() const {
    const tv::GameObject* const tCameraObject = tv::GameObject::Find("Interface/Camera");
    const tv::Camera* const tCamera =
        tCameraObject ? tCameraObject->GetComponent<tv::Camera>() : nullptr;
    if (!tCamera) {
        // Without an interface camera the pointer counts as being over the room.
        return false;
    }
    const tv::Vector3 tPointer = tv::Input::mousePosition();
    const tv::GameObject* tObject = nullptr;
    if (const tv::UICamera* const tEvents = tCameraObject->GetComponent<tv::UICamera>();
        tEvents && tEvents->isActiveAndEnabled()) {
        // What the interface itself puts on top there, by depth, as it picks for its clicks:
        // the nearest collider is often the full-screen background in front of the buttons.
        tObject = tEvents->Pick(tv::Vector2(tPointer.x, tPointer.y));
    } else {
        tv::RaycastHit tHit;
        if (tv::Physics::Raycast(tCamera->ScreenPointToRay(tPointer), tHit, RAY_LENGTH,
                                 tv::Physics::kAllLayers)) {
            tObject = tHit.collider->gameObject();
        }
    }
    // The full-screen background belongs to the interface layer too; without the name test it
    // would block the whole room.
    return tObject && tObject->layer() == tv::LayerMask::NameToLayer("Interface") &&
           tObject->name() != "Background";
}

void MouseScript::pPickRoom() {
    if (!mainCamera) {
        return;
    }
    ray = mainCamera->ScreenPointToRay(tv::Input::mousePosition());
    // The first ray only asks whether anything besides the backdrop lies under the pointer. If
    // not, neither the cursor changes nor does a press count. The second ray overwrites hit and
    // sees only layermask, so objects on other layers do not block what is behind them.
    const uint32_t tAllButBackdrop = ~tv::LayerMask::GetMask("MouseToWorld");
    if (!tv::Physics::Raycast(ray, hit, RAY_LENGTH, tAllButBackdrop)) {
        return;
    }
    if (!tv::Physics::Raycast(ray, hit, RAY_LENGTH, layermask)) {
        SetCursor("None");
        if (tv::Input::GetMouseButtonDown(0)) {
            pClickEmptySpace();
        }
        return;
    }

    tv::GameObject* const tObject = hit.collider->gameObject();
    // The properties may sit on a parent of the collider, but the layer is taken from the
    // collider's own object. Without properties a press is ignored.
    const ObjectProperties* const tProperties = tObject->GetComponentInParent<ObjectProperties>();
    const std::string tLayer = tv::LayerMask::LayerToName(tObject->layer());
    if (!tProperties) {
        SetCursor("None");
        return;
    }
    SetCursor(tProperties->GetMouseOverType());

    // A new object arms the sound once, so resting on it does not repeat it. Passing over empty
    // space does not clear rollOverObject, so coming straight back to the same object stays
    // silent.
    if (tObject != rollOverObject.get()) {
        rollOverObject = tObject;
        rollOverSound = true;
    }
    if (rollOverSound && std::find(kRollOverLayers.begin(), kRollOverLayers.end(), tLayer) !=
                             kRollOverLayers.end()) {
        // Disarmed even if the sound is then skipped because one is already found under that name;
        // it will not follow late.
        rollOverSound = false;
        if (GlobalAudio* const tAudio = Audio(); tAudio && !tAudio->GetSFX("ObjectRollover")) {
            tAudio->PlaySFX(SoundNames::ObjectRollover);
        }
    }

    if (tv::Input::GetMouseButtonDown(0)) {
        pClick(tObject, *tProperties, tLayer);
    }
}

// Ends the turning of the cat. A cat being petted also gets an empty object type, while in other
// states it hears nothing of the click.
void MouseScript::pClickEmptySpace() {
    GameEvents::catTurning.Emit(false);
    CatScript* const tCat = pCat();
    if (tCat && tCat->currentState == CatScript::PET_CAT) {
        tCat->ProcessMouseData("", nullptr, tv::Vector3(0.0f));
    }
}

void MouseScript::pClick(tv::GameObject* anObject, const ObjectProperties& aProperties,
                         const std::string& aLayer) {
    SetCursor(aProperties.GetMouseClickType());
    const tv::Vector3 tPoint = ClampHitPoint(hit.point);
    CatScript* const tCat = pCat();
    GlobalAudio* const tAudio = Audio();

    bool tToCat = false;
    tv::GameObject* tClicked = anObject;
    // The room decides what a click on the cat means: the living room passes it to the cat, the
    // dressing room acts as a press of a button, and elsewhere the cat only plays a happy clip
    // with a meow.
    if (aLayer == "Cat") {
        if (GameData::currentRoom == Room::LivingRoom) {
            tToCat = true;
        } else if (GameData::currentRoom == Room::DressingRoom) {
            GameEvents::buttonPressed.Emit("Show OffButton");
        } else {
            if (tCat) {
                tCat->Anim().CrossFade(ClipNames::Happy1, 0.4f);
            }
            if (tAudio) {
                tAudio->PlaySFX(SoundNames::Cat1MeowNormal2, 1.0f);
            }
        }
    } else if (aLayer == "Interactiveobject") {
        if (tAudio) {
            tAudio->PlaySFX(SoundNames::ObjectPickUp);
        }
        // Sends the name of the object that carries the properties, which can be a parent of the
        // part hit. The cat is given the part itself, and Interactiveobject::Of can search upwards
        // from there.
        GameEvents::objectClicked.Emit(aProperties.gameObject()->name());
        tToCat = true;
    } else if (aLayer == "Floor") {
        if (GameData::currentRoom == Room::LivingRoom) {
            StartCoroutine(FloorClickVisualFeedback(tPoint));
            tToCat = true;
        }
    } else if (aLayer == "Door") {
        // The click may land on a part of the door; the cat walks through, and turns to, the
        // door itself. Without a Door there is nothing to walk through.
        if (aProperties.GetObjectType() == "Door") {
            const Door* const tDoor = Door::Of(anObject);
            if (!tDoor) {
                Debug::LogWarning(std::string(kMouseScriptTag) + anObject->name() +
                                  " is not part of a door");
                // Returns before the cat is told, so a press on such a part has no effect beyond
                // the cursor.
                return;
            }
            tClicked = tDoor->gameObject();
        }
        tToCat = true;
    } else if (aLayer == "TurningTable") {
        GameEvents::catTurning.Emit(true);
    } else if (tCat) {
        tCat->ProcessMouseData("", nullptr, tv::Vector3(0.0f));
    }

    if (tToCat && tCat) {
        tCat->ProcessMouseData(aProperties.GetObjectType(), tClicked, tPoint);
    }
}

// A pointer over an interface button overrides the requested name. A name without an entry leaves
// the current cursor in place.
void MouseScript::SetCursor(const std::string& aCursor) {
    std::string tName = aCursor;
    if (overInterfaceButton) {
        tName = "Point";
    }
    const auto tFound = cursors.find(tName);
    if (tFound != cursors.end()) {
        cursor = tFound->second;
    }
}

tv::Coroutine MouseScript::FloorClickVisualFeedback(tv::Vector3 aTapPoint) {
    if (tv::GameObject* const tRipple = CatScript::LoadSharedObject("Effects/Shockwave")) {
        tRipple->transform()->SetPosition(aTapPoint + tv::Vector3(0.0f, 0.01f, 0.0f));
        tRipple->transform()->SetRotation(tv::kQuaternionIdentity);
        tv::Object::Destroy(tRipple, 2.1f);
    }
    co_await tv::WaitForSeconds{0.05f};
    if (GlobalAudio* const tAudio = Audio()) {
        tAudio->PlaySFX(SoundNames::TapFloor, 0.4f, 0);
    }
    co_await tv::WaitForSeconds{0.1f};
    co_await tv::WaitForSeconds{0.05f};
}

// Measures movement since the previous call, so a second call in the same frame returns 0. Each
// axis is capped at 1, giving 0 to 2 in total: with a sensitivity of 50, a move of 100 by 10
// pixels gives 1 + 0.2 = 1.2. sensitivity is a divisor and has to be above 0.
float MouseScript::CalculateMouseMovement() {
    const tv::Vector2 tPointer(tv::Input::mousePosition());
    pMouseDelta = tPointer - pOldMousePosition;
    pMousePosition = tPointer;
    pOldMousePosition = tPointer;
    mouseMovement = std::min(std::abs(pMouseDelta.y) / sensitivity, 1.0f) +
                    std::min(std::abs(pMouseDelta.x) / sensitivity, 1.0f);
    return mouseMovement;
}

void MouseScript::OnGUI() {
    tv::Texture* const tCursor = cursor.get();
    if (GameData::isMobile || !tCursor) {
        return;
    }
    const tv::Vector3 tPointer = tv::Input::mousePosition();
    // The cursor's own transparent pixels show the game through: no box behind it.
    const tv::Rect tWhere(
        tPointer.x - 16.0f, static_cast<float>(tv::Screen::height()) - tPointer.y - 16.0f,
        static_cast<float>(tCursor->width()), static_cast<float>(tCursor->height()));
    tv::GUI::DrawTexture(tWhere, tCursor);
}

// Returns null when there is no cat, where Interactiveobject::Cat throws, so clicks can still be
// handled without one.
CatScript* MouseScript::pCat() {
    return Scripts::catScript.get();
}
}  // namespace tabbyvale
