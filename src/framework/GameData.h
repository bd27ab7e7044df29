#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/DicEntry.h"
#include "framework/Rooms.h"

namespace tabbyvale {
// The game's own global state: the cat records, the selected cat, the treats, the medal
// progress, the room and the need mirrors. The cat records and the medal progress are the
// very dictionaries inside the globals, so a change through them is already saved with them.
class GameData {
public:
    enum class Clients { None = 0, PemkoGames = 1, Zuvo = 2 };

    // Per-player race records of the level framework.
    struct PlayerData {
        float playerControllerTrackProgression = 0.0f;
        int playerControllerLaps = 0;
        std::vector<std::string> playerControllerItems;
        std::vector<int> playerControlleritemsCount;
        float playerControllerRaceTime = 0.0f;
        int playerControllerRacePosition = 0;
        bool playerControllerNitroEnabled = false;
        bool playerControllerIsFinished = false;
        std::string playerControllerName;
        float playerControllerHealth = 0.0f;
    };

    static void Init();
    // The start step, run by start-up after the stored progress has been loaded.
    static void Start();
    static void CopyFromGlobalsToGameData();
    static void CopyFromGameDataToGlobals();
    static void OnApplicationPause(bool aPaused);
    // The pause notices as a new run of the program has them: the next one is the start-up's.
    static void ResetPauseNotices() { pAvoidStartUpPauseAndroid = true; }

    static const char* ClientName(Clients aClient);

    static inline std::string difficulty = "Easy";
    static inline DicDict medalProgression;
    static inline bool hideMouseCursor = true;
    static inline int defaultLayer = 0;
    static inline int interfaceLayer = 0;
    static inline int skyboxLayer = 0;
    static inline int playerLayer = 0;
    static inline int destructiblesLayer = 0;
    static inline bool invertMouse = false;
    static inline bool disableInput = false;
    static inline float sensitivity = 5.0f;
    static inline int AmountOfCookies = 0;
    static inline std::string cat;
    static inline DicDict currentCat;
    static inline DicDict cat1, cat2, cat3, cat4, cat5, cat6;
    static inline DicDict catSpecificUnLock;
    static inline DicDict currentCatSpecific;
    static inline DicDict cat1Specific, cat2Specific, cat3Specific, cat4Specific, cat5Specific,
        cat6Specific;
    static inline bool freeKittyTreat = false;
    static inline Room currentRoom = Room::Kitchen;
    static inline bool gameInProgress = false;
    static inline float plays = 0.0f;
    static inline float happy = 0.0f;
    static inline float hungry = 0.0f;
    static inline float healthy = 0.0f;
    static inline float energy = 0.0f;
    static inline float xp = 0.0f;
    static inline float level = 0.0f;
    static std::array<PlayerData, 3> playerData;
    static inline bool torvekDebug = false;
    static inline bool enableTwoPlayerButton = false;
    static inline bool splitScreen = false;
    static inline bool verticalSplit = false;
    static inline Clients client = Clients::None;
    static inline bool isMobile = false;
    static inline bool allowPemkoGames = false;
    static inline bool enableLogging = false;

private:
    static void pReadLayerNumbers();
    // The parts of the start step that reach other libraries and the engine: create and
    // register the medals manager, apply the visual settings, load the scene "Loading".
    static void pStartEngineSteps();
    // Asks the advertising facade for a mid-roll advert.
    static void pShowMidRoll();

    static inline DicDict Globals;
    static inline bool overrideEnableLogging = true;
    static inline bool pAvoidStartUpPauseAndroid = true;
};
}  // namespace tabbyvale
