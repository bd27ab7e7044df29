/*
 * Plays the game unattended by clicking like a player: in each frame where the hand is free, one
 * step reads what the screens show, clicks at most once and names the next step. A tour runs from
 * menu and cat selection through wish, wish met, cat busy and forward for each room, then results,
 * and from there to the next cat or to the end. Steps share the expected room, an attempt counter
 * and a start time, which pGoTo resets so that waits are measured per step. A step that cannot go
 * on tries again in later frames until its limit, after which pFail stops the bot and asks the
 * engine to quit.
 */
#include "autoplay/Autoplay.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>

#include "autoplay/ClickTargets.h"
#include "cat/CatScript.h"
#include "cat/MedalsBaseManager.h"
#include "framework/DicDictionary.h"
#include "framework/DicEntry.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace tabbyvale {
namespace {

// The position is the medal number handed to IsMedalObtained in pTourSummary, so the order must
// match the medals manager's numbering.
constexpr std::array<const char*, 7> kMedalNames = {
    "USEMEDIKIT",     "USEDUCK",        "EQUIPSOMBRERO", "ONEPLAY",
    "TENPLAYSONECAT", "ONEPLAYALLCATS", "FIRSTACTION"};

// Two decimals for the summary, so 0.5 reads "0.50"; snprintf cuts off a number too long for the
// buffer instead of writing past it.
std::string Number(float aValue) {
    char tText[32];
    std::snprintf(tText, sizeof tText, "%.2f", static_cast<double>(aValue));
    return tText;
}

// For log lines only: the fraction is dropped, so (12.9, 40.2) reads "12 40", while the click
// itself uses the exact point.
std::string Pixel(const tv::Vector2& aPoint) {
    return std::to_string(static_cast<int>(aPoint.x)) + " " +
           std::to_string(static_cast<int>(aPoint.y));
}

// Null counts as not shown, and an active object under an inactive parent does too.
bool Shown(const tv::GameObject* anObject) {
    return anObject && anObject->activeInHierarchy();
}

}  // namespace

// The stream is held by reference and written to until shutdown, so it must outlive the bot.
Autoplay::Autoplay(tv::Engine& anEngine, Settings aSettings, std::ostream& anOut)
    : pEngine(anEngine), pSettings(aSettings), pOut(anOut) {}

std::string Autoplay::RoomText(std::optional<Room> aRoom) {
    if (aRoom == Room::Kitchen) return "kitchen";
    if (aRoom == Room::LivingRoom) return "living room";
    if (aRoom == Room::DressingRoom) return "dressing room";
    return "";
}

// Each button is named after the place it leads to, not the room it is in. The dressing room and
// "no room" both give the results button.
std::string Autoplay::ForwardButtonName(std::optional<Room> aRoom) {
    if (aRoom == Room::Kitchen) return "LivingRoomButton";
    if (aRoom == Room::LivingRoom) return "DressingRoomButton";
    return "ResultsButton";
}

// No value after the dressing room marks the end of the rooms; pForward turns that into the
// results step.
std::optional<Room> Autoplay::NextRoom(std::optional<Room> aRoom) {
    if (aRoom == Room::Kitchen) return Room::LivingRoom;
    if (aRoom == Room::LivingRoom) return Room::DressingRoom;
    return std::nullopt;
}

// --- the frame ---------------------------------------------------------------------------------

std::vector<tv::InputEvent> Autoplay::TakeFrame() {
    // Deciding waits until the hand has finished its click, so no step judges a screen on half a
    // click. The hand is still drained after the bot has stopped.
    if (!pHand.busy() && pStep != Step::Stopped) pThink();
    return pHand.TakeFrame();
}

void Autoplay::OnFrameStart() {
    // The input system has read this frame's input; the bot's hand comes on top, as a replay's.
    const std::vector<tv::InputEvent> tEvents = TakeFrame();
    if (tEvents.empty()) return;
    for (const tv::InputEvent& tEvent : tEvents) tv::Input::state().Apply(tEvent);
    // Pointer axes follow the new position; a zero step leaves the key axes where they are.
    tv::Input::state().UpdateAxes(0.0f);
}

void Autoplay::OnShutdown() {
    // A tour count of zero or less means no target. With a target of 3 and one tour done the line
    // reads "stopped after 1 of 3 tours"; without a target it reads "1 tour played".
    if (pSettings.tours > 0 && pToursDone < pSettings.tours) {
        pSay("stopped after " + std::to_string(pToursDone) + " of " +
             std::to_string(pSettings.tours) + " tours");
    } else {
        pSay(std::to_string(pToursDone) + (pToursDone == 1 ? " tour" : " tours") + " played");
    }
}

// The order of the checks matters: finishing needs no screens, the missing-screen check protects
// the steps below, and an advert is dealt with before any step looks for its own button.
void Autoplay::pThink() {
    InterfaceScript* const tUi = Scripts::interfaceScript.get();
    InterfacePanelScript* const tPanel =
        tUi ? InterfacePanelScript::Of(tUi->interfacePanel.get()) : nullptr;
    if (pStep == Step::Finish) {
        // Counts calls, not seconds, and calls come only while the hand is free, so the count
        // starts after the last click has been played out.
        if (++pFinishFrames >= FINISH_FRAMES) {
            pStep = Step::Stopped;
            pEngine.RequestQuit();
        }
        return;
    }
    // The steps other than menu and look are handed *tPanel below, so this return is what keeps
    // them from dereferencing null.
    if (!tUi || (!tPanel && pStep != Step::Menu && pStep != Step::Look)) {
        // Still loading; only the first screen may take long to come.
        if (pOverdue(pStep == Step::Menu || pStep == Step::Look ? MENU_LIMIT : SCREEN_LIMIT)) {
            pFail("start", "the game's screens did not come");
        }
        return;
    }
    if (tv::AdNetwork::showing()) {
        // A phone build shows an advert after the photo: close it as a player would. Its time
        // does not count against the step that was waiting.
        const tv::Vector2 tClose = tv::AdNetwork::closeButtonRect().center();
        // The close button's y is measured from the opposite edge to the click's, so it is
        // flipped: on a screen 720 high, a centre at 30 becomes 690.
        const tv::Vector2 tPoint{tClose.x, static_cast<float>(tv::Screen::height()) - tClose.y};
        pSay("advert: click close " + Pixel(tPoint));
        pClick(tPoint);
        // Re-entering the same step restarts its clock but leaves pAttempts alone, so an advert
        // over the photo restarts the photo look without counting the tour twice.
        pGoTo(pStep);
        return;
    }
    switch (pStep) {
        case Step::Look:
            pLook(*tUi, tPanel);
            break;
        case Step::Menu:
            pMenu(*tUi);
            break;
        case Step::CatSelect:
            pCatSelect(*tUi);
            break;
        case Step::Wish:
            pWish(*tUi, *tPanel);
            break;
        case Step::WishMet:
            pWishMet(*tPanel);
            break;
        case Step::CatBusy:
            pCatBusy();
            break;
        case Step::Forward:
            pForward(*tPanel);
            break;
        case Step::Results:
            pResults(*tUi);
            break;
        case Step::Finish:
        case Step::Stopped:
            break;
    }
}

// --- the steps of a tour -----------------------------------------------------------------------

void Autoplay::TakeOver() {
    // Works from any step, as the look step finds out by itself which screen is up. The cat number
    // and the tours done are kept.
    pAttempts = 0;
    pGoTo(Step::Look);
}

// The first panel that matches wins, so pause and about are closed before anything else is
// considered. Each such click returns to this step, and the next look decides afresh.
void Autoplay::pLook(InterfaceScript& aUi, InterfacePanelScript* aPanel) {
    // A click of the last look has not shown its effect yet.
    constexpr double kSettle = 0.25;
    if (pStepSeconds() < kSettle) return;
    // Going to Look again restarts the clock, so the settling time applies after every click and
    // the next panel gets its full limit.
    const auto tClickAndLook = [this](const char* aButton, const char* aWhere) {
        if (pClickButton(ClickTargets::Button(aButton), aWhere)) {
            pGoTo(Step::Look);
            return true;
        }
        return false;
    };
    if (Shown(aUi.pausePanel.get())) {
        // The click is tried first; the limit counts only when there was nothing to click.
        if (!tClickAndLook("ResumeButton", "pause") && pOverdue(SCREEN_LIMIT)) {
            pFail("pause", "no ResumeButton to click");
        }
        return;
    }
    if (Shown(aUi.aboutPanel.get())) {
        if (!tClickAndLook("AboutBackButton", "about") && pOverdue(SCREEN_LIMIT)) {
            pFail("about", "no AboutBackButton to click");
        }
        return;
    }
    if (Shown(aUi.resultsPanel.get())) {
        // This photo is not the bot's tour: it goes on to the next one.
        pAttempts = 1;
        // With pAttempts at 1, pResults takes the tour as already counted and prints no summary
        // for it.
        pGoTo(Step::Results);
        // Moves the start back so that the photo look is already over. It must follow pGoTo, which
        // would overwrite it.
        pStepStart -= PHOTO_LOOK;
        return;
    }
    if (Shown(aUi.menuPanel.get())) {
        pGoTo(Step::Menu);
        return;
    }
    if (Shown(aUi.catSelectPanel.get())) {
        pGoTo(Step::CatSelect);
        return;
    }
    CatScript* const tCat = pCat();
    if (tCat && aPanel && Shown(aUi.interfacePanel.get())) {
        // A person lets the cat finish first.
        if (!pCatIdle() && !pOverdue(CAT_BUSY_LIMIT)) return;
        // The room is taken from the game, since the bot did not walk here and its own pRoom may
        // be stale.
        pRoom = GameData::currentRoom;
        pAttempts = 0;
        const tv::GameObject* const tForward = ClickTargets::Button(ForwardButtonName(pRoom));
        // The wish counts as met only if the forward group is active and holds this room's own
        // button; otherwise the bot plays the wish first.
        const bool tMet = aPanel->forwardButtons && aPanel->forwardButtons->activeSelf() &&
                          tForward &&
                          tForward->transform()->IsChildOf(aPanel->forwardButtons->transform());
        pSay(RoomText(pRoom) + ": taking over, the wish " + (tMet ? "met" : "not met yet"));
        pGoTo(tMet ? Step::Forward : Step::Wish);
        return;
    }
    // Between screens (a fade, a room being entered): look again shortly.
    if (pOverdue(SCREEN_LIMIT)) pFail("taking over", "no screen to play on");
}

void Autoplay::pMenu(InterfaceScript& aUi) {
    if (Shown(aUi.menuPanel.get()) && pClickButton(ClickTargets::Button("StartButton"), "menu")) {
        // Whether the click worked is not checked here: the next step waits for the cat selection
        // panel and gives up if it does not come.
        pGoTo(Step::CatSelect);
    } else if (pOverdue(MENU_LIMIT)) {
        pFail("menu", "no StartButton to click");
    }
}

void Autoplay::pCatSelect(InterfaceScript& aUi) {
    // Cat number 3 gives "Cat3SelectButton".
    const std::string tName = "Cat" + std::to_string(pCatNumber) + "SelectButton";
    if (Shown(aUi.catSelectPanel.get()) &&
        pClickButton(ClickTargets::Button(tName), "cat selection")) {
        // Set ahead of the game: pWish waits until the game's current room agrees with it.
        pRoom = Room::Kitchen;
        pAttempts = 0;
        pGoTo(Step::Wish);
    } else if (pOverdue(SCREEN_LIMIT)) {
        pFail("cat selection", "no " + tName + " to click");
    }
}

void Autoplay::pWish(InterfaceScript& aUi, InterfacePanelScript& aPanel) {
    const std::string tWhere = RoomText(pRoom);
    const std::string& tWish = aPanel.currentCloudItem;
    const std::vector<std::string>& tItems = aPanel.cloudItems();
    // A wish is acted on only once the room has really been entered, no showing of the cloud is
    // still pending, and the name is one of the cloud's items. Without the room check, the wish of
    // the room just left could be clicked, because pForward changes pRoom at once.
    const bool tShown = pCat() && GameData::currentRoom == pRoom && !aUi.IsInvoking("ShowCloud") &&
                        Shown(aPanel.clouds.get()) && !tWish.empty() &&
                        std::find(tItems.begin(), tItems.end(), tWish) != tItems.end();
    if (!tShown) {
        if (!pCat() && Shown(aUi.catSelectPanel.get()) && pOverdue(CLICK_LOST)) {
            // The pick did not land (an advert took the click): pick again.
            pSay("cat selection: still showing, picking again");
            pGoTo(Step::CatSelect);
        } else if (pOverdue(WISH_LIMIT)) {
            pFail(tWhere, "no wish in the cloud");
        }
        return;
    }
    // A person lets the cat finish what it is doing first, but does not wait for ever.
    if (!pCatIdle() && !pOverdue(WISH_LIMIT / 2.0)) return;

    // Stays empty both when the thing does not exist and when it has no point that can be clicked;
    // the two are handled alike below.
    std::optional<tv::Vector2> tPoint;
    // In the dressing room wishes are interface buttons, so a wish "Hat" is sought as "HatButton";
    // in the other rooms the wish is the name of an object in the room.
    if (pRoom == Room::DressingRoom) {
        if (const tv::GameObject* const tButton = ClickTargets::Button(tWish + "Button")) {
            tPoint = ClickTargets::ButtonPoint(*tButton);
        }
    } else if (const tv::GameObject* const tObject = ClickTargets::RoomObject(tWish)) {
        tPoint = ClickTargets::ObjectPoint(*tObject);
    }
    if (!tPoint) {
        // As a person would: when the thing cannot be seen (the cat has wandered off and the
        // camera went with it), click the floor where the cat rests to bring it, and the view,
        // back; a few times a wish, as each walk brings it nearer.
        const double tNow = tv::Time::unscaledTimeAsDouble();
        // pCallCatBack stands last because it clicks: the cheaper conditions must hold first. The
        // delay applies both from the start of the step and from the previous call, so the cat has
        // time to walk between calls.
        if (pCallBacks < CALL_BACKS && pCatIdle() && pOverdue(CALL_BACK_AFTER) &&
            tNow - pLastCallBack > CALL_BACK_AFTER && pCallCatBack(tWhere)) {
            pLastCallBack = tNow;
            return;
        }
        if (pOverdue(WISH_LIMIT)) pFail(tWhere, "the wish " + tWish + " is nowhere to be clicked");
        return;
    }
    // A copy, because tWish refers to the panel's own string, which may change before pWishMet
    // reports on this wish.
    pWishItem = tWish;
    pSay(tWhere + ": wish " + tWish + ": click " + Pixel(*tPoint));
    pClick(*tPoint);
    pGoTo(Step::WishMet);
}

void Autoplay::pWishMet(InterfacePanelScript& aPanel) {
    const std::string tWhere = RoomText(pRoom);
    // The forward group turning active is the sign of success, not the click itself.
    if (aPanel.forwardButtons && aPanel.forwardButtons->activeSelf()) {
        pSay(tWhere + ": wish " + pWishItem + " met");
        pGoTo(Step::CatBusy);
    } else if (pOverdue(WISH_MET_LIMIT)) {
        // With a limit of 3, the first two misses go back to Wish, which looks up the click point
        // anew, and the third gives up. The counter is cleared on picking a cat and on leaving a
        // room.
        if (++pAttempts < CLICK_ATTEMPTS) {
            pSay(tWhere + ": wish " + pWishItem + " not met yet, clicking again");
            pGoTo(Step::Wish);
        } else {
            pFail(tWhere, "the wish " + pWishItem + " was not met by " +
                              std::to_string(CLICK_ATTEMPTS) + " clicks");
        }
    }
}

void Autoplay::pCatBusy() {
    // A moment for the click to set the cat going before "idle" can mean "done".
    constexpr double kSettle = 0.25;
    if (pCatIdle() && pStepSeconds() > kSettle) {
        pGoTo(Step::Forward);
    } else if (pOverdue(CAT_BUSY_LIMIT)) {
        // Unlike the other limits this one is no failure: the wish is already met, so the tour can
        // go on.
        pSay(RoomText(pRoom) + ": the cat is still busy after " +
             std::to_string(static_cast<int>(CAT_BUSY_LIMIT)) + " s, going on");
        pGoTo(Step::Forward);
    }
}

void Autoplay::pForward(InterfacePanelScript& aPanel) {
    const std::string tName = ForwardButtonName(pRoom);
    const tv::GameObject* tButton = ClickTargets::Button(tName);
    // Only the forward group's own button leads on.
    if (tButton && !(aPanel.forwardButtons &&
                     tButton->transform()->IsChildOf(aPanel.forwardButtons->transform()))) {
        // Treated like a missing button: pClickButton refuses null, and the step keeps waiting for
        // the right one.
        tButton = nullptr;
    }
    if (pClickButton(tButton, RoomText(pRoom))) {
        // Clears the count for the next room's clicks, and after the last room tells pResults that
        // this tour is still to be counted.
        pAttempts = 0;
        pRoom = NextRoom(pRoom);
        pGoTo(pRoom ? Step::Wish : Step::Results);
    } else if (pOverdue(SCREEN_LIMIT)) {
        pFail(RoomText(pRoom), "no " + tName + " to click");
    }
}

void Autoplay::pResults(InterfaceScript& aUi) {
    if (!Shown(aUi.resultsPanel.get())) {
        if (pOverdue(SCREEN_LIMIT)) pFail("photo", "the results did not show");
        return;
    }
    // Here pAttempts serves as a flag: this step runs again frame after frame while the photo
    // shows, but the tour must be counted once.
    if (pAttempts == 0) {
        // The photo has been taken: the tour is complete.
        pAttempts = 1;
        ++pToursDone;
        pTourSummary();
    }
    // A person looks at the photo for a moment (on a phone the advert comes in meanwhile).
    if (!pOverdue(PHOTO_LOOK)) return;
    if (pClickButton(ClickTargets::Button("ResultsCatSelectButton"), "photo")) {
        pAttempts = 0;
        if (pSettings.tours > 0 && pToursDone >= pSettings.tours) {
            pFinishFrames = 0;
            pGoTo(Step::Finish);
        } else {
            // Goes round cats 1 to 6: 5 gives 6, and 6 gives 6 % 6 + 1 = 1.
            pCatNumber = pCatNumber % 6 + 1;
            pGoTo(Step::CatSelect);
        }
    } else if (pOverdue(SCREEN_LIMIT)) {
        pFail("photo", "no ResultsCatSelectButton to click");
    }
}

// --- helpers -----------------------------------------------------------------------------------

bool Autoplay::pCallCatBack(const std::string& aWhere) {
    // Returns true only if it clicked. On false nothing has changed, and pWish may try again in a
    // later frame until its own limit.
    const tv::GameObject* const tSpawn = tv::GameObject::Find(
        "RoomsDummies_Prefab/" + std::string(RoomName(GameData::currentRoom)) + "/CatSpawn");
    const tv::Camera* const tCamera = tv::Camera::main();
    if (!tSpawn || !tCamera) return false;
    // The floor at the cat's spot, or farther back along the same line where the spot itself is
    // out of the picture: the cat walks that way and the camera follows it back.
    constexpr float kMargin = 24.0f;
    const int tFloor = tv::LayerMask::NameToLayer("Floor");
    // Nearest spot first, then back along z: a spawn at z = 2 is tried at 2, 1.5, 1 and 0.5.
    for (const float tBack : {0.0f, 0.5f, 1.0f, 1.5f}) {
        const tv::Vector3 tAt = tSpawn->transform()->position() - tv::Vector3(0.0f, 0.0f, tBack);
        const tv::Vector3 tOnScreen = tCamera->WorldToScreenPoint(tAt);
        // A depth of zero or less lies behind the camera, where x and y mean nothing. The margin
        // keeps clicks off the edge: at a width of 800, x must lie from 24 to 776.
        if (tOnScreen.z <= 0.0f || tOnScreen.x < kMargin || tOnScreen.y < kMargin ||
            tOnScreen.x > static_cast<float>(tv::Screen::width()) - kMargin ||
            tOnScreen.y > static_cast<float>(tv::Screen::height()) - kMargin)
            continue;
        const tv::Vector2 tPoint(tOnScreen.x, tOnScreen.y);
        const tv::GameObject* const tPicked = ClickTargets::PickedInRoom(tPoint);
        // If anything but the floor is picked at that pixel, the click would go to that object
        // instead of sending the cat walking.
        if (!tPicked || tPicked->layer() != tFloor) continue;
        ++pCallBacks;
        pSay(aWhere + ": the wish is out of sight: click the floor " + Pixel(tPoint) +
             " to call the cat back");
        pClick(tPoint);
        return true;
    }
    return false;
}

void Autoplay::pGoTo(Step aStep) {
    // Wish and WishMet alternate while one wish is retried, so the calls are kept across them and
    // the limit holds per wish; any other step starts a new count.
    if (aStep != Step::Wish && aStep != Step::WishMet) pCallBacks = 0;
    pStep = aStep;
    // Unscaled time keeps running when the game's time scale is zero, so the limits still expire
    // while the game is paused.
    pStepStart = tv::Time::unscaledTimeAsDouble();
}

double Autoplay::pStepSeconds() const {
    return tv::Time::unscaledTimeAsDouble() - pStepStart;
}

// True means that the click was handed to the hand, not that it had an effect; the following step
// has to check that. On false nothing is logged, so callers can retry every frame without flooding
// the output.
bool Autoplay::pClickButton(const tv::GameObject* aButton, const std::string& aWhere) {
    if (!aButton) return false;
    const std::optional<tv::Vector2> tPoint = ClickTargets::ButtonPoint(*aButton);
    if (!tPoint) return false;
    pSay(aWhere + ": click " + aButton->name() + " " + Pixel(*tPoint));
    pClick(*tPoint);
    return true;
}

void Autoplay::pClick(const tv::Vector2& aPoint) {
    pHand.Click(aPoint);
}

void Autoplay::pFail(const std::string& aWhere, const std::string& aWhat) {
    pSay(aWhere + ": gave up: " + aWhat + " after " +
         std::to_string(static_cast<int>(pStepSeconds())) + " s");
    pFailed = true;
    // Stopped keeps TakeFrame from calling pThink again, so the failure is reported once even if
    // the engine takes some frames to quit.
    pStep = Step::Stopped;
    pEngine.RequestQuit();
}

void Autoplay::pSay(const std::string& aLine) {
    // std::endl flushes every line, so the log is complete up to the last action even if the game
    // ends abruptly.
    pOut << "autoplay: " << aLine << std::endl;
}

void Autoplay::pTourSummary() {
    float tPlays = GameData::plays;
    if (GameData::currentCat) {
        // The current cat's own "Plays" entry takes precedence; the general value stands in when
        // there is no cat or no such entry.
        if (const DicEntryPtr tEntry = GameData::currentCat->TryGet("Plays")) tPlays = tEntry->f();
    }
    std::string tLine = "tour " + std::to_string(pToursDone) + " done: " + GameData::cat +
                        ": plays " + Number(tPlays) + ", happy " + Number(GameData::happy) +
                        ", hungry " + Number(GameData::hungry) + ", healthy " +
                        Number(GameData::healthy) + ", energy " + Number(GameData::energy) +
                        ", xp " + Number(GameData::xp) + ", level " + Number(GameData::level) +
                        "; medals:";
    bool tAny = false;
    if (Scripts::medalsManager) {
        for (int i = 0; i < static_cast<int>(kMedalNames.size()); ++i) {
            if (Scripts::medalsManager->IsMedalObtained(i)) {
                tLine += std::string(" ") + kMedalNames[static_cast<size_t>(i)];
                tAny = true;
            }
        }
    }
    // Also the outcome when there is no medals manager to ask.
    if (!tAny) tLine += " none";
    pSay(tLine);
}

CatScript* Autoplay::pCat() {
    return Scripts::catScript.get();
}

bool Autoplay::pCatIdle() {
    const CatScript* const tCat = pCat();
    // The idle state alone is not enough: a blocked action or an object or door still held as
    // current means the cat is not finished. Without a cat the answer is false, so callers keep
    // waiting.
    return tCat && tCat->currentState == CatScript::IDLE && !tCat->NoActionAllowed &&
           !tCat->currentInteractiveobject && !tCat->currentDoorObject;
}
}  // namespace tabbyvale
