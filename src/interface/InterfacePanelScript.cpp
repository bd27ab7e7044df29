/*
 * Runs the in-game panel from the shared GameData values. Every frame Update refreshes the treat
 * counter, switches the navigation buttons to suit the current room, copies that room's wish list
 * and sets the meters. ShowCloud draws a wish from that list into currentCloudItem, which other
 * code reads to learn what the cat wants; CheckCloud then grants it and opens the way forward.
 * HideCloud animates the cloud away and leaves the switching off to a delayed DeactivateClouds,
 * while ResetCloud does it at once and drops the wish.
 */
#include "interface/InterfacePanelScript.h"

#include <charconv>

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventTrigger.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace tabbyvale {
// The method names are used as strings elsewhere: HideCloud passes "DeactivateClouds" to Invoke,
// and InterfaceLinks::CallPanel sends names to this component. A renamed method has to be changed
// there too.
TV_DEFINE_CLASS(InterfacePanelScript) {
    c.Field("cookie", &InterfacePanelScript::cookie);
    c.Field("forwardButtons", &InterfacePanelScript::forwardButtons);
    c.Field("backwardButtons", &InterfacePanelScript::backwardButtons);
    c.Field("livingRoomButton", &InterfacePanelScript::livingRoomButton);
    c.Field("kitchenButton", &InterfacePanelScript::kitchenButton);
    c.Field("dressingRoomButton", &InterfacePanelScript::dressingRoomButton);
    c.Field("resultsButton", &InterfacePanelScript::resultsButton);
    c.Field("dressingRoom", &InterfacePanelScript::dressingRoom);
    c.Field("happyMeter", &InterfacePanelScript::happyMeter);
    c.Field("hungryMeter", &InterfacePanelScript::hungryMeter);
    c.Field("healthyMeter", &InterfacePanelScript::healthyMeter);
    c.Field("energyMeter", &InterfacePanelScript::energyMeter);
    c.Field("xpMeter", &InterfacePanelScript::xpMeter);
    c.Field("levelMeter", &InterfacePanelScript::levelMeter);
    c.Field("clouds", &InterfacePanelScript::clouds);
    c.Method("ShowCloud", &InterfacePanelScript::ShowCloud);
    c.Method("HideCloud", &InterfacePanelScript::HideCloud);
    c.Method("CheckCloud", &InterfacePanelScript::CheckCloud);
    c.Method("DeactivateClouds", &InterfacePanelScript::DeactivateClouds);
    c.Method("UpdateSlider", &InterfacePanelScript::UpdateSlider);
    c.Method("ResetCloud", &InterfacePanelScript::ResetCloud);
}

namespace {

void Show(tv::GameObject* anObject, bool aShown) {
    if (anObject) anObject->SetActive(aShown);
}

template <class T>
T* On(tv::GameObject* anObject) {
    return anObject ? anObject->GetComponent<T>() : nullptr;
}

// Accepts null, so callers can pass the result of On straight in. The tween is enabled first
// because it may be switched off: ShowCloud disables the cloud's scale tween, and HideCloud
// restarts that same one.
void Restart(tv::UITweener* aTween) {
    if (!aTween) return;
    aTween->SetEnabled(true);
    aTween->ResetToBeginning();
    aTween->PlayForward();
}

// A null parent is reported just like a missing child. If "Cloud" itself is not found,
// pFindCloudParts therefore logs five errors, one for the cloud and four for its parts.
tv::GameObject* ChildOf(tv::GameObject* aParent, const char* aName) {
    tv::Transform* const tChild = aParent ? aParent->transform()->Find(aName) : nullptr;
    if (!tChild) {
        Debug::LogError(std::string("InterfacePanelScript: the cloud has no child ") + aName);
        return nullptr;
    }
    return tChild->gameObject();
}

void SetSlider(tv::GameObject* aMeter, float aValue) {
    if (tv::UISlider* const tSlider = On<tv::UISlider>(aMeter)) tSlider->SetValue(aValue);
}

// The shortest text that reads back as the same float: 3 for 3.0, 2.5 for 2.5.
}  // namespace

// Wishes are plain names that also select the icon sprite, so they must match the sprite names.
// The loop adds three kinds times six numbers, 18 names from "Hat1" to "Tshirt6".
InterfacePanelScript::InterfacePanelScript()
    : kitchenCloudItems{"FoodBowl", "WaterBowl", "LitterBox", "MediKit"},
      livingRoomCloudItems{"ToyRubberDuck", "ToyMouse",     "ToySneaker",
                           "ToyWoolenBall", "CardboardBox", "CatBasket"} {
    for (const char* tKind : {"Hat", "Collar", "Tshirt"}) {
        for (int i = 1; i <= 6; ++i) dressingRoomCloudItems.push_back(tKind + std::to_string(i));
    }
}

void InterfacePanelScript::Awake() {
    pConnectButtons();
}

// A template cannot name objects outside itself, so the panel's buttons and hover triggers
// without a receiver report to the interface whose root the panel sits under.
void InterfacePanelScript::pConnectButtons() {
    tv::UIRoot* const tRoot = GetComponentInParent<tv::UIRoot>();
    if (!tRoot) return;
    tv::GameObject* const tInterface = tRoot->gameObject();
    for (tv::UIButton* const tButton : GetComponentsInChildren<tv::UIButton>(true)) {
        // Only an empty target is filled in, so a receiver already set on a button or trigger is
        // kept.
        if (!tButton->target) tButton->target = tInterface;
    }
    for (tv::UIEventTrigger* const tTrigger : GetComponentsInChildren<tv::UIEventTrigger>(true)) {
        if (!tTrigger->target) tTrigger->target = tInterface;
    }
}

void InterfacePanelScript::Start() {
    pFindCloudParts();
    currentCloudItem = "";
}

void InterfacePanelScript::pFindCloudParts() {
    cloud = ChildOf(clouds.get(), "Cloud");
    cloudBubble1 = ChildOf(cloud.get(), "CloudBubble1");
    cloudBubble2 = ChildOf(cloud.get(), "CloudBubble2");
    cloudBubble3 = ChildOf(cloud.get(), "CloudBubble3");
    cloudIcon = ChildOf(cloud.get(), "CloudIcon");
}

void InterfacePanelScript::Update() {
    if (cookie) {
        if (tv::UILabel* const tLabel = cookie->GetComponentInChildren<tv::UILabel>(true)) {
            tLabel->SetText(std::to_string(GameData::AmountOfCookies));
        }
    }
    // Comes before the developer keys, because ShowCloud picks from the list that this call sets
    // for the current room.
    pFollowRoom();
    if (Data::cheats) pDeveloperKeys();
    UpdateSlider();
}

void InterfacePanelScript::pFollowRoom() {
    const Room tRoom = GameData::currentRoom;
    // Hidden first and then shown again would switch the clothes bar off and on every frame.
    Show(dressingRoom.get(), tRoom == Room::DressingRoom);
    Show(kitchenButton.get(), false);
    if (tRoom == Room::Kitchen) {
        Show(livingRoomButton.get(), true);
        Show(dressingRoomButton.get(), false);
        Show(resultsButton.get(), false);
        cloudItemsList = kitchenCloudItems;
    } else if (tRoom == Room::LivingRoom) {
        Show(livingRoomButton.get(), false);
        Show(dressingRoomButton.get(), true);
        Show(resultsButton.get(), false);
        cloudItemsList = livingRoomCloudItems;
    } else if (tRoom == Room::DressingRoom) {
        Show(livingRoomButton.get(), false);
        Show(dressingRoomButton.get(), false);
        Show(resultsButton.get(), true);
        cloudItemsList = dressingRoomCloudItems;
    }
}

// Reacts to the release of a key, so holding one down does not repeat the call each frame.
void InterfacePanelScript::pDeveloperKeys() {
    if (tv::Input::GetKeyUp(tv::KeyCode::Alpha1)) ShowCloud();
    if (tv::Input::GetKeyUp(tv::KeyCode::Alpha9)) CheckCloud();
    if (tv::Input::GetKeyUp(tv::KeyCode::Alpha0)) HideCloud();
}

void InterfacePanelScript::ShowCloud() {
    // Start normally finds the parts; this covers a call that arrives before it has run.
    if (!cloud) pFindCloudParts();
    Show(clouds.get(), true);
    Show(cloud.get(), true);
    // HideCloud plays the cloud's scale tween, which can leave the cloud at another size. The full
    // size is put back here and the tween is stopped below, so that it does not go on changing the
    // scale of the new cloud.
    if (cloud) cloud->transform()->SetLocalScale(tv::Vector3(1.0f));

    if (tv::TweenScale* const tScale = On<tv::TweenScale>(cloud.get())) tScale->SetEnabled(false);
    tv::TweenAlpha* const tAlpha = On<tv::TweenAlpha>(cloud.get());
    if (tAlpha) tAlpha->SetEnabled(true);
    // Made transparent before the fade-in is restarted, so the alpha left from the last cloud does
    // not show.
    if (tv::UIWidget* const tWidget = On<tv::UIWidget>(cloud.get())) tWidget->SetAlpha(0.0f);
    Restart(tAlpha);

    Restart(On<tv::TweenScale>(cloudBubble1.get()));
    Restart(On<tv::TweenScale>(cloudBubble2.get()));
    Restart(On<tv::TweenScale>(cloudBubble3.get()));
    Restart(On<tv::TweenAlpha>(cloudBubble2.get()));
    Restart(On<tv::TweenAlpha>(cloudBubble3.get()));

    if (cloudItemsList.empty()) {
        // Not in a room with wishes: a cloud without a wish, which nothing can meet.
        currentCloudItem = "";
    } else {
        // The upper bound has to be exclusive: the four kitchen wishes have the indexes 0 to 3.
        // The previous wish is not ruled out, so the same one can come up twice running.
        const int tIndex = tv::Random::Range(0, static_cast<int>(cloudItemsList.size()));
        currentCloudItem = cloudItemsList[static_cast<size_t>(tIndex)];
    }
    Debug::Log("InterfacePanel ShowCloud called: " + currentCloudItem);

    if (tv::UISprite* const tIcon = On<tv::UISprite>(cloudIcon.get())) {
        // Clothes use the wish itself as the sprite name, so "Hat3" stays "Hat3"; in the other
        // rooms "FoodBowl" becomes "FoodBowlIcon".
        tIcon->SetSpriteName(GameData::currentRoom == Room::DressingRoom
                                 ? currentCloudItem
                                 : currentCloudItem + "Icon");
    }
    pPlaySFX(SoundNames::CloudPopUp);
}

void InterfacePanelScript::HideCloud() {
    Debug::Log("InterfacePanelScript HideCloud called");
    if (tv::TweenAlpha* const tAlpha = On<tv::TweenAlpha>(cloud.get())) {
        tAlpha->SetEnabled(true);
        tAlpha->PlayReverse();
    }
    Restart(On<tv::TweenScale>(cloud.get()));
    // The group stays active for DEACTIVATE_DELAY, one second, so the tweens started above have
    // time to be seen.
    Invoke("DeactivateClouds", DEACTIVATE_DELAY);
}

void InterfacePanelScript::DeactivateClouds() {
    Debug::Log("InterfacePanelScript DeactivateClouds called");
    Show(clouds.get(), false);
}

// Does not check which item the cat was given: the caller has to compare it with currentCloudItem
// before calling.
void InterfacePanelScript::CheckCloud() {
    // Before the first cloud of a room there is no wish; granting "" would open the way on
    // without the cat ever having asked for anything.
    if (currentCloudItem.empty()) return;
    HideCloud();
    pPlaySFX(SoundNames::RewardAwarded);
    // The test keeps the buttons' scale tween from starting over when they are already shown.
    if (forwardButtons && !forwardButtons->activeSelf()) {
        forwardButtons->SetActive(true);
        Restart(forwardButtons->GetComponent<tv::TweenScale>());
    }
}

void InterfacePanelScript::ResetForRoom() {
    if (tv::GameObject* const tForward = forwardButtons.get()) tForward->SetActive(false);
    ResetCloud();
}

InterfacePanelScript* InterfacePanelScript::Of(const tv::GameObject* aPanelObject) {
    return aPanelObject ? aPanelObject->GetComponent<InterfacePanelScript>() : nullptr;
}

// With the wish cleared, CheckCloud returns at once until ShowCloud has picked a new one.
void InterfacePanelScript::ResetCloud() {
    CancelInvoke("DeactivateClouds");
    DeactivateClouds();
    currentCloudItem = "";
}

// The values go to the sliders unscaled, so GameData has to hold them in the range the sliders
// work in. The level is written as text instead. A meter that is not assigned is skipped.
void InterfacePanelScript::UpdateSlider() {
    SetSlider(happyMeter.get(), GameData::happy);
    SetSlider(hungryMeter.get(), GameData::hungry);
    SetSlider(healthyMeter.get(), GameData::healthy);
    SetSlider(energyMeter.get(), GameData::energy);
    SetSlider(xpMeter.get(), GameData::xp);
    if (levelMeter) {
        if (tv::UILabel* const tLabel = levelMeter->GetComponentInChildren<tv::UILabel>(true)) {
            tLabel->SetText(FloatText(GameData::level));
        }
    }
}

void InterfacePanelScript::pPlaySFX(SoundNames::Effect anEffect) {
    // Without a registered audio manager the panel works on silently.
    if (GlobalAudio* const tAudio = Scripts::audioManager.get()) tAudio->PlaySFX(anEffect.name());
}
}  // namespace tabbyvale
