#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/Rooms.h"
#include "framework/Signal.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
class Texture2D;
}  // namespace tv

namespace tabbyvale {
// The dressing room: the clothing anchors on the cat, dressing by button name ("Hat3Button"),
// the t-shirt texture on the cat's mesh, the choice kept in the cat's record, and the platform
// that turns the cat while the player drags on it.
class DressingRoomScript : public tv::Behaviour {
    TV_CLASS(DressingRoomScript, tv::Behaviour)

public:
    static constexpr int SHOE_COUNT = 4;
    static constexpr float DEGREES_PER_PIXEL = -0.5f;
    static constexpr float PLATFORM_PITCH = 270.0f;
    static constexpr float PLATFORM_YAW = 182.5f;
    // The level rule never goes past these, and the shortcuts must not either (it gets saved).
    static constexpr float LEVEL_MIN = 1.0f;
    static constexpr float LEVEL_MAX = 5.0f;
    static constexpr const char* PLATFORM_PATH =
        "Rooms_Prefab/DressingRoomParent/PlatformBase/Platform";
    static constexpr const char* OBJECT_PATH = "Rooms_Prefab/DressingRoomParent";

    // T-shirt n is textureTshirts[n - 1]; the scene sets one texture per t-shirt button.
    std::vector<tv::Ref<tv::Texture2D>> textureTshirts;
    bool catRotationDone = false;
    tv::Ref<tv::GameObject> turningPlatform;
    bool turningCat = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void FindClothes();
    void ResetAllClothes();
    void CreateObject(const std::string& tDressingObject);
    void SetOutfitTextureCat(int aCurrentOutfit);
    tv::GameObject* LoadGameObject(const std::string& aCurrentObject);
    void RotateCat();
    void RotateToNormal();

    // The dressing room of the loaded scene, or null.
    static DressingRoomScript* Find();

private:
    Signal<bool>::Connection pCatTurning;
    std::vector<Signal<>::Connection> pCatCalls;
    void pWear(tv::Ref<tv::GameObject>& aWorn, tv::GameObject* anAnchor, const std::string& anItem,
               bool anEnableRenderer);
    static void pTakeOff(tv::Ref<tv::GameObject>& aWorn, tv::GameObject* anAnchor);
    static void pRecord(const char* aCategory, const std::string& aButtonName);
    void pLevelShortcuts();

    std::array<tv::Ref<tv::GameObject>, SHOE_COUNT> pCurrentShoe;
    std::array<tv::Ref<tv::GameObject>, SHOE_COUNT> pShoe;
    tv::Ref<tv::GameObject> pCurrentTshirt;
    tv::Ref<tv::GameObject> pTshirt;
    tv::Ref<tv::GameObject> pCurrentHat;
    tv::Ref<tv::GameObject> pHat;
    tv::Ref<tv::GameObject> pCurrentCollar;
    tv::Ref<tv::GameObject> pCollar;
    float pClickRotation = 0.0f;
    float pClickPosition = 0.0f;
    float pCurrentPosition = 0.0f;
    // Room of the last frame: entering the dressing room starts a new turn towards the camera.
    std::optional<Room> pLastRoom;
    bool pWasStarted = false;
};
}  // namespace tabbyvale
