/*
 * Dresses the cat and turns it on the platform. FindClothes must run for each new cat before
 * CreateObject, because it looks up the anchors on the cat's bones that clothes hang on. Each
 * anchor is paired with a worn reference, and the two being equal means nothing is worn.
 * CreateObject cuts a button name into category and item, swaps the clothing copy, records the
 * choice and passes "Save" to the cat. Update handles entry into the room, the drag and the level
 * keys, while signals connected in Awake set flags it reads.
 */
#include "interface/DressingRoomScript.h"

#include <algorithm>
#include <string_view>

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatScript.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/GameScript.h"
#include "framework/Loader.h"
#include "framework/Scripts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

namespace tabbyvale {
TV_DEFINE_CLASS(DressingRoomScript) {
    c.Field("textureTshirts", &DressingRoomScript::textureTshirts);
    c.Field("turningPlatform", &DressingRoomScript::turningPlatform);
    c.Field("catRotationDone", &DressingRoomScript::catRotationDone);
    c.Field("turningCat", &DressingRoomScript::turningCat);
    c.Method("FindClothes", &DressingRoomScript::FindClothes);
    c.Method("ResetAllClothes", &DressingRoomScript::ResetAllClothes);
    c.Method("CreateObject", &DressingRoomScript::CreateObject);
    c.Method("SetOutfitTextureCat", &DressingRoomScript::SetOutfitTextureCat);
    c.Method("RotateCat", &DressingRoomScript::RotateCat);
    c.Method("RotateToNormal", &DressingRoomScript::RotateToNormal);
}

namespace {

constexpr const char* kTag = "[DressingRoomScript] ";
constexpr const char* kCat = "Cat_Prefab/CatRoot/";
constexpr const char* kNeck =
    "Cat_Prefab/CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1/";
// The order fixes which leg an index means in both pShoe and pCurrentShoe.
constexpr std::array<const char*, DressingRoomScript::SHOE_COUNT> kLegs = {
    "CatFrontLLegPlatform", "CatFrontRLegPlatform", "CatRearLLegPlatform", "CatRearRLegPlatform"};
// "Hat3Button": the category drops "3Button", the item drops "Button".
constexpr std::size_t kCategoryCut = 7;
constexpr std::size_t kItemCut = 6;

// A missing anchor is logged and returned as null; pWear checks for that before it loads anything.
tv::GameObject* Anchor(const std::string& aPath) {
    tv::GameObject* const tAnchor = tv::GameObject::Find(aPath);
    if (!tAnchor) Debug::LogError(std::string(kTag) + "no clothing anchor at " + aPath);
    return tAnchor;
}

// A cat that is being destroyed can still be referenced, so it counts as no cat here.
CatScript* Cat() {
    CatScript* const tCat = Scripts::catScript.get();
    return tCat && !tCat->gameObject()->isDestroying() ? tCat : nullptr;
}

// The cat by the name it gives itself, so the room works on the cat's bones alone.
tv::GameObject* CatObject() {
    tv::GameObject* const tCat = tv::GameObject::Find(CatScript::OBJECT_NAME);
    return tCat && !tCat->isDestroying() ? tCat : nullptr;
}

void PlaySFX(SoundNames::Effect anEffect) {
    if (GlobalAudio* const tAudio = Scripts::audioManager.get()) tAudio->PlaySFX(anEffect.name());
}

// The renderers are left as the template has them unless asked for, which lets the t-shirt copy
// collide without being switched to visible.
void EnableAll(tv::GameObject& anObject, bool aRendererToo) {
    for (tv::Collider* const tCollider : anObject.GetComponents<tv::Collider>())
        tCollider->SetEnabled(true);
    if (!aRendererToo) return;
    for (tv::Renderer* const tRenderer : anObject.GetComponents<tv::Renderer>())
        tRenderer->SetEnabled(true);
}

}  // namespace

void DressingRoomScript::Awake() {
    // The pointer reports presses on the turning table here.
    pCatTurning = GameEvents::catTurning.Connect([](bool aTurning) {
        // The handlers capture nothing and look the room up when called, so they hold no pointer
        // to a component that may be gone.
        if (DressingRoomScript* const tRoom = Find()) tRoom->turningCat = aTurning;
    });
    // The cat reports the end of its turns and its reset.
    pCatCalls.push_back(GameEvents::catTurnEnded.Connect([] {
        if (DressingRoomScript* const tRoom = Find()) tRoom->RotateToNormal();
    }));
    pCatCalls.push_back(GameEvents::catReset.Connect([] {
        if (DressingRoomScript* const tRoom = Find()) tRoom->catRotationDone = false;
    }));
}

void DressingRoomScript::OnDestroy() {
    pCatTurning.Disconnect();
    pCatCalls.clear();
}

// Without the platform only the turning is lost: RotateCat returns early and Update skips lining
// the platform up, while dressing still works.
void DressingRoomScript::Start() {
    turningPlatform = tv::GameObject::Find(PLATFORM_PATH);
    if (!turningPlatform)
        Debug::LogError(std::string(kTag) + "no turning platform at " + PLATFORM_PATH);
}

DressingRoomScript* DressingRoomScript::Find() {
    const tv::GameObject* const tRoom = tv::GameObject::Find(OBJECT_PATH);
    return tRoom ? tRoom->GetComponent<DressingRoomScript>() : nullptr;
}

// Setting each worn reference to its anchor marks the slot as empty. Worn copies from before are
// forgotten here, not destroyed; ResetAllClothes does that.
void DressingRoomScript::FindClothes() {
    for (int i = 0; i < SHOE_COUNT; ++i) {
        pShoe[i] = Anchor(std::string(kCat) + kLegs[i] + "/Shoe");
        pCurrentShoe[i] = pShoe[i];
    }
    pCollar = Anchor(std::string(kNeck) + "Collar");
    pHat = Anchor(std::string(kNeck) + "CatNeck2/CatScull/Hat");
    pTshirt = Anchor(std::string(kCat) + "CatPelvis/Tshirt");
    pCurrentCollar = pCollar;
    pCurrentHat = pHat;
    pCurrentTshirt = pTshirt;
    // A new cat has not turned to the camera yet.
    catRotationDone = false;
}

// Destroys the worn copy but not the anchor itself, which the slot points to when empty. Losing
// the anchor would leave nothing to hang the next item on.
void DressingRoomScript::pTakeOff(tv::Ref<tv::GameObject>& aWorn, tv::GameObject* anAnchor) {
    if (aWorn && aWorn.get() != anAnchor) tv::Object::Destroy(aWorn.get());
    aWorn = anAnchor;
}

// Only the clothing copies go. The texture on the cat's mesh and the choices in the cat's record
// stay as they are.
void DressingRoomScript::ResetAllClothes() {
    pTakeOff(pCurrentHat, pHat.get());
    pTakeOff(pCurrentCollar, pCollar.get());
    pTakeOff(pCurrentTshirt, pTshirt.get());
    for (int i = 0; i < SHOE_COUNT; ++i) pTakeOff(pCurrentShoe[i], pShoe[i].get());
}

tv::GameObject* DressingRoomScript::LoadGameObject(const std::string& aCurrentObject) {
    return Loader::LoadGameObject("Shared", "Clothes/" + aCurrentObject);
}

// Puts a new copy of an item into one slot. Both failures return before the slot is touched, so
// the old item stays on.
void DressingRoomScript::pWear(tv::Ref<tv::GameObject>& aWorn, tv::GameObject* anAnchor,
                               const std::string& anItem, bool anEnableRenderer) {
    if (!anAnchor) {
        Debug::LogError(std::string(kTag) + "no anchor for " + anItem + " (FindClothes not run?)");
        return;
    }
    tv::GameObject* const tCopy = LoadGameObject("Cat" + anItem + "_Prefab");
    if (!tCopy) {
        // The rest of the button (sound, clip, wish) still runs, so a wish can always be met.
        Debug::LogError(std::string(kTag) + "missing clothing template Clothes/Cat" + anItem +
                        "_Prefab");
        return;
    }
    EnableAll(*tCopy, anEnableRenderer);
    // The pose comes from what is worn now, or from the anchor if that is gone, and has to be read
    // before pTakeOff destroys the old copy.
    const tv::GameObject* const tPlace = aWorn ? aWorn.get() : anAnchor;
    tCopy->transform()->SetPosition(tPlace->transform()->position());
    tCopy->transform()->SetRotation(tPlace->transform()->rotation());
    tCopy->SetName(anItem);
    tCopy->transform()->SetParent(anAnchor->transform());
    pTakeOff(aWorn, anAnchor);
    aWorn = tCopy;
}

// Keeps the whole button name, the form CreateObject takes, so a recorded choice can be passed
// back to it. Without a current record nothing is kept.
void DressingRoomScript::pRecord(const char* aCategory, const std::string& aButtonName) {
    if (GameData::currentCatSpecific)
        GameData::currentCatSpecific->Set(aCategory, DicEntry::New(aButtonName));
}

void DressingRoomScript::CreateObject(const std::string& tDressingObject) {
    const std::string& n = tDressingObject;
    // The size check keeps the subtraction from wrapping below zero. "Shoe2Button" has 11
    // characters, so the category is the first 4, "Shoe", and the item the first 5, "Shoe2". Only
    // one digit fits: "Hat12Button" would give the category "Hat1", which matches no branch.
    if (n != "none" && n.size() > kCategoryCut) {
        const std::string tCategory = n.substr(0, n.size() - kCategoryCut);
        const std::string tItem = n.substr(0, n.size() - kItemCut);
        if (tCategory == "Hat" || tCategory == "Collar") {
            const bool tHat = tCategory == "Hat";
            pWear(tHat ? pCurrentHat : pCurrentCollar, (tHat ? pHat : pCollar).get(), tItem, true);
            pRecord(tHat ? "Hat" : "Collar", n);
        } else if (tCategory == "Tshirt") {
            // The t-shirt's look is the texture on the cat's own mesh; the copy only collides.
            pWear(pCurrentTshirt, pTshirt.get(), tItem, false);
            // The digit sits just after the category: in "Tshirt2Button", 13 characters long,
            // index 6 holds '2', which becomes the number 2 and picks textureTshirts[1].
            SetOutfitTextureCat(n[n.size() - kCategoryCut] - '0');
            pRecord("Tshirt", n);
        } else if (tCategory == "Shoe") {
            // Each leg gets its own copy of the same shoe, placed at its own anchor.
            for (int i = 0; i < SHOE_COUNT; ++i)
                pWear(pCurrentShoe[i], pShoe[i].get(), tItem, true);
            pRecord("Shoe", n);
        }
    }
    // Runs for "none" and unknown names too, although they change no clothes.
    if (CatScript* const tCat = Cat()) tCat->VarsAfterAction("Save");
}

void DressingRoomScript::SetOutfitTextureCat(int aCurrentOutfit) {
    // Outfits count from 1. Zero, a number past the list or an empty slot leaves the present
    // texture on the cat.
    if (aCurrentOutfit < 1 || aCurrentOutfit > static_cast<int>(textureTshirts.size()) ||
        !textureTshirts[aCurrentOutfit - 1]) {
        Debug::LogWarning(std::string(kTag) + "no t-shirt texture " +
                          std::to_string(aCurrentOutfit));
        return;
    }
    const tv::GameObject* const tCat = CatObject();
    tv::Transform* const tMesh = tCat ? tCat->transform()->Find("CatMesh") : nullptr;
    tv::Renderer* const tRenderer =
        tMesh ? tMesh->gameObject()->GetComponent<tv::Renderer>() : nullptr;
    if (!tRenderer || !tRenderer->material()) {
        Debug::LogError(std::string(kTag) + "the cat has no CatMesh renderer");
        return;
    }
    tRenderer->material()->SetTexture("_Texture2", textureTshirts[aCurrentOutfit - 1].get());
}

void DressingRoomScript::Update() {
    const bool tStarted = GameScript::Started();
    const bool tInRoom = GameData::currentRoom == Room::DressingRoom;
    // Every entry into the room (a room button or a new game) resets the cat, which also means
    // turning to the camera again.
    if (tInRoom && (pLastRoom != GameData::currentRoom || (tStarted && !pWasStarted)))
        catRotationDone = false;
    // Both values are stored before the early return, so that a change of room or a game start is
    // also noticed in frames where the rest is skipped.
    pLastRoom = GameData::currentRoom;
    pWasStarted = tStarted;
    if (!tStarted || !tInRoom) return;
    tv::GameObject* const tCat = CatObject();
    if (!tCat) return;

    // Asked again in each frame until the catTurnEnded signal leads to RotateToNormal, which sets
    // the flag.
    if (!catRotationDone) {
        CatScript* const tCatScript = Cat();
        const tv::GameObject* const tCamera = CatScript::FindMainCamera();
        if (tCatScript && tCamera) tCatScript->RotateTowards(tCamera->transform()->position());
    }
    // Update only lowers turningCat; the catTurning signal is what raises it. A press that did not
    // raise it plays the sound but does not turn the cat.
    if (tv::Input::GetMouseButtonUp(0)) turningCat = false;
    if (tv::Input::GetMouseButtonDown(0)) {
        PlaySFX(SoundNames::Tap3);
        // The pointer's x and the cat's yaw at the press are the fixed base from which RotateCat
        // works out the whole drag.
        pClickPosition = tv::Input::mousePosition().x;
        pClickRotation = tCat->transform()->eulerAngles().y;
        // The platform's turn starts from the cat's yaw: brought there first, without the cat,
        // the cat turns on smoothly instead of jumping to wherever the disc was left.
        if (turningPlatform) {
            turningPlatform->transform()->SetEulerAngles(
                {PLATFORM_PITCH, PLATFORM_YAW, pClickRotation});
        }
    }
    if (tv::Input::GetMouseButton(0) && turningCat) RotateCat();
    pLevelShortcuts();
}

void DressingRoomScript::pLevelShortcuts() {
    using tv::Input;
    using tv::KeyCode;
    float tStep = 0.0f;
    // C must go down last, while A and B are held, and GetKeyDown makes that one step per press.
    // The other chord works the same way with 1 pressed last.
    if (Input::GetKeyDown(KeyCode::C) && Input::GetKey(KeyCode::B) && Input::GetKey(KeyCode::A))
        tStep = 1.0f;
    if (Input::GetKeyDown(KeyCode::Alpha1) && Input::GetKey(KeyCode::Alpha2) &&
        Input::GetKey(KeyCode::Alpha3)) {
        tStep = -1.0f;
    }
    if (tStep == 0.0f || !GameData::currentCat || !GameData::currentCat->ContainsKey("Level"))
        return;
    const DicEntryPtr& tLevel = GameData::currentCat->At("Level");
    // The clamp holds the level at the ends: 5 + 1 stays 5 and 1 - 1 stays 1.
    tLevel->f(std::clamp(tLevel->f() + tStep, LEVEL_MIN, LEVEL_MAX));
}

void DressingRoomScript::RotateCat() {
    tv::GameObject* const tCat = CatObject();
    if (!tCat || !turningPlatform) return;
    tv::Transform* const tCatTransform = tCat->transform();
    tv::Transform* const tOldParent = tCatTransform->parent();
    // The cat is a child of the platform only while the platform turns, so it is carried round
    // with it, and then goes back to its old parent.
    tCatTransform->SetParent(turningPlatform->transform(), true);
    pCurrentPosition = tv::Input::mousePosition().x;
    // The angle is worked out from the press, not from the last frame, so no error adds up. With
    // the cat at 90 degrees and a drag from x 400 to 500, it is 90 + 100 * -0.5 = 40.
    turningPlatform->transform()->SetEulerAngles(
        {PLATFORM_PITCH, PLATFORM_YAW,
         pClickRotation + (pCurrentPosition - pClickPosition) * DEGREES_PER_PIXEL});
    tCatTransform->SetParent(tOldParent, true);
}

// Clears only the pitch, which stands the cat level again, and keeps its yaw and roll. If there is
// no cat the flag stays as it was.
void DressingRoomScript::RotateToNormal() {
    tv::GameObject* const tCat = CatObject();
    if (!tCat) return;
    const tv::Vector3 tAngles = tCat->transform()->eulerAngles();
    tCat->transform()->SetEulerAngles({0.0f, tAngles.y, tAngles.z});
    // The cat's turn has ended: it may be turned on the table now.
    catRotationDone = true;
}
}  // namespace tabbyvale
