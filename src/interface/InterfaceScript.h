#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundNames.h"
#include "framework/Rooms.h"
#include "framework/Signal.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {
class Component;
class GameObject;
}  // namespace tv

namespace tabbyvale {
class CatScript;
class DressingRoomScript;
class InterfacePanelScript;

// Owns the game's screens: which panel shows, the start and end of a game, the cat and the
// camera moving from room to room, the treat sequence and one dispatcher for every button,
// which reports its own object name as the command.
class InterfaceScript : public tv::Behaviour {
    TV_CLASS(InterfaceScript, tv::Behaviour)

public:
    static constexpr float CLOUD_DELAY = 2.0f;
    // How soon a cloud that came due while the panel was hidden looks again.
    static constexpr float CLOUD_RETRY = 0.1f;
    static constexpr float TREAT_THROW_FROM = 0.5f;
    static constexpr float TREAT_THROW_TO = 0.52f;
    static constexpr float TREAT_EAT_SECONDS = 3.5f;
    static constexpr float TREAT_DONE_PARTICLE_BEFORE = 3.55f;
    static constexpr int DANCE_COUNT = 3;
    static constexpr int MEDAL_TEXT_COUNT = 6;
    static constexpr const char* MENU_MUSIC = SoundNames::TabbyvaleMenuMusic;
    static constexpr const char* GAME_MUSIC = SoundNames::TabbyvaleLivingRoomMusic;
    static constexpr const char* COOKIE_BUTTON_PATH =
        "Interface/Camera/InterfacePanel/CookieButton";
    // How long the photo is on screen, clear of any fade, before its mid-roll is asked for, and
    // the longest a fade may hold it back (real seconds: game time stands still on the photo).
    static constexpr float PHOTO_SEEN_SECONDS = 1.2f;
    static constexpr float PHOTO_WAIT_LIMIT_SECONDS = 6.0f;

    tv::Ref<tv::GameObject> aboutPanel;
    tv::Ref<tv::GameObject> backgroundPanel;
    tv::Ref<tv::GameObject> fadePanel;
    tv::Ref<tv::GameObject> resultsPanel;
    tv::Ref<tv::GameObject> pausePanel;
    tv::Ref<tv::GameObject> optionsPanel;
    tv::Ref<tv::GameObject> interfacePanel;
    // The in-game panel's component, taken from interfacePanel when this component is created.
    tv::Ref<InterfacePanelScript> interfacePanelScript;
    tv::Ref<tv::GameObject> catSelectPanel;
    tv::Ref<tv::GameObject> menuPanel;
    // The clothes bar: a sibling of the in-game panel that goes whenever that panel goes, so
    // that no clothes are put on a cat that is paused, photographed or gone.
    tv::Ref<tv::GameObject> dressingPanel;
    // The templates of the cat (one copy per game) and of the treat thrown at it.
    std::string catPrefabPath = "BundleAssets/Shared/Prefabs/Cat_Prefab";
    std::string cookieObjectPath = "BundleAssets/Shared/Prefabs/Treat/Cookie_Prefab";

    std::string achievementText;
    bool kittyTreatActive = false;
    float cookieWaitTimer = 0.0f;
    std::array<std::string, DANCE_COUNT> kittyTreatAnimations;
    int currentTreatAnimation = 0;
    tv::Ref<DressingRoomScript> pDressingRoomScript;
    bool mouseIsOverButton = false;
    bool firstPhoto = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnButton(const std::string& aButtonName);
    void OnClick();
    void OnMouseOver();
    void OnMouseOverBackground();

    void StartMenu();
    void StartGame();
    void EndGame();
    void SwitchRoom();
    void ReplaceAndRotateCamera(const std::string& cameraSpawn);
    void ShowCloud();
    void HideCloud();
    void StopAllParticleSystems();
    void CookieAnimations();
    void AchievementsText();
    void ToggleSound();
    void ToggleQuality();
    void OpenURL(const std::string& url);
    static bool CheckURLAllowed(const std::string& aKey);
    // The sound-settings rule, shared with ToggleSound and the audio manager's mute key.
    static void ApplySoundSettings();
    // The photo's mid-roll is still to be asked for.
    bool MidRollPending() const { return pMidRollAt.has_value(); }

private:
    using ButtonHandler = void (*)(InterfaceScript&);
    // The handler of a button with a name of its own, or null.
    static ButtonHandler pFindButton(std::string_view aName);
    Signal<const std::string&>::Connection pMedalHeaders;
    std::vector<Signal<const std::string&>::Connection> pPointerCalls;
    Signal<>::Connection pRoomEntered;
    std::vector<Signal<>::Connection> pCatCalls;

    void pLinkPointerAndDoors();
    // The in-game panel's and the dressing room's calls reach them only while they are shown,
    // as a message would.
    void pCallPanel(void (InterfacePanelScript::*aCall)());
    DressingRoomScript* pShownDressingRoom();
    void pCallDressingRoom(void (DressingRoomScript::*aCall)());
    // MouseScript.SetCursor on the first object that carries a pointer.
    static void pSetCursor(const std::string& aCursor);
    // The cat of the running game, or null.
    static CatScript* pCat();
    static void pPlaySFX(SoundNames::Effect anEffect);
    static void pPlayMusic(const char* aTrack);
    void pShow(tv::GameObject* aPanel, bool aShown);
    void pShowInGamePanel(bool aShown);
    void pShowMiscCat(bool aShown);
    void pReturnToMenuState();
    void pGoToRoom(Room aRoom, bool aStopSounds, bool aFadeAndClick);
    void pNextRoom();
    void pCookieButton();
    void pTakePhoto();
    void pRetry();
    void pDress(const std::string& aButtonName);
    void pSetTreatButtonEnabled(bool anEnabled);
    void pCancelCloudCalls();
    void pDeveloperKeys();
    void pTreatWait(CatScript& aCat);
    void pTreatEat(CatScript& aCat);
    void pTreatDance(CatScript& aCat);
    // Asks for the photo's mid-roll now if it is still to come.
    void pAskForMidRoll();

    // Some screen fade still covers part of the picture.
    bool pFadeShowing() const;

    // When the photo's mid-roll is due, and when at the latest, on the real clock.
    std::optional<double> pMidRollAt;
    double pMidRollLatest = 0.0;
};
}  // namespace tabbyvale
