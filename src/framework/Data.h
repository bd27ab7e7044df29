#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/BundleEntry.h"
#include "framework/DicEntry.h"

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

    static inline DicDict Shared;

    static inline std::string scene = "Menu";
    static inline std::string versionNumber;
    static inline bool loadUserData = false;
    static inline std::vector<std::string> saveList;
    static inline bool sfx = true;
    static inline bool music = true;
    static inline float sfxVolume = 1.0f;
    static inline float musicVolume = 1.0f;
    static inline bool highDetails = false;
    static inline int fullScreenWidth = 800;
    static inline int fullScreenHeight = 450;
    static inline int targetFrameRate = -1;
    static inline std::string basePath;
    static inline bool clickLinks = true;
    static inline std::string branding = "None";
    static inline std::string platform = "PC";
    static inline bool splash = false;
    static inline bool debug = false;
    static inline bool cheats = false;
    static inline bool useAssetBundles = false;
    static inline std::vector<BundleEntry> requiredBundles;
    static inline bool firstRun = true;
    static inline bool skipToTracks = false;
    static inline std::map<std::string, std::shared_ptr<tv::Download>> stringToBundle;
    static inline bool muteAllSound = false;
    static inline std::vector<std::shared_ptr<PlayerBaseData>> playerBaseList;
    static inline std::shared_ptr<PlayerBaseData> playerBase;

private:
    static inline DicDict Globals;
};
}  // namespace tabbyvale
