#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/PointerHand.h"
#include "framework/Rooms.h"
#include "platform/core/EngineSystem.h"

namespace tv {
class Engine;
class GameObject;
}  // namespace tv

namespace tabbyvale {
class CatScript;
class InterfacePanelScript;
class InterfaceScript;

// A player that never tires: from the menu it starts a game, picks a cat, looks at the wish in
// the thought cloud, clicks the wished object (or clothing button) where it is drawn, waits for
// the wish to be met and the cat to be done, goes on to the next room, takes the photo and starts
// again with the next cat. It acts only through the pointer, as a replay does; it reads the game
// only to see what a player would see. Every step has a time limit, so a game that stops
// answering ends the run with a line that says where, instead of a stall.
class Autoplay : public tv::EngineSystem {
public:
    struct Settings {
        int tours = 0;  // stop the game after this many tours; 0: play on until stopped
    };

    // Seconds of unscaled time a step may take before the bot gives up on it.
    static constexpr double MENU_LIMIT = 60.0;
    static constexpr double SCREEN_LIMIT = 15.0;
    static constexpr double WISH_LIMIT = 15.0;
    static constexpr double CALL_BACK_AFTER = 3.0;
    static constexpr int CALL_BACKS = 4;
    static constexpr double WISH_MET_LIMIT = 3.0;
    // How long the bot looks at the photo, and after how long a pick that changed nothing is
    // made again.
    static constexpr double PHOTO_LOOK = 2.0;
    static constexpr double CLICK_LOST = 2.0;
    static constexpr double CAT_BUSY_LIMIT = 60.0;
    static constexpr int CLICK_ATTEMPTS = 3;
    // Frames between the last click of the last tour and the end of the run, for the save.
    static constexpr int FINISH_FRAMES = 8;

    Autoplay(tv::Engine& anEngine, Settings aSettings, std::ostream& anOut);

    std::string_view Name() const override { return "autoplay"; }
    void OnFrameStart() override;
    void OnShutdown() override;
    // What the bot's hand does in this frame, for a caller that applies the events itself.
    std::vector<tv::InputEvent> TakeFrame();

    // Sits down at a game in whatever state it is in: reads the screen (an advert, the pause,
    // the about page, the menu, the cat selection, a room with or without its wish met, the
    // photo), waits for the cat to finish what it does, and plays on from there. Taken over at
    // the photo, it plays the next tour to its photo.
    void TakeOver();
    // Keeps its hands off the game until the next TakeOver.
    void Release() { pStep = Step::Stopped; }

    int toursDone() const { return pToursDone; }
    // A step ran out of time; the run was stopped.
    bool failed() const { return pFailed; }

    // "kitchen", "living room", "dressing room" for the game's rooms; "" for none.
    static std::string RoomText(std::optional<Room> aRoom);
    // The forward button that leads on from a room: "LivingRoomButton" from the kitchen, and so on.
    static std::string ForwardButtonName(std::optional<Room> aRoom);
    // The room after this one on the tour, or none after the dressing room (the photo comes next).
    static std::optional<Room> NextRoom(std::optional<Room> aRoom);

private:
    enum class Step {
        Look,  // reading the screen after a takeover
        Menu,
        CatSelect,
        Wish,
        WishMet,
        CatBusy,
        Forward,
        Results,
        Finish,
        Stopped
    };

    void pThink();
    void pLook(InterfaceScript& aUi, InterfacePanelScript* aPanel);
    void pMenu(InterfaceScript& aUi);
    void pCatSelect(InterfaceScript& aUi);
    void pWish(InterfaceScript& aUi, InterfacePanelScript& aPanel);
    void pWishMet(InterfacePanelScript& aPanel);
    void pCatBusy();
    void pForward(InterfacePanelScript& aPanel);
    void pResults(InterfaceScript& aUi);

    void pGoTo(Step aStep);
    bool pCallCatBack(const std::string& aWhere);
    double pStepSeconds() const;
    bool pOverdue(double aLimit) const { return pStepSeconds() > aLimit; }
    // Clicks the button where it is drawn; false while it cannot be clicked.
    bool pClickButton(const tv::GameObject* aButton, const std::string& aWhere);
    void pClick(const tv::Vector2& aPoint);
    void pFail(const std::string& aWhere, const std::string& aWhat);
    void pSay(const std::string& aLine);
    void pTourSummary();
    static CatScript* pCat();
    static bool pCatIdle();

    tv::Engine& pEngine;
    Settings pSettings;
    std::ostream& pOut;
    PointerHand pHand;

    Step pStep = Step::Menu;
    double pStepStart = 0.0;
    int pAttempts = 0;
    // How often the cat was called back towards its spot because the wish was out of sight.
    int pCallBacks = 0;
    double pLastCallBack = 0.0;
    int pToursDone = 0;
    int pFinishFrames = 0;
    bool pFailed = false;
    // The tour being played: its cat (1 to 6), the room it should be in and the wish seen there.
    int pCatNumber = 1;
    std::optional<Room> pRoom;
    std::string pWishItem;
};
}  // namespace tabbyvale
