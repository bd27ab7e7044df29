/*
 * Runs the game's menus, in-game buttons, room changes and cat treats from one component. A button
 * name arrives through OnClick or the buttonPressed event, and OnButton turns it into a cat
 * choice, a clothing change or a handler that switches panels, sound, the clock and the shared
 * game state. Play begins with StartGame followed by SwitchRoom and is closed by EndGame;
 * GameData::currentRoom has to be set before SwitchRoom, which reads it to place the camera and
 * the cat. Update carries the two timed jobs: the treat, whose phase is read from cookieWaitTimer,
 * and the advert request that follows a photo.
 */
#include "interface/InterfaceScript.h"

#include <algorithm>

#include "cat/ClipNames.h"
#include "cat/Door.h"
#include "cat/MouseScript.h"

#include <charconv>
#include <map>
#include <string_view>

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatActions.h"
#include "cat/CatScript.h"
#include "cat/MedalsBaseManager.h"
#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/GameScript.h"
#include "framework/GameServices.h"
#include "framework/Options.h"
#include "framework/Scripts.h"
#include "framework/UserData.h"
#include "framework/Utils.h"
#include "interface/DressingRoomScript.h"
#include "interface/FloatText.h"
#include "interface/GenericFunctionsScript.h"
#include "interface/InterfacePanelScript.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/app/Application.h"
#include "platform/app/Uri.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventTrigger.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace tabbyvale {
// The strings are the names under which the fields and methods are registered. "ShowCloud" is also
// the text given to Invoke and CancelInvoke further down, so a rename has to change all of these
// places together.
TV_DEFINE_CLASS(InterfaceScript) {
    c.Field("aboutPanel", &InterfaceScript::aboutPanel);
    c.Field("backgroundPanel", &InterfaceScript::backgroundPanel);
    c.Field("fadePanel", &InterfaceScript::fadePanel);
    c.Field("resultsPanel", &InterfaceScript::resultsPanel);
    c.Field("pausePanel", &InterfaceScript::pausePanel);
    c.Field("optionsPanel", &InterfaceScript::optionsPanel);
    c.Field("interfacePanel", &InterfaceScript::interfacePanel);
    c.Field("catSelectPanel", &InterfaceScript::catSelectPanel);
    c.Field("menuPanel", &InterfaceScript::menuPanel);
    c.Field("dressingPanel", &InterfaceScript::dressingPanel);
    c.Field("catPrefabPath", &InterfaceScript::catPrefabPath);
    c.Field("cookieObjectPath", &InterfaceScript::cookieObjectPath);
    c.Method("OnButton", &InterfaceScript::OnButton);
    c.Method("OnClick", &InterfaceScript::OnClick);
    c.Method("OnMouseOver", &InterfaceScript::OnMouseOver);
    c.Method("OnMouseOverBackground", &InterfaceScript::OnMouseOverBackground);
    c.Method("StartMenu", &InterfaceScript::StartMenu);
    c.Method("StartGame", &InterfaceScript::StartGame);
    c.Method("EndGame", &InterfaceScript::EndGame);
    c.Method("SwitchRoom", &InterfaceScript::SwitchRoom);
    c.Method("ShowCloud", &InterfaceScript::ShowCloud);
    c.Method("HideCloud", &InterfaceScript::HideCloud);
    c.Method("StopAllParticleSystems", &InterfaceScript::StopAllParticleSystems);
    c.Method("OpenURL", &InterfaceScript::OpenURL);
}

namespace {

// Spawn points are addressed as this prefix, the room's name, a slash and the spawn's name. The
// prefix already ends in a slash, so the room name is appended directly.
constexpr std::string_view kDummies = "RoomsDummies_Prefab/";

bool Contains(const std::string& aText, std::string_view aPart) {
    return aText.find(aPart) != std::string::npos;
}

// Medals are counted from 0 here. A missing table, a missing entry or an entry that is neither a
// float nor an int reads as no progress, and a float is cut to its whole part, so 0.9 gives 0.
int MedalProgress(int aMedal) {
    if (!GameData::medalProgression) return 0;
    const auto tEntry = GameData::medalProgression->TryGet("Medal" + std::to_string(aMedal));
    if (!tEntry) return 0;
    if (tEntry->type == DicEntry::EntryType::FLOAT) return static_cast<int>(tEntry->f());
    return tEntry->type == DicEntry::EntryType::INT ? tEntry->i() : 0;
}

// "Hat1Button" to "Hat8Button", and the same for "Collar" and "Tshirt".
bool IsClothingButton(const std::string& aName) {
    for (const std::string_view tKind : {"Hat", "Collar", "Tshirt"}) {
        // The 7 is one digit plus the six letters of "Button": "Hat3Button" has 3 + 7 = 10
        // characters. The exact length turns away "Hat12Button" with its 11, and it guarantees
        // that the digit read below lies inside the name.
        if (aName.size() == tKind.size() + 7 && aName.starts_with(tKind) &&
            aName.ends_with("Button")) {
            const char tDigit = aName[tKind.size()];
            if (tDigit >= '1' && tDigit <= '8') return true;
        }
    }
    return false;
}

// Falls back to the world origin when the spawn point is not found, so callers get a usable
// position without a null check of their own.
tv::Vector3 SpawnPosition(Room aRoom, const char* aSpawn) {
    tv::GameObject* const tSpawn =
        tv::GameObject::Find(std::string(kDummies) + std::string(RoomName(aRoom)) + "/" + aSpawn);
    return tSpawn ? tSpawn->transform()->position() : tv::Vector3(0.0f);
}

// The length of a clip the cat has, or 0, so that a dance without its clip still ends.
float ClipLength(tv::Animation& anAnim, const std::string& aClip) {
    const tv::AnimationState* const tState = anAnim.GetState(aClip);
    return tState ? tState->length() : 0.0f;
}

}  // namespace

// --- creation --------------------------------------------------------------------------------

// The pointer and the doors reach the screens and the in-game panel through GameEvents; only
// the registered interface answers, so a stale one does nothing.
void InterfaceScript::pLinkPointerAndDoors() {
    pPointerCalls.push_back(GameEvents::buttonPressed.Connect([this](const std::string& aName) {
        if (Scripts::interfaceScript.get() == this) OnButton(aName);
    }));
    // A clicked object matters only when its name equals the item the cloud is asking for at that
    // moment; other clicks are ignored here.
    pPointerCalls.push_back(GameEvents::objectClicked.Connect([this](const std::string& anObject) {
        if (Scripts::interfaceScript.get() != this) return;
        if (InterfacePanelScript* const tPanel = InterfacePanelScript::Of(interfacePanel.get());
            tPanel && tPanel->currentCloudItem == anObject)
            pCallPanel(&InterfacePanelScript::CheckCloud);
    }));
    // The event carries no room, so whoever emits it must have stored the new room in
    // GameData::currentRoom beforehand.
    pRoomEntered = GameEvents::roomEntered.Connect([this] {
        if (Scripts::interfaceScript.get() == this) SwitchRoom();
    });
    // The cat's turn to the treat lets the dance go on; a reset cat drops the treat.
    pCatCalls.push_back(GameEvents::catFacedTreat.Connect([this] {
        // CookieAnimations waits for as long as the timer is exactly 0, so a small value above it
        // is enough to end the wait and let the eating begin.
        if (Scripts::interfaceScript.get() == this) cookieWaitTimer = 0.01f;
    }));
    pCatCalls.push_back(GameEvents::catReset.Connect([this] {
        if (Scripts::interfaceScript.get() != this) return;
        cookieWaitTimer = 0.0f;
        kittyTreatActive = false;
    }));
}

// Takes a pointer to a member function and drops the call when the panel is missing or hidden
// anywhere up its hierarchy. Callers that cannot afford to lose a call have to check for a hidden
// panel first, as ShowCloud does.
void InterfaceScript::pCallPanel(void (InterfacePanelScript::*aCall)()) {
    InterfacePanelScript* const tPanel = InterfacePanelScript::Of(interfacePanel.get());
    if (tPanel && tPanel->gameObject()->activeInHierarchy()) (tPanel->*aCall)();
}

// Hands out the dressing room only while its object is active, so that pDress and
// pCallDressingRoom quietly skip it when it is hidden or absent.
DressingRoomScript* InterfaceScript::pShownDressingRoom() {
    // Found by StartMenu; looked for again only if the room came or went since.
    if (!pDressingRoomScript) pDressingRoomScript = DressingRoomScript::Find();
    DressingRoomScript* const tRoom = pDressingRoomScript.get();
    return tRoom && tRoom->gameObject()->activeInHierarchy() ? tRoom : nullptr;
}

void InterfaceScript::pCallDressingRoom(void (DressingRoomScript::*aCall)()) {
    if (DressingRoomScript* const tRoom = pShownDressingRoom()) (tRoom->*aCall)();
}

void InterfaceScript::pSetCursor(const std::string& aCursor) {
    // The pointer registers itself when it wakes.
    MouseScript* const tPointer = Scripts::mouseScript.get();
    if (tPointer && tPointer->gameObject()->activeInHierarchy()) tPointer->SetCursor(aCursor);
}

void InterfaceScript::Awake() {
    // Without the StartUp object the component switches its own object off and leaves before it
    // registers itself or connects to an event, so none of the wiring below exists in that case.
    if (!tv::GameObject::FindIncludingInactive("StartUp")) {
        Debug::LogError("InterfaceScript: Please start in the StartUp scene!");
        gameObject()->SetActive(false);
        return;
    }
    // The handlers made in pLinkPointerAndDoors compare this entry with their own object. An
    // interface that wakes later takes the entry over, and the pointer, door and cat handlers of
    // the earlier one then do nothing.
    Scripts::interfaceScript = this;
    // Works on the text that AchievementsText builds in Start and that the About screen puts on
    // its label.
    pMedalHeaders = GameEvents::medalHeaderObtained.Connect([this](const std::string& aHeader) {
        MedalsBaseManager::HighlightHeader(achievementText, aHeader);
    });
    interfacePanelScript = InterfacePanelScript::Of(interfacePanel.get());
    pLinkPointerAndDoors();

    if (tv::UIRoot* const tRoot = GetComponent<tv::UIRoot>()) {
        if (GameData::isMobile) {
            tRoot->SetConstrained(1280, 600);
        } else {
            tRoot->SetFlexible(320, 1536);
        }
    }

    // All of the camera's children are hidden before the three panels below are shown. In the
    // opposite order the loop would switch off again any of those panels that sits under the
    // camera.
    if (tv::Transform* const tCamera = transform()->Find("Camera")) {
        for (tv::Transform* const tChild : tCamera->children()) {
            tChild->gameObject()->SetActive(false);
        }
    }
    pShow(optionsPanel.get(), true);
    pShow(backgroundPanel.get(), true);
    pShow(fadePanel.get(), true);
}

// The medal handler uses achievementText, a member of this object, so the connection is cut when
// the object goes.
void InterfaceScript::OnDestroy() {
    pMedalHeaders.Disconnect();
}

void InterfaceScript::Start() {
    AchievementsText();
    // Only a level start begins a game at once; anything else opens on the menu.
    StartMenu();
    // StartMenu has run for a level as well, because it fills the dance list used by the treats
    // and looks up the dressing room. StartGame then replaces the menu music and hides the menu,
    // and SwitchRoom places the cat and camera in the kitchen that StartGame has chosen.
    if (Data::scene == "Level") {
        StartGame();
        SwitchRoom();
    }
    // By now StartMenu or StartGame has asked for a track, so the stored mute choice is applied
    // with the music already under way.
    ApplySoundSettings();
}

void InterfaceScript::AchievementsText() {
    achievementText.clear();
    for (int i = 1; i <= MEDAL_TEXT_COUNT; ++i) {
        // The texts are numbered from 1 and the progress entries from 0, so
        // "Achievement1HeaderText" is coloured by "Medal0". Any progress other than 0 gives the
        // yellow tag, and "[-]" ends the colour again before the separator.
        achievementText += MedalProgress(i - 1) != 0 ? "[ffff66]" : "[ffffff]";
        achievementText +=
            tv::Localization::Main().Get("Achievement" + std::to_string(i) + "HeaderText");
        achievementText += "[-] - ";
    }
    // Takes the last dash and space off, so the text ends in "[-] ". This relies on
    // MEDAL_TEXT_COUNT being at least 1: on an empty string the subtraction would wrap round and
    // erase would throw.
    achievementText.erase(achievementText.size() - 2);
}

void InterfaceScript::ApplySoundSettings() {
    GlobalAudio* const tAudio = Scripts::audioManager.get();
    if (!tAudio) return;
    // A channel that is turned off in Data::sfx or Data::music is left alone, so lifting the
    // general mute here does not bring it back.
    if (Data::sfx) tAudio->MuteSFX(Data::muteAllSound);
    if (Data::music) tAudio->MuteMusic(Data::muteAllSound);
}

// --- screens ---------------------------------------------------------------------------------

void InterfaceScript::StartMenu() {
    GenericFunctionsScript::Fade("FromWhiteToMenu");
    pPlayMusic(MENU_MUSIC);
    // The order matters, since pTreatDance picks from this list by index: the kitchen uses entry
    // 0, and the dressing room replaces entry 2 with entry 0.
    kittyTreatAnimations = {ClipNames::Dance1, ClipNames::Dance2, ClipNames::Dance3};
    pDressingRoomScript = DressingRoomScript::Find();
    // A game that is already running keeps its screen: the menu, cat choice and pause panels are
    // put away instead of the menu being opened over it.
    if (GameScript::Started()) {
        pShow(menuPanel.get(), false);
        pShow(catSelectPanel.get(), false);
        pShow(pausePanel.get(), false);
        GameData::gameInProgress = true;
    } else {
        pShow(menuPanel.get(), true);
    }
    // The menu starts from this default; OnButton overwrites it when a cat is chosen.
    GameData::cat = "Cat1";
    pShowMiscCat(true);
}

void InterfaceScript::StartGame() {
    const tv::GameObject* const tTemplate = tv::Resources::Load<tv::GameObject>(catPrefabPath);
    // The check comes before the music, the room, the panels and the started flag are touched, so
    // a missing template leaves all of them as they were.
    if (!tTemplate) {
        Debug::LogError("InterfaceScript: no cat template " + catPrefabPath);
        return;
    }
    // Half a turn about the vertical axis.
    tv::GameObject* const tCatObject = tv::Object::Instantiate(
        tTemplate, tv::Vector3(0.0f, 0.0f, -2.0f), tv::Quaternion(0.0f, 0.0f, 1.0f, 0.0f));
    // What the libraries above add to the cat: the rendering's soft shadow under it.
    if (tCatObject) GameEvents::catCreated.Emit(tCatObject);

    // A new tour: its photo shows only the medals won from here on.
    if (Scripts::medalsManager) Scripts::medalsManager->BeginTour();
    // Both dressing room calls here go through only if the room is active at this moment. If it is
    // not, the clothing steps are skipped and the game starts all the same.
    pCallDressingRoom(&DressingRoomScript::FindClothes);
    if (CatScript* const tCat = pCat()) tCat->SetCatVars();
    pCallDressingRoom(&DressingRoomScript::ResetAllClothes);
    pPlayMusic(GAME_MUSIC);
    // StartGame does not place the camera or move the cat to its spawn. Its callers follow with
    // SwitchRoom, which reads this value, so a new game opens in the kitchen.
    GameData::currentRoom = Room::Kitchen;
    pShowMiscCat(false);
    GameScript::SetStarted(true);
    pShow(menuPanel.get(), false);
    pShowInGamePanel(true);
    // Lets the first photo of this tour report the finished rooms. pRetry clears it, so another
    // photo of the same tour does not report them again.
    firstPhoto = true;
    Options::SetVisuals();
}

// Pending clouds and the running treat are dropped before the cat is destroyed, so neither is left
// waiting for a cat that is gone. The started flag, the music and the other panels are the
// caller's business.
void InterfaceScript::EndGame() {
    pCancelCloudCalls();
    kittyTreatActive = false;
    pShow(dressingPanel.get(), false);
    if (CatScript* const tCat = pCat()) {
        tCat->ResetCatToIdle();
        tv::Object::Destroy(tCat->gameObject());
    }
}

void InterfaceScript::SwitchRoom() {
    StopAllParticleSystems();
    if (GlobalAudio* const tAudio = Scripts::audioManager.get()) tAudio->StopAllSFX();
    CatScript* const tCat = pCat();
    if (tCat) {
        // Stop comes first so that the sitting idle begins at once instead of sharing the cat with
        // a clip left over from the previous room.
        tCat->Anim().Stop();
        tCat->Anim().Play(ClipNames::SitIdle1);
    }
    const Room tRoom = GameData::currentRoom;
    // The camera must be moved before the cat, because the cat's rotation further down is worked
    // out from the camera's new position.
    ReplaceAndRotateCamera(std::string(kDummies) + std::string(RoomName(tRoom)) + "/CameraSpawn");

    cookieWaitTimer = 0.0f;
    kittyTreatActive = false;
    pSetTreatButtonEnabled(true);
    // The switch cuts a treat short (a door walk may switch in the frame the treat began): the
    // cat is given back, or nothing would ever end its treat.
    if (tCat && tCat->currentState == CatScript::COOKIE) {
        tCat->currentState = CatScript::IDLE;
        tCat->NoActionAllowed = false;
    }

    tv::GameObject* const tCamera = CatScript::FindMainCamera();
    const tv::Vector3 tCameraPosition =
        tCamera ? tCamera->transform()->position() : tv::Vector3(0.0f);
    if (tCat) {
        if (tv::Transform* const tMesh = tCat->transform()->Find("CatMesh")) {
            // Makes the cat visible again if its mesh renderer was switched off before the room
            // change.
            if (tv::Renderer* const tRenderer = tMesh->gameObject()->GetComponent<tv::Renderer>()) {
                tRenderer->SetEnabled(true);
            }
        }
        const tv::Vector3 tSpawn = SpawnPosition(tRoom, "CatSpawn");
        tCat->transform()->SetPosition(tSpawn);
        // The camera's height is replaced by 0 so that the cat does not tilt when its spawn lies
        // at height 0. With the camera at (0, 2, -5) and the spawn at the origin, the direction
        // becomes (0, 0, 5): the cat's forward axis points level and away from the camera.
        const tv::Vector3 tFrom(tCameraPosition.x, 0.0f, tCameraPosition.z);
        tCat->transform()->SetRotation(
            tv::LookRotation(tSpawn - tFrom, tv::Vector3(0.0f, 1.0f, 0.0f)));
        if (CatActions* const tActions = tCat->catActions.get()) {
            // Each room change moves the idle on by one within 1 to 5: 4 becomes 5, while 5
            // becomes 6 and is set back to 1.
            tActions->currentIdleAnimation += 1;
            if (tActions->currentIdleAnimation >= 6) tActions->currentIdleAnimation = 1;
        }
    }

    // A wish of the room left behind must neither be granted nor hide the next cloud.
    pCancelCloudCalls();
    // The older calls have just been cancelled, so one cloud is pending however often rooms are
    // switched within the delay.
    Invoke("ShowCloud", CLOUD_DELAY);
}

// Copies the position and angles of a named spawn object to the main camera. If either object is
// missing, the camera keeps its pose and cameraPlaced is not sent.
void InterfaceScript::ReplaceAndRotateCamera(const std::string& cameraSpawn) {
    tv::GameObject* const tSpawn = tv::GameObject::Find(cameraSpawn);
    if (!tSpawn) {
        Debug::LogError("InterfaceScript: no camera spawn " + cameraSpawn);
        return;
    }
    tv::GameObject* const tCamera = CatScript::FindMainCamera();
    if (!tCamera) {
        Debug::LogWarning("InterfaceScript: there is no camera to place");
        return;
    }
    tCamera->transform()->SetPosition(tSpawn->transform()->position());
    tCamera->transform()->SetEulerAngles(tSpawn->transform()->eulerAngles());
    // The camera's targets on the new pose, so the living-room easing has nowhere to glide to.
    GameEvents::cameraPlaced.Emit(tCamera);
}

void InterfaceScript::ShowCloud() {
    // A cloud that falls due in the frame the pause hides the panel would be lost with the
    // message to the hidden panel, and the room's wish with it: it waits for the panel.
    if (interfacePanel && !interfacePanel->activeInHierarchy()) {
        // The call arms itself again until the panel is active or pCancelCloudCalls clears it.
        // With no panel at all the method goes on to pCallPanel, which drops the call, so nothing
        // is retried.
        Invoke("ShowCloud", CLOUD_RETRY);
        return;
    }
    pCallPanel(&InterfacePanelScript::ShowCloud);
}

void InterfaceScript::HideCloud() {
    pCallPanel(&InterfacePanelScript::HideCloud);
}

void InterfaceScript::StopAllParticleSystems() {
    // Systems are found by tag, so one without the "ParticleSystem" tag keeps running. Switching
    // the renderer off as well as stopping the system makes particles already in the air vanish at
    // once, and the renderer stays off until something enables it.
    for (tv::GameObject* const tObject : tv::GameObject::FindGameObjectsWithTag("ParticleSystem")) {
        if (tv::ParticleSystem* const tSystem = tObject->GetComponent<tv::ParticleSystem>()) {
            if (tv::ParticleSystemRenderer* const tRenderer = tSystem->renderer())
                tRenderer->SetEnabled(false);
            tSystem->Stop();
        }
    }
}

// --- pointer ---------------------------------------------------------------------------------

void InterfaceScript::OnClick() {
    if (tv::GameObject* const tButton = tv::UICamera::currentObject()) OnButton(tButton->name());
}

void InterfaceScript::OnMouseOver() {
    tv::GameObject* const tHovered = tv::UICamera::currentObject();
    Debug::Log("OnMouseOver received for:" + (tHovered ? tHovered->name() : std::string()));
    // The member and the MouseScript flag are set together here and cleared together in
    // OnMouseOverBackground; a change to one belongs in both places.
    mouseIsOverButton = true;
    MouseScript::overInterfaceButton = true;
    pSetCursor("Point");
    pPlaySFX(SoundNames::Rollover);
}

void InterfaceScript::OnMouseOverBackground() {
    tv::GameObject* const tHovered = tv::UICamera::currentObject();
    Debug::Log("OnMouseOverBackground received for:" +
               (tHovered ? tHovered->name() : std::string()));
    mouseIsOverButton = false;
    MouseScript::overInterfaceButton = false;
    pSetCursor("None");
}

// --- the dispatcher --------------------------------------------------------------------------

// The buttons by name; the two families of patterned names (a cat to choose, a piece of
// clothing) have their own rule in OnButton.
InterfaceScript::ButtonHandler InterfaceScript::pFindButton(std::string_view aName) {
    // The table is built once, on the first call, and shared by all instances; that works because
    // the lambdas capture nothing and receive the interface as an argument. The keys are views of
    // string literals, which live as long as the program, so a key must not be made from a
    // temporary string.
    static const std::map<std::string_view, ButtonHandler> kButtons = {
        {"StartButton",
         [](InterfaceScript& aUi) {
             aUi.pShow(aUi.menuPanel.get(), false);
             aUi.pShow(aUi.catSelectPanel.get(), true);
             aUi.pShowMiscCat(false);
             GenericFunctionsScript::Fade("FromWhiteToZero");
             pPlaySFX(SoundNames::StartGame);
         }},
        {"PlayButton",
         [](InterfaceScript& aUi) {
             aUi.pShow(aUi.catSelectPanel.get(), false);
             aUi.StartGame();
             aUi.SwitchRoom();
             aUi.pShowInGamePanel(true);
             GameScript::SetStarted(true);
             GenericFunctionsScript::Fade("FromWhiteToMenu");
             pPlaySFX(SoundNames::RewardGood);
         }},
        {"CatSelectBackButton",
         [](InterfaceScript& aUi) {
             aUi.pShow(aUi.catSelectPanel.get(), false);
             aUi.pShow(aUi.menuPanel.get(), true);
             GenericFunctionsScript::Fade("FromBlackToZero");
             pPlaySFX(SoundNames::ClickNo);
         }},
        {"CookieCollectButton",
         [](InterfaceScript&) {
             pPlaySFX(SoundNames::KittyTreatReward);
             GameData::AmountOfCookies += 5;
             GameData::freeKittyTreat = false;
             UserData::Save();
         }},
        {"AboutButton",
         [](InterfaceScript& aUi) {
             aUi.pShow(aUi.menuPanel.get(), false);
             aUi.pShow(aUi.aboutPanel.get(), true);
             // The panel has to be visible by now, because Find, unlike FindIncludingInactive,
             // passes over inactive objects. The label is filled on each visit, so it shows the
             // text as it stands at that moment.
             if (tv::GameObject* const tText = tv::GameObject::Find("MedalsDescription")) {
                 if (tv::UILabel* const tLabel = tText->GetComponent<tv::UILabel>())
                     tLabel->SetText(aUi.achievementText);
             }
             GenericFunctionsScript::Fade("FromWhiteToZero");
             pPlaySFX(SoundNames::ClickYes);
         }},
        {"AboutBackButton",
         [](InterfaceScript& aUi) {
             aUi.pShow(aUi.aboutPanel.get(), false);
             aUi.pShow(aUi.menuPanel.get(), true);
             GenericFunctionsScript::Fade("FromBlackToZero");
             pPlaySFX(SoundNames::ClickNo);
         }},
        {"MoreGamesButton",
         [](InterfaceScript& aUi) {
             std::string tKey = "BrandingMoreGamesURL";
             // What is chosen here is a key for OpenURL to look up, not an address. On a mobile
             // platform other than the two named, the general key stays in use.
             if (GameData::isMobile) {
                 const tv::RuntimePlatform tPlatform = tv::Application::platform();
                 if (tPlatform == tv::RuntimePlatform::Android)
                     tKey = "BrandingMoreGamesURLAndroid";
                 if (tPlatform == tv::RuntimePlatform::IPhonePlayer)
                     tKey = "BrandingMoreGamesURLiOS";
             }
             aUi.OpenURL(tKey);
             pPlaySFX(SoundNames::ClickYes);
         }},
        {"BrandingButton", [](InterfaceScript& aUi) { aUi.OpenURL("BrandingURL"); }},
        {"AudioToggleButton",
         [](InterfaceScript& aUi) {
             pPlaySFX(SoundNames::ClickYes);
             aUi.ToggleSound();
         }},
        {"QualityButton",
         [](InterfaceScript& aUi) {
             pPlaySFX(SoundNames::ClickYes);
             aUi.ToggleQuality();
         }},
        {"KitchenButton", [](InterfaceScript& aUi) { aUi.pGoToRoom(Room::Kitchen, false, false); }},
        {"BackToKitchenButton",
         [](InterfaceScript& aUi) { aUi.pGoToRoom(Room::Kitchen, false, false); }},
        {"LivingRoomButton",
         [](InterfaceScript& aUi) { aUi.pGoToRoom(Room::LivingRoom, true, true); }},
        {"BackToLivingRoomButton",
         [](InterfaceScript& aUi) { aUi.pGoToRoom(Room::LivingRoom, true, true); }},
        {"DressingRoomButton",
         [](InterfaceScript& aUi) { aUi.pGoToRoom(Room::DressingRoom, false, true); }},
        {"BackToDressingRoomButton",
         [](InterfaceScript& aUi) { aUi.pGoToRoom(Room::DressingRoom, false, true); }},
        {"NextRoomButton", [](InterfaceScript& aUi) { aUi.pNextRoom(); }},
        {"CookieButton", [](InterfaceScript& aUi) { aUi.pCookieButton(); }},
        {"PauseButton",
         [](InterfaceScript& aUi) {
             // Running sounds are stopped before the pause effect is played; the other way round,
             // StopAllSFX would cut that effect off.
             if (GlobalAudio* const tAudio = Scripts::audioManager.get()) {
                 tAudio->StopAllSFX();
                 tAudio->StopAllMusic();
             }
             pPlaySFX(SoundNames::Pause);
             aUi.StopAllParticleSystems();
             GameScript::SetStarted(false);
             aUi.pShowInGamePanel(false);
             aUi.pShow(aUi.pausePanel.get(), true);
             // With the clock at 0 the treat timer and a pending cloud stand still, and the
             // cleared started flag also keeps Update from running the treat at all.
             tv::Time::SetTimeScale(0.0f);
         }},
        {"ResumeButton",
         [](InterfaceScript& aUi) {
             if (CatScript* const tCat = pCat()) {
                 if (CatActions* const tActions = tCat->catActions.get())
                     tActions->PettingFeedBackMousePosition();
             }
             // The pause stopped the music outright, so the track has to be started again here.
             pPlayMusic(GAME_MUSIC);
             pPlaySFX(SoundNames::UnPause);
             tv::Time::SetTimeScale(1.0f);
             GameScript::SetStarted(true);
             aUi.pShowInGamePanel(true);
             aUi.pShow(aUi.pausePanel.get(), false);
         }},
        {"MainMenuButton",
         [](InterfaceScript& aUi) {
             aUi.pReturnToMenuState();
             aUi.pShow(aUi.pausePanel.get(), false);
             aUi.pShow(aUi.menuPanel.get(), true);
             aUi.EndGame();
         }},
        {"ResultsButton", [](InterfaceScript& aUi) { aUi.pTakePhoto(); }},
        {"ResultsRetryButton", [](InterfaceScript& aUi) { aUi.pRetry(); }},
        {"ResultsMainMenuButton",
         [](InterfaceScript& aUi) {
             aUi.pAskForMidRoll();
             aUi.pShow(aUi.resultsPanel.get(), false);
             aUi.pReturnToMenuState();
             aUi.pShow(aUi.menuPanel.get(), true);
             GenericFunctionsScript::Fade("FromWhiteToMenu");
             aUi.EndGame();
             pPlaySFX(SoundNames::ClickYes);
         }},
        {"ResultsCatSelectButton",
         [](InterfaceScript& aUi) {
             aUi.pAskForMidRoll();
             aUi.pShow(aUi.resultsPanel.get(), false);
             aUi.pReturnToMenuState();
             aUi.pShow(aUi.catSelectPanel.get(), true);
             aUi.EndGame();
             pPlaySFX(SoundNames::ClickYes);
         }},
        {"ResetClothButton",
         [](InterfaceScript& aUi) { aUi.pCallDressingRoom(&DressingRoomScript::ResetAllClothes); }},
        {"Show OffButton",
         [](InterfaceScript&) {
             pPlaySFX(SoundNames::HandSelect);
             if (CatScript* const tCat = pCat()) {
                 tCat->Anim().SetWrapMode(tv::WrapMode::Once);
                 tCat->Anim().CrossFade(ClipNames::ShowingOff, 0.2f);
             }
         }},
        {"SaveCatButton",
         [](InterfaceScript&) {
             pPlaySFX(SoundNames::HandSelect);
             if (CatScript* const tCat = pCat()) tCat->VarsAfterAction("Save");
         }},
        {"ResetCatButton",
         [](InterfaceScript&) {
             pPlaySFX(SoundNames::HandSelect);
             if (CatScript* const tCat = pCat()) tCat->ResetCatVars("Reset");
         }},
    };
    const auto tFound = kButtons.find(aName);
    // A null handler means the name is unknown, which OnButton reports in the log.
    return tFound == kButtons.end() ? nullptr : tFound->second;
}

void InterfaceScript::OnButton(const std::string& aButtonName) {
    const std::string& n = aButtonName;
    // The length is 3 for "Cat", 1 for the digit and 12 for "SelectButton", so "Cat4SelectButton"
    // has 16 characters. It is tested first, which keeps the read of n[3] inside the name, and
    // "CatSelectBackButton" with its 19 falls through to the table.
    const bool tCatButton = n.size() == 16 && n.starts_with("Cat") && n.ends_with("SelectButton") &&
                            n[3] >= '1' && n[3] <= '6';
    if (tCatButton) {
        pPlaySFX(SoundNames::ClickYes);
        GameData::cat = std::string("Cat") + n[3];
        pShowMiscCat(true);
        // The chosen cat is stored before this nested call, which starts the game through the same
        // path as the play button. The name fits neither pattern, so the call goes to the table
        // and does not nest further.
        OnButton("PlayButton");
    } else if (IsClothingButton(n)) {
        pDress(n);
    } else if (const ButtonHandler tHandler = pFindButton(n)) {
        tHandler(*this);
    } else {
        Debug::LogWarning("Button named " + n + " is not handled in InterfaceScript");
    }

    // An empty wish is no wish: it would be "contained" in every clothing name.
    const bool tClothing = Contains(n, "Hat") || Contains(n, "Collar") || Contains(n, "Tshirt");
    const InterfacePanelScript* const tPanel = InterfacePanelScript::Of(interfacePanel.get());
    const std::string tWish = tPanel ? tPanel->currentCloudItem : std::string();
    // The wish has to appear somewhere in the button name: "Hat3" would be met by "Hat3Button",
    // while a bare "Hat" would be met by all eight hats. The check runs after pDress, so the piece
    // has been handled before the panel judges the wish.
    if (tClothing && !tWish.empty() && Contains(n, tWish)) {
        pCallPanel(&InterfacePanelScript::CheckCloud);
    }
}

void InterfaceScript::pGoToRoom(Room aRoom, bool aStopSounds, bool aFadeAndClick) {
    if (aStopSounds) {
        if (GlobalAudio* const tAudio = Scripts::audioManager.get()) tAudio->StopAllSFX();
    }
    // Must be stored before SwitchRoom, which takes the room to show from here.
    GameData::currentRoom = aRoom;
    if (CatScript* const tCat = pCat()) tCat->ResetCatToIdle();
    SwitchRoom();
    StopAllParticleSystems();
    // The click is played after SwitchRoom because SwitchRoom stops all effects and would silence
    // it.
    if (aFadeAndClick) {
        GenericFunctionsScript::Fade("FromWhiteToZero");
        pPlaySFX(SoundNames::ClickYes);
    }
}

void InterfaceScript::pNextRoom() {
    if (GameData::currentRoom == Room::DressingRoom) {
        // The tour ends here: the photo counts the finished rooms and stops time, and its
        // screen offers the ways on (a plain room switch would wait for a cloud that a
        // stopped clock never brings).
        pTakePhoto();
        return;
    }
    // The dressing room has already left the method, so whatever is not the kitchen leads on to
    // the dressing room. A tour therefore runs kitchen, living room, dressing room, photo.
    GameData::currentRoom =
        GameData::currentRoom == Room::Kitchen ? Room::LivingRoom : Room::DressingRoom;
    SwitchRoom();
    if (CatScript* const tCat = pCat()) tCat->ResetCatToIdle();
}

// Must come before EndGame, as it does in the three handlers that use both: the save goes through
// the cat, and EndGame destroys the cat.
void InterfaceScript::pReturnToMenuState() {
    pPlayMusic(MENU_MUSIC);
    pPlaySFX(SoundNames::HandSelect);
    // The pause and the photo both leave the clock at 0, so it is set running again on the way
    // back to the menu.
    tv::Time::SetTimeScale(1.0f);
    CatScript* const tCat = pCat();
    // A treat broken off by the pause or the photo would otherwise leave the cat locked against
    // further actions.
    if (tCat) tCat->NoActionAllowed = false;
    GameData::currentRoom = Room::Kitchen;
    if (tCat) tCat->VarsAfterAction("Save");
}

void InterfaceScript::pTakePhoto() {
    // The photo is taken from the dressing room's photo spawn whatever room is current, and
    // currentRoom itself is left alone, which pRetry depends on.
    ReplaceAndRotateCamera(std::string(kDummies) + std::string(RoomName(Room::DressingRoom)) +
                           "/PhotoCameraSpawn");
    GameScript::SetStarted(false);
    pShowInGamePanel(false);
    CatScript* const tCat = pCat();
    // Done before the label below reads "Plays", so a change made by this call is already in the
    // number shown.
    if (firstPhoto && tCat) tCat->VarsAfterAction("CompleteRooms");
    tv::Time::SetTimeScale(0.0f);
    pShow(resultsPanel.get(), true);

    // The label may sit on a board inside the panel, so it is looked for at any depth.
    if (tv::GameObject* const tPlays = Utils::FindChild(resultsPanel.get(), "ResultsPlays")) {
        if (tv::UILabel* const tLabel = tPlays->GetComponent<tv::UILabel>()) {
            // Stays 0 when there is no data for the current cat or no "Plays" entry.
            float tValue = 0.0f;
            if (GameData::currentCat) {
                if (const auto tEntry = GameData::currentCat->TryGet("Plays")) tValue = tEntry->f();
            }
            tLabel->SetText(FloatText(tValue));
        }
        if (tv::TweenScale* const tTween = tPlays->GetComponent<tv::TweenScale>()) {
            // Rewinds the tween so that it plays for each photo and not just for the first.
            tTween->ResetToBeginning();
            tTween->PlayForward();
        }
    }
    GenericFunctionsScript::Fade("FromWhiteToZero");
    pPlaySFX(SoundNames::ClickYes);
    pPlaySFX(SoundNames::TakePhoto);
    // The advert comes once the player has seen the photo, clear of every fade; leaving the
    // photo sooner asks for it on the way out, so every photo still asks once.
    const double tNow = tv::Time::unscaledTimeAsDouble();
    // Unscaled time is used because the clock was set to 0 above. The first value is a moving
    // target that Update pushes back while a fade is visible; the second stays fixed and limits
    // how long that can go on.
    pMidRollAt = tNow + PHOTO_SEEN_SECONDS;
    pMidRollLatest = tNow + PHOTO_WAIT_LIMIT_SECONDS;
}

// A single widget of the fade panel with any opacity left counts as a fade in progress. Without a
// fade panel there is nothing to wait for.
bool InterfaceScript::pFadeShowing() const {
    const tv::GameObject* const tPanel = fadePanel.get();
    if (!tPanel) return false;
    for (const tv::UIWidget* const tFade : tPanel->GetComponentsInChildren<tv::UIWidget>()) {
        if (tFade->color.a > 0.0f) return true;
    }
    return false;
}

void InterfaceScript::pAskForMidRoll() {
    // A set time means that a photo's request is still open. It is cleared before the service
    // runs, so the timer in Update and the buttons that leave the photo cannot both ask for the
    // same photo.
    if (!pMidRollAt) return;
    pMidRollAt.reset();
    GameServices::Run(GameServices::showMidRoll);
}

void InterfaceScript::pRetry() {
    pAskForMidRoll();
    pShow(resultsPanel.get(), false);
    // A retry goes on with the same tour, so its next photo must not report the finished rooms a
    // second time.
    firstPhoto = false;
    tv::Time::SetTimeScale(1.0f);
    if (CatScript* const tCat = pCat()) {
        tCat->NoActionAllowed = false;
        tCat->ResetCatToIdle();
    }
    GameScript::SetStarted(true);
    GenericFunctionsScript::Fade("FromWhiteToZero");
    pShowInGamePanel(true);
    // The photo did not change currentRoom, so play resumes in the room it was taken from. This
    // call takes the camera and cat back to that room's spawns and schedules a new cloud; the
    // click follows it because SwitchRoom stops all effects.
    SwitchRoom();
    pPlaySFX(SoundNames::ClickYes);
}

void InterfaceScript::pDress(const std::string& aButtonName) {
    CatScript* const tCat = pCat();
    if (!tCat) return;
    // The piece is created before EquipHatOrCollar is called on the cat. With the dressing room
    // hidden this step is skipped, while the sound, the medal check and the cat's calls still run.
    if (DressingRoomScript* const tRoom = pShownDressingRoom()) tRoom->CreateObject(aButtonName);
    pPlaySFX(SoundNames::ChangeClothes1);
    if (aButtonName == "Hat2Button" && Scripts::medalsManager)
        Scripts::medalsManager->UpdateMedal(2, 1);
    tCat->EquipHatOrCollar();
    tCat->DoneToyParticle();
}

void InterfaceScript::ToggleSound() {
    // The flag is flipped first because ApplySoundSettings reads it to decide between muting and
    // unmuting.
    Data::muteAllSound = !Data::muteAllSound;
    ApplySoundSettings();
    UserData::Save();
}

void InterfaceScript::ToggleQuality() {
    Data::highDetails = !Data::highDetails;
    Options::SetVisuals();
    UserData::Save();
}

void InterfaceScript::OpenURL(const std::string& url) {
    // A text with a dot is taken as an address and one without as a key of the localization table,
    // such as "BrandingURL". Keys must therefore not contain a dot.
    const bool tIsAddress = Contains(url, ".");
    if (!tIsAddress && !tv::Localization::Main().Exists(url)) {
        Debug::LogWarning("InterfaceScript OpenURL: no address under the key " + url);
        return;
    }
    const std::string tAddress = tIsAddress ? url : tv::Localization::Main().Get(url);
    // The test looks at the text the caller passed, not at the address found for it. With
    // clickLinks off, "BrandingURL" is refused while "BrandingMoreGamesURL" still goes on to the
    // address check.
    if (!Data::clickLinks && !CheckURLAllowed(url)) {
        Debug::Log("InterfaceScript OpenURL called. Globals ClickLinks was false!");
        return;
    }
    // The table's text goes to the browser only as an absolute http or https address.
    if (!tv::Uri::IsAbsoluteHttpUrl(tAddress)) {
        Debug::LogWarning("InterfaceScript OpenURL: not an http or https address: " + tAddress);
        return;
    }
    tv::Application::OpenURL(tAddress);
}

bool InterfaceScript::CheckURLAllowed(const std::string& aKey) {
    return aKey != "BrandingURL";
}

// --- treats ----------------------------------------------------------------------------------

void InterfaceScript::pCookieButton() {
    CatScript* const tCat = pCat();
    if (!tCat) return;
    // During petting the button gives no treat and costs none: it ends the petting and sends the
    // cat walking to its spawn point. Since walking is one of the states accepted below, a second
    // press can then give the treat.
    if (tCat->currentState == CatScript::PET_CAT) {
        pPlaySFX(SoundNames::Tap1);
        StopAllParticleSystems();
        tCat->EndPetting();
        tCat->moveTowardsPoint = SpawnPosition(GameData::currentRoom, "CatSpawn");
        tCat->currentState = CatScript::WALK;
        return;
    }
    // With no treats left, or with the cat in any other state, the press has no effect.
    if (GameData::AmountOfCookies >= 1 &&
        (tCat->currentState == CatScript::IDLE || tCat->currentState == CatScript::WALK)) {
        // The button, the cat's state and NoActionAllowed are locked together for the length of
        // the treat. The end of the dance in pTreatDance releases them, and so does SwitchRoom
        // when it cuts the treat short.
        pSetTreatButtonEnabled(false);
        pPlaySFX(SoundNames::KittyTreat);
        GameData::AmountOfCookies -= 1;
        tCat->currentState = CatScript::COOKIE;
        tCat->NoActionAllowed = true;
        kittyTreatActive = true;
        cookieWaitTimer = 0.0f;
    }
}

void InterfaceScript::Update() {
    if (pMidRollAt) {
        const double tNow = tv::Time::unscaledTimeAsDouble();
        // The photo has been seen once no fade has covered it for a moment.
        if (pFadeShowing()) pMidRollAt = tNow + PHOTO_SEEN_SECONDS;
        // The earlier of the two times decides: a fade keeps moving the first one ahead, but once
        // the fixed limit is reached the request goes out even if a fade is still showing.
        if (tNow >= std::min(*pMidRollAt, pMidRollLatest)) pAskForMidRoll();
    }
    // Every scene setting opens on the menu or on a level (see Start), and both play the treat.
    if (GameScript::Started() && kittyTreatActive) CookieAnimations();
    if (Data::cheats) pDeveloperKeys();
}

// The timer alone tells the phase: exactly 0 is the wait for the cat to turn, below
// TREAT_EAT_SECONDS is eating, and from there on is the dance. Comparing a float with 0 works
// because the waiting value is assigned and not calculated. If the cat is gone, the treat is
// dropped.
void InterfaceScript::CookieAnimations() {
    CatScript* const tCat = pCat();
    if (!tCat) {
        kittyTreatActive = false;
        return;
    }
    if (cookieWaitTimer == 0.0f) {
        pTreatWait(*tCat);
    } else if (cookieWaitTimer < TREAT_EAT_SECONDS) {
        pTreatEat(*tCat);
    } else {
        pTreatDance(*tCat);
    }
}

void InterfaceScript::pTreatWait(CatScript& aCat) {
    if (GameData::currentRoom != Room::DressingRoom) {
        // The cat's turn sets the timer once it faces the camera.
        tv::GameObject* const tCamera = CatScript::FindMainCamera();
        aCat.RotateTowards(tCamera ? tCamera->transform()->position() : tv::Vector3(0.0f));
    } else {
        cookieWaitTimer = 0.01f;
    }
    // The wait can last many frames, so the eating sound is started only when the audio manager
    // does not already have it; otherwise each frame would add another.
    GlobalAudio* const tAudio = Scripts::audioManager.get();
    if (tAudio && !tAudio->GetSFX(std::string(SoundNames::LastName(SoundNames::CatEatDryFood))))
        tAudio->PlaySFX(SoundNames::CatEatDryFood);
}

void InterfaceScript::pTreatEat(CatScript& aCat) {
    // Runs for each frame whose timer lies strictly between the two limits, so their distance
    // decides how many treats are thrown.
    if (cookieWaitTimer > TREAT_THROW_FROM && cookieWaitTimer < TREAT_THROW_TO) {
        tv::GameObject* const tCamera = CatScript::FindMainCamera();
        const tv::GameObject* const tTreat = tv::Resources::Load<tv::GameObject>(cookieObjectPath);
        if (tTreat && tCamera) {
            // The scalar part comes first in this quaternion, so these values mean no rotation.
            tv::Object::Instantiate(tTreat, tCamera->transform()->position(),
                                    tv::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        }
        if (GlobalAudio* const tAudio = Scripts::audioManager.get())
            tAudio->PlaySFX(SoundNames::ThrowWhoosh2, 1.0f, 0);
    }
    aCat.Anim().CrossFade(ClipNames::EatTreat, 0.2f);
    // Scaled time is added, so a stopped clock holds the treat at this point.
    cookieWaitTimer += tv::Time::deltaTime();
}

void InterfaceScript::pTreatDance(CatScript& aCat) {
    // This limit is measured on the same timer as the eating, so it has an effect only if it lies
    // above TREAT_EAT_SECONDS, where the dance begins.
    if (cookieWaitTimer < TREAT_DONE_PARTICLE_BEFORE) aCat.DoneToyParticle();
    if (GlobalAudio* const tAudio = Scripts::audioManager.get()) tAudio->StopSFX("CatEatDryFood");
    // The kitchen uses the first dance, the dressing room avoids the third, and the living room
    // takes whatever comes next. With three dances, a treat in the kitchen leaves the index at 1,
    // one in the living room then plays Dance2 and leaves 2, and the dressing room turns that 2
    // back to 0.
    if (GameData::currentRoom == Room::Kitchen) currentTreatAnimation = 0;
    if (GameData::currentRoom == Room::DressingRoom && currentTreatAnimation == 2)
        currentTreatAnimation = 0;
    const std::string& tDance =
        kittyTreatAnimations[static_cast<std::size_t>(currentTreatAnimation)];
    aCat.Anim().CrossFade(tDance, 0.3f);
    cookieWaitTimer += tv::Time::deltaTime();
    // Subtracting the eating time gives the seconds spent dancing, so a clip of 2 seconds ends
    // when the timer reaches TREAT_EAT_SECONDS + 2. What pCookieButton locked is then released,
    // and the index moves on for the next treat.
    if (ClipLength(aCat.Anim(), tDance) <= cookieWaitTimer - TREAT_EAT_SECONDS) {
        currentTreatAnimation = (currentTreatAnimation + 1) % DANCE_COUNT;
        pSetTreatButtonEnabled(true);
        aCat.currentState = CatScript::IDLE;
        kittyTreatActive = false;
        aCat.NoActionAllowed = false;
    }
}

void InterfaceScript::pDeveloperKeys() {
    if (tv::Input::GetKeyUp(tv::KeyCode::I)) {
        // A missing panel counts as hidden, so the toggle then asks for it to be shown, which
        // pShow ignores for a null panel.
        pShowInGamePanel(!(interfacePanel && interfacePanel->activeSelf()));
        pShow(optionsPanel.get(), !(optionsPanel && optionsPanel->activeSelf()));
    }
    if (tv::Input::GetKeyUp(tv::KeyCode::N)) {
        Debug::Log(std::string("Data.music: ") + (Data::music ? "True" : "False"));
        // The old value is passed on purpose of the flip that follows: with the music on, true
        // mutes it, and the flag then becomes false to match.
        if (GlobalAudio* const tAudio = Scripts::audioManager.get()) tAudio->MuteMusic(Data::music);
        Data::music = !Data::music;
    }
}

// --- helpers ---------------------------------------------------------------------------------

CatScript* InterfaceScript::pCat() {
    // EndGame destroys the cat's object, and from the moment that object is marked as being
    // destroyed the cat counts as absent, even if the script is still registered. Callers must
    // therefore expect null at any time.
    CatScript* const tCat = Scripts::catScript.get();
    return tCat && !tCat->gameObject()->isDestroying() ? tCat : nullptr;
}

void InterfaceScript::pPlaySFX(SoundNames::Effect anEffect) {
    if (GlobalAudio* const tAudio = Scripts::audioManager.get()) tAudio->PlaySFX(anEffect.name());
}

void InterfaceScript::pPlayMusic(const char* aTrack) {
    if (GlobalAudio* const tAudio = Scripts::audioManager.get()) {
        // The previous track is stopped first so that the menu and game music do not play over
        // each other.
        tAudio->StopAllMusic();
        tAudio->PlayMusic(aTrack, Data::musicVolume, -1);
    }
}

// Ignores a null panel, so callers can pass an unassigned panel field without checking it.
void InterfaceScript::pShow(tv::GameObject* aPanel, bool aShown) {
    if (aPanel) aPanel->SetActive(aShown);
}

void InterfaceScript::pShowInGamePanel(bool aShown) {
    pShow(interfacePanel.get(), aShown);
    // The clothes bar never outlives the panel it belongs to; the panel shows it again in the
    // dressing room.
    if (!aShown) pShow(dressingPanel.get(), false);
}

void InterfaceScript::pShowMiscCat(bool aShown) {
    if (!catSelectPanel) return;
    if (tv::Transform* const tMisc = catSelectPanel->transform()->Find("Misc_Cat")) {
        tMisc->gameObject()->SetActive(aShown);
    }
}

void InterfaceScript::pSetTreatButtonEnabled(bool anEnabled) {
    // The button may lie under a hidden panel, where a plain Find would miss it and its state
    // would stay unchanged.
    tv::GameObject* const tButton = tv::GameObject::FindIncludingInactive(COOKIE_BUTTON_PATH);
    if (!tButton) return;
    // The button and its event trigger are switched as a pair, so that neither keeps reacting
    // while the other is off.
    if (tv::UIButton* const tUIButton = tButton->GetComponent<tv::UIButton>())
        tUIButton->SetEnabled(anEnabled);
    if (tv::UIEventTrigger* const tTrigger = tButton->GetComponent<tv::UIEventTrigger>()) {
        tTrigger->SetEnabled(anEnabled);
    }
}

void InterfaceScript::pCancelCloudCalls() {
    // Also removes a retry that ShowCloud has armed for itself while the panel was hidden.
    CancelInvoke("ShowCloud");
    // The panel is called directly and not through pCallPanel, so its wish is reset even while it
    // is hidden, as it is when a game is left from the pause screen.
    if (InterfacePanelScript* const tPanel = InterfacePanelScript::Of(interfacePanel.get()))
        tPanel->ResetForRoom();
}
}  // namespace tabbyvale
