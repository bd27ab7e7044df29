#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/BundleEntry.h"
#include "framework/DicEntry.h"
#include "framework/GameState.h"

namespace tabbyvale {
class PlayerBaseData;
}  // namespace tabbyvale
namespace tv {
class Download;
}

namespace tabbyvale {
// The framework's settings, kept for the whole run: the two parsed configuration texts and
// typed mirrors of the framework keys of the globals text.
class Data {
public:
    // Parses both texts (the globals text first), then fills every mirror. Errors of the text
    // format or a missing or mistyped key are passed to the caller; a format error's message
    // begins with the text's name and the line ("GlobalsData.txt, line 3: ...").
    static void Init(const std::string& aGlobalsText, const std::string& aSharedText,
                     const std::string& aGlobalsName = "the globals text",
                     const std::string& aSharedName = "the shared text");
    static const DicDict& GetGlobals() { return Globals; }

    static void CopyFromGlobalsToData();
    static void CopyFromDataToGlobals();

    // Where the application was loaded from, up to and including its last "/".
    static std::string ApplicationBasePath();

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        DicDict Shared;
        std::string scene = "Menu";
        std::string versionNumber;
        bool loadUserData = false;
        std::vector<std::string> saveList;
        bool sfx = true;
        bool music = true;
        float sfxVolume = 1.0f;
        float musicVolume = 1.0f;
        bool highDetails = false;
        int fullScreenWidth = 800;
        int fullScreenHeight = 450;
        int targetFrameRate = -1;
        std::string basePath;
        bool clickLinks = true;
        std::string branding = "None";
        std::string platform = "PC";
        bool splash = false;
        bool debug = false;
        bool cheats = false;
        bool useAssetBundles = false;
        std::vector<BundleEntry> requiredBundles;
        bool firstRun = true;
        bool skipToTracks = false;
        std::map<std::string, std::shared_ptr<tv::Download>> stringToBundle;
        bool muteAllSound = false;
        std::vector<std::shared_ptr<PlayerBaseData>> playerBaseList;
        std::shared_ptr<PlayerBaseData> playerBase;
        DicDict Globals;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit DicDict& Shared = pState.value.Shared;

    static inline constinit std::string& scene = pState.value.scene;
    static inline constinit std::string& versionNumber = pState.value.versionNumber;
    static inline constinit bool& loadUserData = pState.value.loadUserData;
    static inline constinit std::vector<std::string>& saveList = pState.value.saveList;
    static inline constinit bool& sfx = pState.value.sfx;
    static inline constinit bool& music = pState.value.music;
    static inline constinit float& sfxVolume = pState.value.sfxVolume;
    static inline constinit float& musicVolume = pState.value.musicVolume;
    static inline constinit bool& highDetails = pState.value.highDetails;
    static inline constinit int& fullScreenWidth = pState.value.fullScreenWidth;
    static inline constinit int& fullScreenHeight = pState.value.fullScreenHeight;
    static inline constinit int& targetFrameRate = pState.value.targetFrameRate;
    static inline constinit std::string& basePath = pState.value.basePath;
    static inline constinit bool& clickLinks = pState.value.clickLinks;
    static inline constinit std::string& branding = pState.value.branding;
    static inline constinit std::string& platform = pState.value.platform;
    static inline constinit bool& splash = pState.value.splash;
    static inline constinit bool& debug = pState.value.debug;
    static inline constinit bool& cheats = pState.value.cheats;
    static inline constinit bool& useAssetBundles = pState.value.useAssetBundles;
    static inline constinit std::vector<BundleEntry>& requiredBundles =
        pState.value.requiredBundles;
    static inline constinit bool& firstRun = pState.value.firstRun;
    static inline constinit bool& skipToTracks = pState.value.skipToTracks;
    static inline constinit std::map<std::string, std::shared_ptr<tv::Download>>& stringToBundle =
        pState.value.stringToBundle;
    static inline constinit bool& muteAllSound = pState.value.muteAllSound;
    static inline constinit std::vector<std::shared_ptr<PlayerBaseData>>& playerBaseList =
        pState.value.playerBaseList;
    static inline constinit std::shared_ptr<PlayerBaseData>& playerBase = pState.value.playerBase;

private:
    static inline constinit DicDict& Globals = pState.value.Globals;
};
}  // namespace tabbyvale
