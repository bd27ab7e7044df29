/*
 * Holds the game's global values in one State object and offers them as static references, so that
 * GameData::cat and pState.value.cat are the same string. Init fetches the globals and resets the
 * player records, Start reads the switches again once progress is loaded, and the two copy
 * functions move the cat values in either direction. The dictionary fields are shared pointers and
 * start out null, so nothing may follow them before the function that fills them has run.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/DicEntry.h"
#include "framework/GameState.h"
#include "framework/Rooms.h"

namespace tabbyvale {
// The game's own global state: the cat records, the selected cat, the treats, the medal
// progress, the room and the need mirrors. The cat records and the medal progress are the
// very dictionaries inside the globals, so a change through them is already saved with them.
class GameData {
public:
    // A new enumerator also needs a case in ClientName, which otherwise answers "None" for it.
    enum class Clients { None = 0, PemkoGames = 1, Zuvo = 2 };

    // Per-player race records of the level framework.
    struct PlayerData {
        float playerControllerTrackProgression = 0.0f;
        int playerControllerLaps = 0;
        std::vector<std::string> playerControllerItems;
        std::vector<int> playerControlleritemsCount;
        float playerControllerRaceTime = 0.0f;
        // The 0 lasts only until Init, which writes -1.
        int playerControllerRacePosition = 0;
        bool playerControllerNitroEnabled = false;
        bool playerControllerIsFinished = false;
        // Empty in a fresh record; Init puts "NotSet" here.
        std::string playerControllerName;
        float playerControllerHealth = 0.0f;
    };

    // Call before every other function that uses the globals. It also arms the flag that makes
    // OnApplicationPause ignore one notification.
    static void Init();
    // The start step, run by start-up after the stored progress has been loaded.
    static void Start();
    // Overwrites the fields, so a treat count or selected cat not yet copied back is lost.
    static void CopyFromGlobalsToGameData();
    // Call after changing the difficulty, the treat count or the selected cat, or after pointing a
    // cat field at another dictionary; changes inside a shared dictionary need no call.
    static void CopyFromGameDataToGlobals();
    static void OnApplicationPause(bool aPaused);

    // The result is a string literal: it is never null and must not be freed.
    static const char* ClientName(Clients aClient);

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        std::string difficulty = "Easy";
        // Set by Init and fetched again by Start, because loading the progress may have put
        // another dictionary under the key. A pointer kept from before Start can therefore be out
        // of date.
        DicDict medalProgression;
        bool hideMouseCursor = true;
        // The five layer numbers are 0 until Init looks them up by name.
        int defaultLayer = 0;
        int interfaceLayer = 0;
        int skyboxLayer = 0;
        int playerLayer = 0;
        int destructiblesLayer = 0;
        bool invertMouse = false;
        bool disableInput = false;
        float sensitivity = 5.0f;
        // A copy of the number in the globals: adding 5 here leaves the globals at the old count
        // until CopyFromGameDataToGlobals runs.
        int AmountOfCookies = 0;
        std::string cat;
        // Init, Start and the two copy functions leave this pointer alone, so it stays null until
        // something selects a record.
        DicDict currentCat;
        // The six records are null until CopyFromGlobalsToGameData has run; afterwards each one is
        // the dictionary held by the globals, not a duplicate.
        DicDict cat1;
        DicDict cat2;
        DicDict cat3;
        DicDict cat4;
        DicDict cat5;
        DicDict cat6;
        DicDict catSpecificUnLock;
        DicDict currentCatSpecific;
        DicDict cat1Specific;
        DicDict cat2Specific;
        DicDict cat3Specific;
        DicDict cat4Specific;
        DicDict cat5Specific;
        DicDict cat6Specific;
        // Read from the globals by Start only; neither copy function carries it, so a change here
        // does not reach them that way.
        bool freeKittyTreat = false;
        Room currentRoom = Room::Kitchen;
        bool gameInProgress = false;
        // These seven numbers are not touched by either copy function.
        float plays = 0.0f;
        float happy = 0.0f;
        float hungry = 0.0f;
        float healthy = 0.0f;
        float energy = 0.0f;
        float xp = 0.0f;
        float level = 0.0f;
        // Valid indexes are 0 to 2, and Init resets all three records.
        std::array<PlayerData, 3> playerData;
        bool torvekDebug = false;
        bool enableTwoPlayerButton = false;
        bool splitScreen = false;
        bool verticalSplit = false;
        Clients client = Clients::None;
        bool isMobile = false;
        bool allowPemkoGames = false;
        bool enableLogging = false;
        // Null until Init. Holding a share keeps the dictionary alive for as long as this state
        // refers to it.
        DicDict Globals;
        bool overrideEnableLogging = true;
        // Init sets it again, so a second run in the same process also ignores its first
        // notification.
        bool pAvoidStartUpPauseAndroid = true;
    };
    // The storage behind the references below; it has to be declared before them, since their
    // initialisers name it.
    static inline GameState::Part<State> pState;

public:
    // Each reference must name the State field of its own name: a wrong field of the same type
    // would compile and silently alias two values. constinit makes the compiler reject a binding
    // that would need code at start-up.
    static inline constinit std::string& difficulty = pState.value.difficulty;
    static inline constinit DicDict& medalProgression = pState.value.medalProgression;
    static inline constinit bool& hideMouseCursor = pState.value.hideMouseCursor;
    static inline constinit int& defaultLayer = pState.value.defaultLayer;
    static inline constinit int& interfaceLayer = pState.value.interfaceLayer;
    static inline constinit int& skyboxLayer = pState.value.skyboxLayer;
    static inline constinit int& playerLayer = pState.value.playerLayer;
    static inline constinit int& destructiblesLayer = pState.value.destructiblesLayer;
    static inline constinit bool& invertMouse = pState.value.invertMouse;
    static inline constinit bool& disableInput = pState.value.disableInput;
    static inline constinit float& sensitivity = pState.value.sensitivity;
    static inline constinit int& AmountOfCookies = pState.value.AmountOfCookies;
    static inline constinit std::string& cat = pState.value.cat;
    static inline constinit DicDict& currentCat = pState.value.currentCat;
    static inline constinit DicDict& cat1 = pState.value.cat1;
    static inline constinit DicDict& cat2 = pState.value.cat2;
    static inline constinit DicDict& cat3 = pState.value.cat3;
    static inline constinit DicDict& cat4 = pState.value.cat4;
    static inline constinit DicDict& cat5 = pState.value.cat5;
    static inline constinit DicDict& cat6 = pState.value.cat6;
    static inline constinit DicDict& catSpecificUnLock = pState.value.catSpecificUnLock;
    static inline constinit DicDict& currentCatSpecific = pState.value.currentCatSpecific;
    static inline constinit DicDict& cat1Specific = pState.value.cat1Specific;
    static inline constinit DicDict& cat2Specific = pState.value.cat2Specific;
    static inline constinit DicDict& cat3Specific = pState.value.cat3Specific;
    static inline constinit DicDict& cat4Specific = pState.value.cat4Specific;
    static inline constinit DicDict& cat5Specific = pState.value.cat5Specific;
    static inline constinit DicDict& cat6Specific = pState.value.cat6Specific;
    static inline constinit bool& freeKittyTreat = pState.value.freeKittyTreat;
    static inline constinit Room& currentRoom = pState.value.currentRoom;
    static inline constinit bool& gameInProgress = pState.value.gameInProgress;
    static inline constinit float& plays = pState.value.plays;
    static inline constinit float& happy = pState.value.happy;
    static inline constinit float& hungry = pState.value.hungry;
    static inline constinit float& healthy = pState.value.healthy;
    static inline constinit float& energy = pState.value.energy;
    static inline constinit float& xp = pState.value.xp;
    static inline constinit float& level = pState.value.level;
    // Index through this reference or bind another one; a plain auto variable would copy all three
    // records, and writes to it would be lost.
    static inline constinit std::array<PlayerData, 3>& playerData = pState.value.playerData;
    static inline constinit bool& torvekDebug = pState.value.torvekDebug;
    static inline constinit bool& enableTwoPlayerButton = pState.value.enableTwoPlayerButton;
    static inline constinit bool& splitScreen = pState.value.splitScreen;
    static inline constinit bool& verticalSplit = pState.value.verticalSplit;
    static inline constinit Clients& client = pState.value.client;
    static inline constinit bool& isMobile = pState.value.isMobile;
    static inline constinit bool& allowPemkoGames = pState.value.allowPemkoGames;
    static inline constinit bool& enableLogging = pState.value.enableLogging;

private:
    // Called by Init alone, so layers are looked up once for each Init.
    static void pReadLayerNumbers();
    // The parts of the start step that reach other libraries and the engine: create and
    // register the medals manager, apply the visual settings, load the scene "Loading".
    static void pStartEngineSteps();
    // Asks the advertising facade for a mid-roll advert.
    static void pShowMidRoll();

    // Private, so other classes work with the fields above and leave the exchange with the globals
    // to the copy functions.
    static inline constinit DicDict& Globals = pState.value.Globals;
    static inline constinit bool& overrideEnableLogging = pState.value.overrideEnableLogging;
    static inline constinit bool& pAvoidStartUpPauseAndroid =
        pState.value.pAvoidStartUpPauseAndroid;
};
}  // namespace tabbyvale
