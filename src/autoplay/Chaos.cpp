/*
 * Plays the game like a child hitting things at random, driven by a seeded generator, and watches
 * in every frame that the game still keeps a set of rules. A frame runs in a fixed order: the
 * rules judge what the last frame left, the phase is moved on, and then one frame of pointer and
 * key events goes into the shared input state, from either the random hand or the bot's. The
 * phases go round in a circle: a count of objects at the menu, a stretch of random play, a
 * takeover in which an Autoplay must finish a tour from whatever mess it finds, and the way back
 * to the menu. The first broken rule goes through pBreak, which prints how to replay the run and
 * asks the engine to quit; the steps that follow test broken() so that one failure is not buried
 * under others.
 */
#include "autoplay/Chaos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "autoplay/ClickTargets.h"
#include "cat/CatScript.h"
#include "cat/Door.h"
#include "cat/Interactiveobject.h"
#include "cat/ObjectProperties.h"
#include "framework/GameData.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/ads/AdNetwork.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"
#include "platform/ui/UIButton.h"

namespace tabbyvale {
namespace {

using Targets = std::vector<std::pair<std::string, tv::Vector2>>;

// Buttons that open a browser window: a child's click there leaves the game, and a hunt that
// opened one per click would flood the desktop.
constexpr std::array<const char*, 2> kLeavesTheGame = {"MoreGamesButton", "BrandingButton"};

// Keys a child hits. The screenshot tool's keys are left out: they write files.
constexpr std::array<tv::KeyCode, 14> kKeys = {
    tv::KeyCode::M,      tv::KeyCode::M,      tv::KeyCode::F, tv::KeyCode::Escape,
    tv::KeyCode::Space,  tv::KeyCode::Return, tv::KeyCode::A, tv::KeyCode::B,
    tv::KeyCode::C,      tv::KeyCode::I,      tv::KeyCode::N, tv::KeyCode::Alpha1,
    tv::KeyCode::Alpha9, tv::KeyCode::UpArrow};

// Compares the whole object name. pButtons leaves such buttons out of its list, and the anywhere
// click in pDecide gives up a point that lies on one.
bool LeavesTheGame(const std::string& aButton) {
    return std::find(kLeavesTheGame.begin(), kLeavesTheGame.end(), aButton) != kLeavesTheGame.end();
}

// Null counts as hidden, so callers can pass a panel without testing it first. The question is
// about the whole hierarchy; pCheckRoom also needs activeSelf, the object's own flag, and the two
// must not be swapped.
bool IsShown(const tv::GameObject* anObject) {
    return anObject && anObject->activeInHierarchy();
}

// The casts cut the fraction off instead of rounding: a point at 412.9, 87.2 reads "412 87".
std::string PixelText(const tv::Vector2& aPoint) {
    return std::to_string(static_cast<int>(aPoint.x)) + " " +
           std::to_string(static_cast<int>(aPoint.y));
}

// 3.5 becomes "3.50 s". If the text were ever longer than the buffer, snprintf would cut it short
// and still end it with a null.
std::string SecondsText(double aValue) {
    char tText[32];
    std::snprintf(tText, sizeof tText, "%.2f s", aValue);
    return tText;
}

std::string Decimal(float aValue) {
    char tText[32];
    std::snprintf(tText, sizeof tText, "%.2f", static_cast<double>(aValue));
    return tText;
}

// The button that leads on from a room, on the in-game panel.
const tv::GameObject* WayOn(const InterfacePanelScript& aPanel, Room aRoom) {
    if (aRoom == Room::Kitchen) return aPanel.livingRoomButton.get();
    if (aRoom == Room::LivingRoom) return aPanel.dressingRoomButton.get();
    if (aRoom == Room::DressingRoom) return aPanel.resultsButton.get();
    return nullptr;
}

// Returns string literals, so the pointer stays valid for as long as the program runs and callers
// may build messages from it without owning anything.
const char* StateName(int aState) {
    switch (aState) {
        case CatScript::IDLE:
            return "idle";
        case CatScript::WALK:
            return "walking";
        case CatScript::USE_INTERACTIVEOBJECT:
            return "using an object";
        case CatScript::COOKIE:
            return "eating a treat";
        case CatScript::DOOR:
            return "walking through a door";
        case CatScript::PET_CAT:
            return "being petted";
        default:
            return "in no state";
    }
}

// Doors and usable objects keep their in-use flag under different names, so the type decides which
// one is read. A null pointer fails both casts and counts as not in use.
bool InUse(const tv::Object* anObject) {
    if (const auto* const tDoor = dynamic_cast<const Door*>(anObject)) return tDoor->isActive;
    if (const auto* const tUsable = dynamic_cast<const Interactiveobject*>(anObject)) {
        return tUsable->currentActiveState;
    }
    return false;
}

// Anything that is not a component, null included, gets "?", so a message can be built from a
// pointer without a test.
std::string NameOf(const tv::Object* anObject) {
    if (const auto* const tComponent = dynamic_cast<const tv::Component*>(anObject)) {
        return tComponent->gameObject()->name();
    }
    return "?";
}

}  // namespace

// aSettings is moved from here, so the seed must come from pSettings, which therefore has to be
// declared before pRandom in the class. The bot gets no tour limit, because pRunPhase watches its
// tour count and stops it, and it writes into pBotSaid so that its lines can be passed on and its
// last one quoted in a report.
Chaos::Chaos(tv::Engine& anEngine, Settings aSettings, std::ostream& anOut)
    : pEngine(anEngine),
      pSettings(std::move(aSettings)),
      pOut(anOut),
      pRandom(pSettings.seed),
      pBot(anEngine, Autoplay::Settings{0}, pBotSaid) {
    // A new Autoplay starts in its Menu step. Releasing it leaves it stopped until pStartTakeOver
    // hands it the game.
    pBot.Release();
}

// --- the frame ---------------------------------------------------------------------------------

void Chaos::OnFrameStart() {
    // After a broken rule nothing more is checked or played while the engine comes to its end.
    if (broken()) return;
    // The rules look at what the last frame left, before this frame's input.
    pCheck();
    // Without play the rules are still checked in every frame, but no phase runs and no input is
    // made, so somebody else can play while this watches.
    if (broken() || !pSettings.play) return;
    pRunPhase();
    if (broken()) return;
    if (pPhase == Phase::TakeOver) {
        // The hand of the child is not asked for events during a takeover, so the two never mix
        // their presses in one frame.
        pApply(pBot.TakeFrame());
        pPassBotLines();
        // A bot that gave up has asked the run to stop: no later frame would say why.
        if (pBot.failed()) {
            pBreak("the bot could not finish a tour from where the child left the game: " +
                   pBotLastLine);
        }
        return;
    }
    // A new decision waits for two things: the queued events must have been played and the pause
    // must be over. The pause is counted from the moment of the last decision, so a long drag can
    // use it up and the next action then follows at once.
    if (!pHand.busy() && pNow() >= pIdleUntil && pPhase == Phase::Play) pDecide();
    pApply(pHand.TakeFrame());
}

// Feeds the events of one frame into the shared input state in their order. Before a press or
// release is applied, it notes the button under the pointer and what was in use at that moment;
// pCheckPress compares this with the state it finds in the next frame.
void Chaos::pApply(const std::vector<tv::InputEvent>& someEvents) {
    if (someEvents.empty()) return;
    tv::InputState& tState = tv::Input::state();
    for (const tv::InputEvent& tEvent : someEvents) {
        if (tEvent.type == tv::InputEvent::Type::PointerPress ||
            tEvent.type == tv::InputEvent::Type::PointerRelease) {
            // Read anew for each event, because a quick tap moves and presses in the same frame:
            // by the time the press is looked at, the move before it has already been applied.
            const tv::Vector2 tAt = tState.mousePosition();
            if (const tv::GameObject* const tButton = ClickTargets::ButtonAt(tAt)) {
                pButtonPress.emplace(tButton->name(), pSnapshot(Scripts::catScript.get()));
            }
        }
        tState.Apply(tEvent);
    }
    tState.UpdateAxes(0.0f);
}

// pInUse is keyed by plain addresses, so an object of the new scene could inherit the seconds of
// an old one at the same address. The empty pUsables makes pCheckUse collect the doors and objects
// again.
void Chaos::OnSceneLoaded(const std::string&) {
    pUsables.clear();
    pInUse.clear();
}

// The bot's last words go out first, so they stand above the summary. A broken run gets no
// summary, since pBreak has already said everything.
void Chaos::OnShutdown() {
    pPassBotLines();
    if (broken()) return;
    std::string tLine = SecondsText(pNow()) + " played, " + std::to_string(pActions) +
                        " actions, " + std::to_string(pToursChecked) +
                        (pToursChecked == 1 ? " tour" : " tours") + " finished by the bot";
    if (pAdverts > 0)
        tLine += ", " + std::to_string(pAdverts) + (pAdverts == 1 ? " advert" : " adverts");
    if (pMenuCounts) {
        tLine += ", at the menu " + std::to_string(pMenuCounts->first) + " scene objects and " +
                 std::to_string(pMenuCounts->second) + " sound sources";
    }
    pSay(tLine + "; no rule broken");
}

// --- the phases --------------------------------------------------------------------------------

void Chaos::pRunPhase() {
    const double tNow = pNow();
    InterfaceScript* const tUi = Scripts::interfaceScript.get();
    switch (pPhase) {
        case Phase::Play:
            // Play may run past its rolled length: a click or drag in progress is finished first,
            // so the bot never starts with the button held down by the child.
            if (tNow - pPhaseStart > pPhaseLength && !pHand.busy()) {
                // The child lets go of everything it holds before the bot sits down.
                if (pWindowBackAt) {
                    // The bot has to wait until pCheck has brought the window back. Clearing the
                    // pause lets pDecide act in this same frame, so the child goes on playing
                    // meanwhile.
                    pIdleUntil = 0.0;
                    return;
                }
                pStartTakeOver();
            }
            break;
        case Phase::TakeOver:
            if (pBot.failed()) {
                pBreak("the bot could not finish a tour from where the child left the game: " +
                       pBotLastLine);
            } else if (pBot.toursDone() > pToursAtTakeOver) {
                pBot.Release();
                pSay("the bot finished a tour after " + SecondsText(tNow - pPhaseStart) +
                     "; to the menu");
                pPhase = Phase::ToMenu;
                pPhaseStart = tNow;
            } else if (tNow - pPhaseStart > TAKEOVER_LIMIT) {
                pBreak("the bot did not finish a tour within " + SecondsText(TAKEOVER_LIMIT) +
                       " from where the child left the game; its last line: " + pBotLastLine);
            }
            break;
        case Phase::ToMenu: {
            // Lets the last click or wait run out before looking again. While the photo's button
            // can still be clicked, this phase simply clicks it again each time the hand is free.
            if (pHand.busy() || tNow < pIdleUntil) break;
            if (tv::AdNetwork::showing()) {
                pPlayAdvert();
                break;
            }
            // The menu panel alone is not enough: the cat must be gone as well, since pCheckMenu
            // is about to count what the scene holds.
            if (tUi && IsShown(tUi->menuPanel.get()) && !Scripts::catScript) {
                pPhase = Phase::MenuCount;
                pPhaseStart = tNow;
                break;
            }
            // True only before the first count at the menu. After the first tour pToursChecked is
            // still 0, but pMenuCounts is set, so the way leads through the photo's button.
            if (pToursChecked == 0 && !pMenuCounts) {
                // Start-up: the game comes to its menu by itself.
                if (tNow - pPhaseStart > MENU_LIMIT) pBreak("the menu did not come");
            } else if (const auto tPoint = pButton("ResultsMainMenuButton")) {
                pClickAt(*tPoint, "ResultsMainMenuButton", false);
            } else if (tNow - pPhaseStart > MENU_LIMIT) {
                pBreak("no way from the photo to the menu within " + SecondsText(MENU_LIMIT));
            }
            break;
        }
        case Phase::MenuCount:
            pCheckMenu();
            break;
    }
}

// The length is rolled anew for each stretch, so the bot takes over at a different point of the
// game each time.
void Chaos::pStartPlay() {
    pPhase = Phase::Play;
    pPhaseStart = pNow();
    pPhaseLength = pRollSeconds(PLAY_MIN, PLAY_MAX);
}

void Chaos::pStartTakeOver() {
    pSay("the bot takes over at " + SecondsText(pNow()) + " (frame " +
         std::to_string(tv::Time::frameCount()) + ")");
    // Written straight into the list instead of through pNote, because pNote also raises pActions
    // and the takeover is not an action of the child.
    pLastActions.push_back("frame " + std::to_string(tv::Time::frameCount()) + ", " +
                           SecondsText(pNow()) + ": the bot takes over");
    if (pLastActions.size() > ACTIONS_KEPT) pLastActions.pop_front();
    pPhase = Phase::TakeOver;
    pPhaseStart = pNow();
    // Must be read before the bot plays on, since pRunPhase recognises a finished tour by the
    // count rising above this value.
    pToursAtTakeOver = pBot.toursDone();
    pBot.TakeOver();
}

// --- the child's hands -------------------------------------------------------------------------

void Chaos::pDecide() {
    // An advert takes the whole turn: none of the choices below is rolled while one is showing.
    if (tv::AdNetwork::showing()) {
        pPlayAdvert();
        return;
    }
    const CatScript* const tCat = Scripts::catScript.get();
    InterfaceScript* const tUi = Scripts::interfaceScript.get();
    const bool tPaused = tUi && IsShown(tUi->pausePanel.get());
    const bool tCatBusy = tCat && tCat->currentState != CatScript::IDLE;
    const bool tPetting = tCat && tCat->currentState == CatScript::PET_CAT;

    // Weights of what a child does next; some grow with what the cat is doing.
    struct Choice {
        int weight;
        int what;
    };
    enum {
        kAnywhere,
        kButton,
        kRoom,
        kDrag,
        kDouble,
        kTreat,
        kPause,
        kResume,
        kToggles,
        kRoomButton,
        kKey,
        kWindow,
        kWait
    };
    // Without a window there is nothing to minimise or take the focus from, so that choice gets
    // weight 0 further down.
    const bool tWindow = !pEngine.headless();
    // The weights are relative and need not add up to 100. With a window, an idle cat and no pause
    // they sum to 98; while the cat is being petted, treats rise from 3 to 25 and ways out from 3
    // to 16, which makes 133. Pausing and resuming exclude each other.
    const std::array<Choice, 13> tChoices = {{
        {16, kAnywhere},
        {18, kButton},
        {20, kRoom},
        {8, kDrag},
        {6, kDouble},
        {tPetting ? 25 : 3, kTreat},
        {tPaused ? 0 : 3, kPause},
        {tPaused ? 30 : 0, kResume},
        {3, kToggles},
        {tCatBusy ? 16 : 3, kRoomButton},
        {4, kKey},
        {tWindow ? 6 : 0, kWindow},
        {8, kWait},
    }};
    // Picks by walking down the weights. With a total of 98 and a roll of 60, the first three
    // entries take away 16, 18 and 20, which leaves 6; that is below the 8 of the next entry, so a
    // drag is chosen. An entry of weight 0 can never match, as the roll never falls below 0.
    int tTotal = 0;
    for (const Choice& tChoice : tChoices) tTotal += tChoice.weight;
    int tRoll = pRoll(0, tTotal - 1);
    int tWhat = kWait;
    for (const Choice& tChoice : tChoices) {
        if (tRoll < tChoice.weight) {
            tWhat = tChoice.what;
            break;
        }
        tRoll -= tChoice.weight;
    }

    // One action in three is quick. It is rolled before the choice is carried out, even for
    // choices that have no use for it.
    const bool tQuick = pRoll(0, 2) == 0;
    bool tDone = true;
    switch (tWhat) {
        case kAnywhere: {
            const tv::Vector2 tPoint(static_cast<float>(pRoll(0, tv::Screen::width() - 1)),
                                     static_cast<float>(pRoll(0, tv::Screen::height() - 1)));
            const tv::GameObject* const tButton = ClickTargets::ButtonAt(tPoint);
            // A point on such a button is dropped, not moved elsewhere; the turn then ends in a
            // short wait like any other choice that could not be made.
            if (tButton && LeavesTheGame(tButton->name())) {
                tDone = false;
            } else {
                pClickAt(tPoint, "anywhere", tQuick);
            }
            break;
        }
        case kButton:
            tDone = pClickSomething(pButtons(), "button", tQuick);
            break;
        case kRoom:
            tDone = pClickSomething(pRoomThings(), "room", tQuick);
            break;
        case kDrag: {
            // Half of the strokes start on the cat, as petting does.
            const Targets tThings = pRoomThings();
            std::optional<tv::Vector2> tFrom;
            if (pRoll(0, 1) == 0) {
                for (const auto& [tName, tPoint] : tThings) {
                    if (tName == CatScript::OBJECT_NAME) tFrom = tPoint;
                }
            }
            // The text has to be chosen before the random start point is filled in, because after
            // that tFrom is set in both cases.
            const std::string tWhat = tFrom ? "stroke on the cat" : "drag";
            if (!tFrom) {
                tFrom = tv::Vector2(static_cast<float>(pRoll(0, tv::Screen::width() - 1)),
                                    static_cast<float>(pRoll(0, tv::Screen::height() - 1)));
            }
            pDrag(*tFrom, tWhat);
            break;
        }
        case kDouble: {
            Targets tAll = pButtons();
            const Targets tThings = pRoomThings();
            tAll.insert(tAll.end(), tThings.begin(), tThings.end());
            if (tAll.empty()) {
                tDone = false;
                break;
            }
            const auto& [tName, tPoint] =
                tAll[static_cast<size_t>(pRoll(0, static_cast<int>(tAll.size()) - 1))];
            // The first tap takes two frames, then come 0 to 4 empty ones, then a press and a
            // release without a move, so the second tap lands on the same pixel even if the target
            // has gone. The whole takes 4 to 8 frames and is noted as one action.
            pClickAt(tPoint, "double " + tName, true);
            for (int i = pRoll(0, 4); i > 0; --i) pHand.Frame({});
            pHand.Frame({tv::InputEvent::Press(0)});
            pHand.Frame({tv::InputEvent::Release(0)});
            break;
        }
        case kTreat:
            if (const auto tPoint = pButton("CookieButton")) {
                pClickAt(*tPoint, "CookieButton", tQuick);
            } else {
                tDone = false;
            }
            break;
        case kPause:
        case kResume: {
            const char* const tName = tWhat == kPause ? "PauseButton" : "ResumeButton";
            if (const auto tPoint = pButton(tName)) {
                pClickAt(*tPoint, tName, tQuick);
            } else {
                tDone = false;
            }
            break;
        }
        case kToggles: {
            const char* const tName = pRoll(0, 1) == 0 ? "AudioToggleButton" : "QualityButton";
            if (const auto tPoint = pButton(tName)) {
                pClickAt(*tPoint, tName, tQuick);
            } else {
                tDone = false;
            }
            break;
        }
        case kRoomButton: {
            // Room buttons and doors, above all while the cat is on its way somewhere.
            Targets tWays;
            for (const auto& tTarget : pButtons()) {
                // Names such as LivingRoomButton and DressingRoomButton match on "Room"; the
                // kitchen and the button to the photo have names without it and are asked for
                // separately.
                if (tTarget.first.find("Room") != std::string::npos ||
                    tTarget.first.find("Kitchen") != std::string::npos ||
                    tTarget.first == "ResultsButton") {
                    tWays.push_back(tTarget);
                }
            }
            for (const auto& tTarget : pRoomThings()) {
                if (Door::RoomBehind(tTarget.first)) tWays.push_back(tTarget);
            }
            tDone = pClickSomething(tWays, "way", tQuick);
            break;
        }
        case kKey:
            pKey();
            break;
        case kWindow:
            pWindowAway();
            break;
        default:
            tDone = false;
            break;
    }
    // Reached by a plain wait and by each choice that found nothing to click. The pause keeps the
    // child from rolling again in every frame while, say, no button can be clicked.
    if (!tDone) {
        pWait(pRollSeconds(0.1, 1.0));
        return;
    }
    // The child's rhythm: mostly quick, now and then it watches for a while.
    const int tPause = pRoll(0, 99);
    if (tPause < 60) {
        pWait(pRollSeconds(0.0, 0.5));
    } else if (tPause < 90) {
        pWait(pRollSeconds(0.5, 3.0));
    } else {
        pWait(pRollSeconds(3.0, 14.0));
    }
}

void Chaos::pPlayAdvert() {
    const tv::Rect tClose = tv::AdNetwork::closeButtonRect();
    const tv::Rect tAdvert = tv::AdNetwork::advertRect();
    // The advert's rectangles count y from the other edge than the pointer does, so each y is
    // turned over. On a screen 600 high, a close button centred at 20 is clicked at 580.
    const float tHeight = static_cast<float>(tv::Screen::height());
    // Five rolls in ten go for the close button, two for the advert itself, one for any point on
    // the screen, and two only wait. The advert may therefore stay up for several turns, and the
    // callers come back here as long as it does.
    const int tRoll = pRoll(0, 9);
    if (tRoll < 5) {
        const tv::Vector2 tCentre = tClose.center();
        pClickAt(tv::Vector2(tCentre.x, tHeight - tCentre.y), "advert close", pRoll(0, 1) == 0);
    } else if (tRoll < 7) {
        // Keeps to the inner part of the advert: from 10 to 90 percent of its width and from 30 to
        // 90 percent of its height, in the advert's own coordinates before y is turned over.
        const float tX = tAdvert.x + tAdvert.width * static_cast<float>(pRoll(10, 90)) / 100.0f;
        const float tY = tAdvert.y + tAdvert.height * static_cast<float>(pRoll(30, 90)) / 100.0f;
        pClickAt(tv::Vector2(tX, tHeight - tY), "advert", true);
    } else if (tRoll < 8) {
        pClickAt(tv::Vector2(static_cast<float>(pRoll(0, tv::Screen::width() - 1)),
                             static_cast<float>(pRoll(0, tv::Screen::height() - 1))),
                 "anywhere on the advert", true);
    } else {
        pWait(pRollSeconds(0.5, 4.0));
    }
}

// False for an empty list tells pDecide to wait instead. The test also protects the roll, which
// would otherwise be asked for a number from 0 to -1, a range the distribution does not allow.
bool Chaos::pClickSomething(const Targets& someTargets, const char* aWhat, bool aQuick) {
    if (someTargets.empty()) return false;
    const auto& [tName, tPoint] =
        someTargets[static_cast<size_t>(pRoll(0, static_cast<int>(someTargets.size()) - 1))];
    pClickAt(tPoint, std::string(aWhat) + " " + tName, aQuick);
    return true;
}

// Only queues the click; the events reach the game through pApply, one frame at a time. The note
// carries the frame of the decision.
void Chaos::pClickAt(const tv::Vector2& aPoint, const std::string& aWhat, bool aQuick) {
    pNote("click " + aWhat + " " + PixelText(aPoint) + (aQuick ? " (quick)" : ""));
    if (aQuick) {
        // A child's tap: the pointer lands and presses in the same frame.
        pHand.Frame({tv::InputEvent::Move(aPoint.x, aPoint.y), tv::InputEvent::Press(0)});
        pHand.Frame({tv::InputEvent::Release(0)});
    } else {
        pHand.Click(aPoint);
    }
}

// A random walk with the button held down. aFrom is taken by value because it becomes the walking
// point. With one frame to arrive, one to press and one to release, a drag lasts 8 to 93 frames.
void Chaos::pDrag(tv::Vector2 aFrom, const std::string& aWhat) {
    pNote(aWhat + " from " + PixelText(aFrom));
    const float tWidth = static_cast<float>(tv::Screen::width() - 1);
    const float tHeight = static_cast<float>(tv::Screen::height() - 1);
    pHand.Frame({tv::InputEvent::Move(aFrom.x, aFrom.y)});
    pHand.Frame({tv::InputEvent::Press(0)});
    const int tMoves = pRoll(5, 90);
    const float tStep = static_cast<float>(pRoll(4, 30));
    for (int i = 0; i < tMoves; ++i) {
        // Each axis moves by up to tStep pixels either way: with a step of 20, a roll of -50 moves
        // the pointer by -10. The clamp keeps the stroke on the screen, so a walk that reaches an
        // edge slides along it.
        aFrom.x = std::clamp(aFrom.x + static_cast<float>(pRoll(-100, 100)) / 100.0f * tStep, 0.0f,
                             tWidth);
        aFrom.y = std::clamp(aFrom.y + static_cast<float>(pRoll(-100, 100)) / 100.0f * tStep, 0.0f,
                             tHeight);
        pHand.Frame({tv::InputEvent::Move(aFrom.x, aFrom.y)});
    }
    pHand.Frame({tv::InputEvent::Release(0)});
}

// The key goes up 1 to 13 frames after it went down. M stands twice in the table, so it comes up
// twice as often as any other key.
void Chaos::pKey() {
    const tv::KeyCode tKey =
        kKeys[static_cast<size_t>(pRoll(0, static_cast<int>(kKeys.size()) - 1))];
    pNote("key " + std::to_string(static_cast<int>(tKey)));
    pHand.Frame({tv::InputEvent::KeyDown(tKey)});
    for (int i = pRoll(0, 12); i > 0; --i) pHand.Frame({});
    pHand.Frame({tv::InputEvent::KeyUp(tKey)});
}

void Chaos::pWindowAway() {
    // The child clicks another window, or the window is minimised (on a phone: the home
    // button sends the game to the background), and comes back.
    pWindowMinimized = pRoll(0, 1) == 0;
    // Stays false if the event is not accepted. Then nothing is noted and no return is planned, so
    // pCheck does not bring back a window that never went away.
    bool tPushed = false;
    if (pWindowMinimized && tv::Application::isMobilePlatform()) {
        tPushed = tv::PushWindowEvent(tv::WindowChange::Background);
    } else if (pWindowMinimized) {
        // The second event is sent only if the first was accepted.
        tPushed = tv::PushWindowEvent(tv::WindowChange::Minimized) &&
                  tv::PushWindowEvent(tv::WindowChange::FocusLost);
    } else {
        tPushed = tv::PushWindowEvent(tv::WindowChange::FocusLost);
    }
    if (!tPushed) return;
    pNote(pWindowMinimized ? "window minimised (the game in the background)" : "window focus lost");
    // From here until pCheck clears it, this time also tells the other rules that the window is
    // away, so that time standing still is not held against the game.
    pWindowBackAt = pNow() + pRollSeconds(0.3, 6.0);
}

// Sets the end of the pause afresh instead of adding to it. pRunPhase looks at it too, on the way
// back to the menu.
void Chaos::pWait(double aSeconds) {
    pIdleUntil = pNow() + aSeconds;
}

// Collected anew for each decision, because buttons move, appear and hide. Only those for which
// ClickTargets gives a point are listed, so an empty list means that nothing can be clicked now.
Targets Chaos::pButtons() const {
    Targets tTargets;
    for (tv::UIButton* const tButton : tv::GameObject::FindObjectsOfType<tv::UIButton>()) {
        const tv::GameObject* const tObject = tButton->gameObject();
        const std::string& tName = tObject->name();
        if (LeavesTheGame(tName)) continue;
        if (const auto tPoint = ClickTargets::ButtonPoint(*tObject))
            tTargets.emplace_back(tName, *tPoint);
    }
    return tTargets;
}

// The cat can be among these things: pDecide searches the list for its name to begin a stroke on
// it.
Targets Chaos::pRoomThings() const {
    Targets tTargets;
    for (ObjectProperties* const tProperties :
         tv::GameObject::FindObjectsOfType<ObjectProperties>()) {
        const tv::GameObject* const tObject = tProperties->gameObject();
        if (const auto tPoint = ClickTargets::ObjectPoint(*tObject)) {
            tTargets.emplace_back(tObject->name(), *tPoint);
        }
    }
    return tTargets;
}

// Empty both when there is no such button and when it cannot be clicked at the moment; callers
// treat the two alike.
std::optional<tv::Vector2> Chaos::pButton(const char* aName) const {
    const tv::GameObject* const tButton = ClickTargets::Button(aName);
    return tButton ? ClickTargets::ButtonPoint(*tButton) : std::nullopt;
}

// --- the rules ---------------------------------------------------------------------------------

void Chaos::pCheck() {
    // The order matters: the window's return is dealt with first, because pCheckGoesOn depends on
    // it. pLastCat changes only at the end, since pCheckRoom needs the cat of the frame before to
    // notice that it came or went.
    CatScript* const tCat = Scripts::catScript.get();
    InterfaceScript* const tUi = Scripts::interfaceScript.get();
    InterfacePanelScript* const tPanel =
        tUi ? InterfacePanelScript::Of(tUi->interfacePanel.get()) : nullptr;

    if (pWindowBackAt && pNow() >= *pWindowBackAt) {
        if (pWindowMinimized && tv::Application::isMobilePlatform()) {
            tv::PushWindowEvent(tv::WindowChange::Foreground);
        } else {
            // The same steps as in pWindowAway, backwards: a minimised window is restored before
            // it gets the focus, and one that only lost the focus gets just that back.
            if (pWindowMinimized) tv::PushWindowEvent(tv::WindowChange::Restored);
            tv::PushWindowEvent(tv::WindowChange::FocusGained);
        }
        pNote(pWindowMinimized ? "window restored" : "window focus back");
        pWindowBackAt.reset();
        // The events arrive in the next frame; the game must go on from then.
        pGoOnAfter.emplace(pNow(), "the window came back");
    }

    const bool tAdvert = tv::AdNetwork::showing().has_value();
    // Counts the moment an advert appears, not its frames, so one that stays up for 300 frames is
    // still one advert.
    if (tAdvert && !pLastAdvert) ++pAdverts;
    pLastAdvert = tAdvert;

    pCheckPress(tCat);
    if (!broken()) pCheckRoom(tCat, tUi, tPanel);
    if (!broken()) pCheckUse(tCat);
    if (!broken()) pCheckGoesOn(tCat, tUi);
    pLastCat = tCat;
}

void Chaos::pCheckRoom(CatScript* aCat, InterfaceScript* aUi, InterfacePanelScript* aPanel) {
    // GameData::currentRoom is used only while there is a cat. At the menu the room is none, so
    // starting a game counts as entering a room even if the value itself is the same as before.
    const std::optional<Room> tRoom =
        aCat ? std::optional<Room>(GameData::currentRoom) : std::nullopt;
    const std::string tWish = aPanel ? aPanel->currentCloudItem : "";
    const bool tCloudHiding = aPanel && aPanel->IsInvoking("DeactivateClouds");
    // A room is entered when it changes, when the cat comes or goes, and when the panel forgets
    // its wish (the room was entered again: a retry of the photo, say).
    const bool tEntered =
        aCat != pLastCat || tRoom != pLastRoom || (!pLastWish.empty() && tWish.empty());
    // Must come before a met wish is recorded below: otherwise a wish granted in the last room
    // would demand its way on in the new one.
    if (tEntered) pMet.reset();
    if (aCat && aPanel && !tWish.empty() && tCloudHiding && !pLastCloudHiding) {
        // The cloud goes because its wish was granted.
        if (!pMet) pMet = MetWish{*tRoom, tWish, pNow(), false};
    }
    // Stored before the returns further down, so that a change is seen exactly once, however this
    // check ends.
    pLastRoom = tRoom;
    pLastWish = tWish;
    pLastCloudHiding = tCloudHiding;

    if (aCat) {
        // The cat stands on the floor of its room.
        const tv::GameObject* const tFloor =
            tv::GameObject::FindIncludingInactive(std::string(RoomName(*tRoom)) + "Floor");
        const tv::Collider* const tCollider =
            tFloor ? tFloor->GetComponent<tv::Collider>() : nullptr;
        // A room without a floor object or collider is simply not checked. The extents are half
        // sizes: a centre of 2 and an extent of 5 span -3 to 7. Only x and z are compared, so
        // height does not matter.
        if (tCollider) {
            const tv::Bounds tBounds = tCollider->bounds();
            const tv::Vector3 tMin = tBounds.center - tBounds.extents;
            const tv::Vector3 tMax = tBounds.center + tBounds.extents;
            const tv::Vector3 tAt = aCat->transform()->position();
            if (tAt.x < tMin.x - FLOOR_MARGIN || tAt.x > tMax.x + FLOOR_MARGIN ||
                tAt.z < tMin.z - FLOOR_MARGIN || tAt.z > tMax.z + FLOOR_MARGIN) {
                pBreak("the cat left the " + Autoplay::RoomText(tRoom) + ": it stands at x " +
                       Decimal(tAt.x) + ", z " + Decimal(tAt.z) + ", its floor spans x " +
                       Decimal(tMin.x) + " to " + Decimal(tMax.x) + ", z " + Decimal(tMin.z) +
                       " to " + Decimal(tMax.z) + "; the cat is " + StateName(aCat->currentState) +
                       (aCat->currentDoorObject
                            ? ", using the door " + aCat->currentDoorObject->name()
                            : std::string()));
                return;
            }
        }
    }

    if (!pMet || !aPanel || !aUi) return;
    const tv::GameObject* const tWayOn = WayOn(*aPanel, pMet->room);
    // Asks for the objects' own flags, so a way on that is only covered because the whole panel is
    // hidden, behind the pause for example, still counts as offered.
    const bool tOffered = aPanel->forwardButtons && aPanel->forwardButtons->activeSelf() &&
                          tWayOn && tWayOn->activeSelf();
    // Two different failures: a way on that was seen and has gone, which is reported at once, and
    // one that has not come yet, which gets WAY_ON_LIMIT seconds from the moment the wish was met.
    if (!tOffered) {
        if (pMet->shown) {
            pBreak("the way on from the " + Autoplay::RoomText(pMet->room) +
                   " went away after the wish " + pMet->wish +
                   " was met, and the room did not change");
        } else if (pNow() - pMet->at > WAY_ON_LIMIT) {
            pBreak("the wish " + pMet->wish + " was met in the " + Autoplay::RoomText(pMet->room) +
                   " " + SecondsText(pNow() - pMet->at) + " ago and the way on is not shown");
        }
        return;
    }
    pMet->shown = true;
    // While the panel is up, the way on is up with it.
    if (IsShown(aUi->interfacePanel.get()) && !IsShown(tWayOn)) {
        pBreak("the in-game panel is shown without its way on (" + tWayOn->name() +
               ") after the wish " + pMet->wish + " was met");
    }
}

void Chaos::pCheckUse(CatScript* aCat) {
    // Filled once per scene and with inactive objects included, so a door in a room not shown yet
    // is watched from the start. The list holds references, and those whose object has gone are
    // passed over below.
    if (pUsables.empty()) {
        for (Door* const tDoor : tv::GameObject::FindObjectsOfType<Door>(true)) {
            pUsables.emplace_back(tDoor);
        }
        for (Interactiveobject* const tObject :
             tv::GameObject::FindObjectsOfType<Interactiveobject>(true)) {
            pUsables.emplace_back(tObject);
        }
    }
    // Game time, unlike the other limits: a door that stands open during a pause gets no older.
    const double tStep = tv::Time::deltaTime();
    for (const tv::Ref<tv::Behaviour>& tRef : pUsables) {
        const tv::Object* const tUsable = tRef.get();
        if (!tUsable) continue;
        if (!InUse(tUsable)) {
            // Forgetting the entry makes the next use begin at zero. The limit applies to one
            // unbroken use, not to the sum of many.
            pInUse.erase(tUsable);
            continue;
        }
        // The first frame of a use creates the entry with 0 seconds.
        double& tSeconds = pInUse[tUsable];
        tSeconds += tStep;
        const bool tDoor = dynamic_cast<const Door*>(tUsable) != nullptr;
        const double tLimit = tDoor ? DOOR_LIMIT : OBJECT_LIMIT;
        if (tSeconds > tLimit) {
            std::string tCatSays = "no cat";
            if (aCat) {
                tCatSays = std::string("the cat is ") + StateName(aCat->currentState) + " in the " +
                           Autoplay::RoomText(GameData::currentRoom);
                if (aCat->currentDoorObject)
                    tCatSays += ", with the door " + aCat->currentDoorObject->name();
            }
            pBreak(std::string(tDoor ? "the door " : "the object ") + NameOf(tUsable) +
                   " has been in use for " + SecondsText(tSeconds) + " of game time, longer than " +
                   SecondsText(tLimit) + "; " + tCatSays);
            return;
        }
    }
    // The treat has no object in pUsables to watch, so its time is taken from the cat's state and
    // starts again as soon as the cat leaves that state.
    if (aCat && aCat->currentState == CatScript::COOKIE) {
        pTreatSeconds += tStep;
        if (pTreatSeconds > TREAT_LIMIT) {
            pBreak("the treat has lasted " + SecondsText(pTreatSeconds) +
                   " of game time, longer than " + SecondsText(TREAT_LIMIT));
        }
    } else {
        pTreatSeconds = 0.0;
    }
}

// Keeps plain pointers that pCheckPress only compares with one another and names if they are in
// use now. With no cat the state is 0. Before pCheckUse has filled pUsables the list is empty.
Chaos::Snapshot Chaos::pSnapshot(const CatScript* aCat) {
    Snapshot tSnapshot;
    for (const tv::Ref<tv::Behaviour>& tRef : pUsables) {
        if (tRef && InUse(tRef.get())) tSnapshot.inUse.push_back(tRef.get());
    }
    tSnapshot.catState = aCat ? aCat->currentState : 0;
    return tSnapshot;
}

void Chaos::pCheckPress(CatScript* aCat) {
    if (!pButtonPress) return;
    // Copies the name and the snapshot out, because the reset on the next line destroys what the
    // optional holds.
    const auto [tButton, tBefore] = *pButtonPress;
    pButtonPress.reset();
    const Snapshot tNow = pSnapshot(aCat);
    for (const tv::Object* const tUsable : tNow.inUse) {
        // What was already in use before the press is no offence; only something that went into
        // use since then shows that the click went through the button.
        if (std::find(tBefore.inUse.begin(), tBefore.inUse.end(), tUsable) == tBefore.inUse.end()) {
            pBreak("a press on the button " + tButton +
                   " reached the room behind it: " + NameOf(tUsable) + " went into use");
            return;
        }
    }
    // Only states that a click into the room brings about count here. A cat that starts to walk or
    // to eat a treat after a button press is left alone, as CookieButton is itself a button.
    const int tState = tNow.catState;
    if (tState != tBefore.catState &&
        (tState == CatScript::DOOR || tState == CatScript::USE_INTERACTIVEOBJECT ||
         tState == CatScript::PET_CAT)) {
        pBreak("a press on the button " + tButton +
               " reached the room behind it: the cat went from " + StateName(tBefore.catState) +
               " to " + StateName(tState));
    }
}

void Chaos::pCheckGoesOn(CatScript* aCat, InterfaceScript* aUi) {
    if (!aUi) return;
    const double tNow = pNow();
    const bool tPaused = IsShown(aUi->pausePanel.get());
    const bool tAdvert = tv::AdNetwork::showing().has_value();
    const bool tPhoto = IsShown(aUi->resultsPanel.get());
    // Only the step from paused to not paused counts, and only with a cat: leaving the pause for
    // the menu is not a return to the game.
    if (pLastPaused && !tPaused && aCat) pGoOnAfter.emplace(tNow, "the game was resumed");
    pLastPaused = tPaused;

    // The pause offers its way back.
    if (tPaused && !tAdvert) {
        if (!pPausedSince) pPausedSince = tNow;
        // The button is looked for only once the limit has passed, so a pause panel may take its
        // time to offer it.
        if (tNow - *pPausedSince > GO_ON_LIMIT && !pButton("ResumeButton")) {
            pBreak("the game is paused and its ResumeButton cannot be clicked");
            return;
        }
    } else {
        pPausedSince.reset();
    }

    // Time stands still only behind the pause, the photo or an advert, or while the window is
    // away.
    const bool tMayStand = !aCat || tPaused || tPhoto || tAdvert || pWindowBackAt;
    // One frame in which time runs, or may stand still, starts the count again, so only an
    // unbroken standstill reaches the limit.
    if (tMayStand || tv::Time::timeScale() > 0.0f) {
        pFrozenSince.reset();
    } else {
        if (!pFrozenSince) pFrozenSince = tNow;
        if (tNow - *pFrozenSince > GO_ON_LIMIT) {
            pBreak(
                "time has stood still in the " + Autoplay::RoomText(GameData::currentRoom) +
                " for " + SecondsText(tNow - *pFrozenSince) +
                " with neither the pause, the photo nor an advert shown, and the window in front");
            return;
        }
    }

    if (!pGoOnAfter) return;
    if (tPaused || tPhoto || tAdvert || !aCat || pWindowBackAt) {
        // Paused again, or somewhere else: nothing to go on with yet.
        if (tPaused || !aCat) pGoOnAfter.reset();
        return;
    }
    if (tNow - pGoOnAfter->first < GO_ON_LIMIT) return;
    const std::string tAfter = pGoOnAfter->second;
    // Asked once per return: if the game goes on now, the matter is closed, and only the next
    // resume or window return opens it again.
    pGoOnAfter.reset();
    std::string tWhy;
    // The first reason that holds is the one reported, and an empty text means that the game goes
    // on.
    if (!GameScript::Started())
        tWhy = "the game does not count as started";
    else if (!IsShown(aUi->interfacePanel.get()))
        tWhy = "the in-game panel is hidden";
    else if (tv::Time::timeScale() <= 0.0f)
        tWhy = "time stands still";
    if (!tWhy.empty()) {
        pBreak(tAfter + " " + SecondsText(GO_ON_LIMIT) +
               " ago and the game does not go on: " + tWhy);
    }
}

void Chaos::pCheckMenu() {
    InterfaceScript* const tUi = Scripts::interfaceScript.get();
    if (tv::AdNetwork::showing()) {
        // A phone build's advert came on: it is closed first, then the menu settles again.
        pPhase = Phase::ToMenu;
        pPhaseStart = pNow();
        return;
    }
    const bool tAtMenu = tUi && IsShown(tUi->menuPanel.get()) && !Scripts::catScript;
    if (!tAtMenu) {
        pBreak("the menu went away by itself while the hunt waited at it");
        return;
    }
    // Waits so that whatever the last tour leaves behind has time to go before it is counted. The
    // counts are compared for equality, so anything still on its way out would look like a leak.
    if (pNow() - pPhaseStart < MENU_SETTLE) return;
    // The first stop at the menu only sets the measure. Tours are counted from the second stop on,
    // because each later visit follows a tour of the bot.
    const bool tFirst = !pMenuCounts;
    if (!tFirst) ++pToursChecked;
    const std::pair<size_t, size_t> tCounts{tv::World::Get().objectCount(),
                                            tv::AudioDevice::Get().sources().size()};
    pSay("at the menu " +
         (tFirst ? std::string("before the first tour")
                 : "after tour " + std::to_string(pToursChecked)) +
         ": " + std::to_string(tCounts.first) + " scene objects, " +
         std::to_string(tCounts.second) + " sound sources");
    if (tFirst) {
        pMenuCounts = tCounts;
    } else if (tCounts != *pMenuCounts) {
        pBreak("at the menu after tour " + std::to_string(pToursChecked) + " the scene holds " +
               std::to_string(tCounts.first) + " objects and " + std::to_string(tCounts.second) +
               " sound sources, before the first tour " + std::to_string(pMenuCounts->first) +
               " and " + std::to_string(pMenuCounts->second));
        return;
    }
    pStartPlay();
}

// Keeps the first failure only. It passes on the bot's lines before its own, then says what broke,
// how to replay it and what the child did last. If the current frame is 500, the text says frame
// 499 and the replay runs with 500 frames.
void Chaos::pBreak(const std::string& aWhat) {
    if (broken()) return;
    // The state this check sees was left by the frame before the current one; a replay that
    // runs up to the current one sees the same.
    const int tFrame = tv::Time::frameCount();
    pPassBotLines();
    pBroken = "broken after frame " + std::to_string(tFrame - 1) + " (" + SecondsText(pNow()) +
              "): " + aWhat;
    pSay(pBroken);
    pSay("replay: tabbyvale --chaos --seed " + std::to_string(pSettings.seed) +
         pSettings.replayOptions + " --frames " + std::to_string(tFrame));
    std::string tLast;
    for (const std::string& tAction : pLastActions) tLast += "\n  " + tAction;
    pSay("the child's last actions:" + (tLast.empty() ? std::string(" none") : tLast));
    pBot.Release();
    pEngine.RequestQuit();
}

// --- helpers -----------------------------------------------------------------------------------

void Chaos::pSay(const std::string& aLine) {
    // endl flushes each line, so what was said is not lost if the game crashes right afterwards.
    pOut << "chaos: " << aLine << std::endl;
}

// Counts an action for the summary and keeps the latest ACTIONS_KEPT of them for pBreak, dropping
// the oldest.
void Chaos::pNote(const std::string& anAction) {
    ++pActions;
    pLastActions.push_back("frame " + std::to_string(tv::Time::frameCount()) + ", " +
                           SecondsText(pNow()) + ": " + anAction);
    if (pLastActions.size() > ACTIONS_KEPT) pLastActions.pop_front();
}

// Moves the bot's text to the output and remembers its last line for a report.
void Chaos::pPassBotLines() {
    const std::string tText = pBotSaid.str();
    if (tText.empty()) return;
    // Emptied so that the same lines are not printed again in the next frame.
    pBotSaid.str("");
    pOut << tText << std::flush;
    // Finds the last line behind any closing line breaks. For "a", a break, "bc" and a break, tEnd
    // is 3 and tStart is 1, so two characters from index 2 are taken: "bc". Text made of line
    // breaks only leaves the remembered line as it was.
    const size_t tEnd = tText.find_last_not_of('\n');
    if (tEnd == std::string::npos) return;
    const size_t tStart = tText.rfind('\n', tEnd);
    pBotLastLine = tText.substr(tStart == std::string::npos ? 0 : tStart + 1,
                                tEnd + 1 - (tStart == std::string::npos ? 0 : tStart + 1));
}

// Unscaled time runs on while the game is paused. Waits and limits measured with it would
// otherwise never end when the game freezes, which is one of the things to be noticed.
double Chaos::pNow() const {
    return tv::Time::unscaledTimeAsDouble();
}

// Both ends are included. A seed repeats a run only if the same rolls are made in the same order,
// so an added, dropped or moved roll changes everything that follows it.
int Chaos::pRoll(int aLow, int aHigh) {
    return std::uniform_int_distribution<int>(aLow, aHigh)(pRandom);
}

double Chaos::pRollSeconds(double aLow, double aHigh) {
    return std::uniform_real_distribution<double>(aLow, aHigh)(pRandom);
}
}  // namespace tabbyvale
