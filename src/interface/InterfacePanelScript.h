#pragma once

#include <string>
#include <vector>

#include "audio/SoundNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}  // namespace tv

namespace tabbyvale {
// The in-game panel: the treat counter, the need meters and the thought cloud. The cloud shows
// one wish of the cat for the current room; meeting it is the only way to the next room, so the
// forward buttons stay hidden until then.
class InterfacePanelScript : public tv::Behaviour {
    TV_CLASS(InterfacePanelScript, tv::Behaviour)

public:
    static constexpr float DEACTIVATE_DELAY = 1.0f;

    tv::Ref<tv::GameObject> cookie;
    tv::Ref<tv::GameObject> forwardButtons;
    tv::Ref<tv::GameObject> backwardButtons;
    tv::Ref<tv::GameObject> livingRoomButton;
    tv::Ref<tv::GameObject> kitchenButton;
    tv::Ref<tv::GameObject> dressingRoomButton;
    tv::Ref<tv::GameObject> resultsButton;
    tv::Ref<tv::GameObject> dressingRoom;
    tv::Ref<tv::GameObject> happyMeter;
    tv::Ref<tv::GameObject> hungryMeter;
    tv::Ref<tv::GameObject> healthyMeter;
    tv::Ref<tv::GameObject> energyMeter;
    tv::Ref<tv::GameObject> xpMeter;
    tv::Ref<tv::GameObject> levelMeter;
    tv::Ref<tv::GameObject> clouds;

    // The wish now shown; "" while there is none (never met by anything).
    std::string currentCloudItem;

    InterfacePanelScript();

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowCloud();
    void HideCloud();
    void CheckCloud();
    void DeactivateClouds();
    void UpdateSlider();
    // Room entry and the end of a game: a pending DeactivateClouds is dropped (it would hide the
    // next cloud), the cloud goes at once and the old wish is forgotten, so it cannot be granted
    // in the next room.
    void ResetCloud();
    // Room entry: the way on is hidden until this room's wish is met, and the cloud is reset.
    void ResetForRoom();
    // The in-game panel's component on its object, or null.
    static InterfacePanelScript* Of(const tv::GameObject* aPanelObject);

    const std::vector<std::string>& cloudItems() const { return cloudItemsList; }
    const std::vector<std::string>& kitchenItems() const { return kitchenCloudItems; }
    const std::vector<std::string>& livingRoomItems() const { return livingRoomCloudItems; }
    const std::vector<std::string>& dressingRoomItems() const { return dressingRoomCloudItems; }

private:
    tv::Ref<tv::GameObject> cloud;
    tv::Ref<tv::GameObject> cloudBubble1;
    tv::Ref<tv::GameObject> cloudBubble2;
    tv::Ref<tv::GameObject> cloudBubble3;
    tv::Ref<tv::GameObject> cloudIcon;

    std::vector<std::string> cloudItemsList;
    std::vector<std::string> kitchenCloudItems;
    std::vector<std::string> livingRoomCloudItems;
    std::vector<std::string> dressingRoomCloudItems;

    void pConnectButtons();
    void pFindCloudParts();
    void pFollowRoom();
    void pDeveloperKeys();
    static void pPlaySFX(SoundNames::Effect anEffect);
};
}  // namespace tabbyvale
