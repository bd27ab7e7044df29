#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/Autoplay.h"
#include "autoplay/PointerHand.h"
#include "framework/Rooms.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace tv {
class Engine;
class GameObject;
class Object;
}  // namespace tv

namespace tabbyvale {
class CatScript;
class InterfacePanelScript;
class InterfaceScript;

// A child at the game: it clicks anywhere, drags, double-clicks, presses buttons while the cat
// walks, room buttons and doors mid-walk, treats during petting, pauses and resumes, toggles
// the sound and the quality, lets the window lose its focus and get it back, pokes at adverts.
// It plays through the real pointer and keys, as the bot does. Now and then it hands the game
// to the bot, which must finish a tour from wherever the child left it; after that tour the
// game goes to the menu, where what it holds is counted.
//
// After every frame it checks what a player must be able to rely on, and the first broken rule
// ends the run with a line that names the frame, the seed and the frame step to replay it:
//   - the cat stays inside the floor of its room;
//   - a met wish shows the way on within a second and keeps it until the room changes;
//   - no door, room object or treat stays in use longer than its longest sequence;
//   - a press on an interface button never starts anything in the room behind it;
//   - after a pause and resume (the pause button, the window's focus) the game goes on;
//   - at the menu after every tour the scene holds as many objects and sound sources as after
//     the first;
//   - the bot takes over from any state and finishes a tour within a bounded time.
class Chaos : public tv::EngineSystem {
public:
    struct Settings {
        uint32_t seed = 1;
        // What the replay line repeats besides the seed and the frames.
        std::string replayOptions;
        // False: hands off, the rules are only checked over whatever else plays.
        bool play = true;
    };

    // Seconds of unscaled time, unless said otherwise.
    static constexpr double PLAY_MIN = 6.0;
    static constexpr double PLAY_MAX = 40.0;
    static constexpr double TAKEOVER_LIMIT = 240.0;
    static constexpr double WAY_ON_LIMIT = 1.0;
    static constexpr double GO_ON_LIMIT = 1.5;
    static constexpr double MENU_SETTLE = 3.0;
    static constexpr double MENU_LIMIT = 30.0;
    // Longest uses in game seconds: a door walk crosses the largest room at walking speed and
    // turns; the longest object sequence is the basket's (walk, jump, sleep, stretch, jump
    // down); a treat waits for the turn, eats and dances.
    static constexpr double DOOR_LIMIT = 25.0;
    static constexpr double OBJECT_LIMIT = 60.0;
    static constexpr double TREAT_LIMIT = 20.0;
    // How far outside its floor the cat may stand (its body reaches over the floor's edge).
    static constexpr float FLOOR_MARGIN = 0.3f;
    static constexpr size_t ACTIONS_KEPT = 12;

    Chaos(tv::Engine& anEngine, Settings aSettings, std::ostream& anOut);

    std::string_view Name() const override { return "chaos"; }
    void OnFrameStart() override;
    void OnSceneLoaded(const std::string& aScene) override;
    void OnShutdown() override;

    // A rule was broken; the run was stopped.
    bool broken() const { return !pBroken.empty(); }
    // The line that said which rule broke (empty while none has).
    const std::string& brokenLine() const { return pBroken; }
    int toursTakenOver() const { return pToursChecked; }

private:
    enum class Phase { Play, TakeOver, ToMenu, MenuCount };

    struct Snapshot {
        std::vector<const tv::Object*> inUse;  // doors and room objects
        int catState = 0;
    };

    // --- the child's hands
    void pDecide();
    void pPlayAdvert();
    bool pClickSomething(const std::vector<std::pair<std::string, tv::Vector2>>& someTargets,
                         const char* aWhat, bool aQuick);
    void pClickAt(const tv::Vector2& aPoint, const std::string& aWhat, bool aQuick);
    void pDrag(tv::Vector2 aFrom, const std::string& aWhat);
    void pKey();
    void pWindowAway();
    void pWait(double aSeconds);
    std::vector<std::pair<std::string, tv::Vector2>> pButtons() const;
    std::vector<std::pair<std::string, tv::Vector2>> pRoomThings() const;
    std::optional<tv::Vector2> pButton(const char* aName) const;
    void pApply(const std::vector<tv::InputEvent>& someEvents);

    // --- the phases
    void pRunPhase();
    void pStartPlay();
    void pStartTakeOver();

    // --- the rules
    void pCheck();
    void pCheckRoom(CatScript* aCat, InterfaceScript* aUi, InterfacePanelScript* aPanel);
    void pCheckUse(CatScript* aCat);
    void pCheckPress(CatScript* aCat);
    void pCheckGoesOn(CatScript* aCat, InterfaceScript* aUi);
    void pCheckMenu();
    Snapshot pSnapshot(const CatScript* aCat);
    void pBreak(const std::string& aWhat);

    void pSay(const std::string& aLine);
    void pNote(const std::string& anAction);
    void pPassBotLines();
    double pNow() const;
    int pRoll(int aLow, int aHigh);
    double pRollSeconds(double aLow, double aHigh);

    tv::Engine& pEngine;
    Settings pSettings;
    std::ostream& pOut;
    std::mt19937 pRandom;
    PointerHand pHand;
    std::ostringstream pBotSaid;
    Autoplay pBot;
    std::string pBotLastLine;

    Phase pPhase = Phase::ToMenu;
    double pPhaseStart = 0.0;
    double pPhaseLength = 0.0;
    double pIdleUntil = 0.0;
    int pToursAtTakeOver = 0;
    int pToursChecked = 0;
    int pActions = 0;
    int pAdverts = 0;
    bool pLastAdvert = false;
    std::deque<std::string> pLastActions;
    // The window comes back at this time (unscaled), after the child looked away.
    std::optional<double> pWindowBackAt;
    bool pWindowMinimized = false;

    // What the last frames left, for the rules that compare.
    const CatScript* pLastCat = nullptr;
    std::optional<Room> pLastRoom;
    std::string pLastWish;
    bool pLastCloudHiding = false;
    bool pLastPaused = false;
    struct MetWish {
        Room room = Room::Kitchen;
        std::string wish;
        double at = 0.0;
        bool shown = false;
    };
    std::optional<MetWish> pMet;
    std::map<const tv::Object*, double> pInUse;    // game seconds in use so far
    std::vector<tv::Ref<tv::Behaviour>> pUsables;  // every door and room object of the scene
    double pTreatSeconds = 0.0;
    std::optional<double> pFrozenSince;
    std::optional<double> pPausedSince;
    // The game must go on after this moment (a resume, the window back).
    std::optional<std::pair<double, std::string>> pGoOnAfter;
    // A press or release of the last frame that the interface gave to a button.
    std::optional<std::pair<std::string, Snapshot>> pButtonPress;
    std::optional<double> pMenuSince;
    std::optional<std::pair<size_t, size_t>> pMenuCounts;  // objects, sound sources
    std::string pBroken;
};
}  // namespace tabbyvale
