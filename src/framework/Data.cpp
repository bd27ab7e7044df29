/*
 * Loads the two configuration texts into dictionaries and moves the framework's settings between
 * the globals dictionary and typed fields. Init() parses first and then copies the dictionary into
 * the fields; CopyFromDataToGlobals() goes the other way, so changed fields reach the dictionary
 * only once it is called. Both copy functions end by handing over to GameData for its own
 * settings. The two lists of keys have to be kept in step, or a setting would travel in one
 * direction only.
 */
#include "framework/Data.h"

#include <filesystem>
#include <system_error>

#include "framework/GameData.h"
#include "framework/TextFormatError.h"
#include "framework/TextLoader.h"

namespace tabbyvale {
namespace {

void LoadNamedText(const std::string& aText, const DicDict& aInto, const std::string& aName) {
    try {
        TextLoader::LoadText(aText, aInto);
    } catch (const TextFormatError& error) {
        const std::string where =
            error.line() == 0 ? aName : aName + ", line " + std::to_string(error.line());
        throw TextFormatError(where + ": " + error.what(), error.line());
    }
}

}  // namespace

void Data::Init(const std::string& aGlobalsText, const std::string& aSharedText,
                const std::string& aGlobalsName, const std::string& aSharedName) {
    // Both dictionaries are replaced before parsing, so a format error leaves the new, partly
    // filled ones in place while the typed fields keep their earlier values.
    Globals = DicEntry::NewDict();
    Shared = DicEntry::NewDict();
    LoadNamedText(aGlobalsText, Globals, aGlobalsName);
    LoadNamedText(aSharedText, Shared, aSharedName);

    // The only optional key here: without it the executable's folder is used.
    basePath =
        Globals->ContainsKey("BasePath") ? Globals->At("BasePath")->s() : ApplicationBasePath();

    requiredBundles.clear();
    // Emptying the table makes a BundleLoader fetch every bundle afresh.
    stringToBundle.clear();
    playerBaseList.clear();

    GameData::Init();
    CopyFromGlobalsToData();
}

std::string Data::ApplicationBasePath() {
    // The desktop build is loaded from its executable's folder.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "file:///";
    }
    std::string address = "file://" + exe.string();
    return address.substr(0, address.rfind('/') + 1);
}

// Fields are filled in the order below, so an error at one key leaves those before it updated and
// those after it as they were.
void Data::CopyFromGlobalsToData() {
    const DicDictionary& g = *Globals;
    scene = g["Scene"]->s();
    versionNumber = g["VersionNumber"]->s();
    loadUserData = g["LoadUserData"]->b();
    // Collected aside first, so an error in one entry leaves saveList whole.
    std::vector<std::string> names;
    for (const DicEntryPtr& name : *g["SaveList"]->l()) {
        names.push_back(name->s());
    }
    saveList = std::move(names);
    sfx = g["SFX"]->b();
    music = g["Music"]->b();
    muteAllSound = g["MuteAllSounds"]->b();
    highDetails = g["HighDetails"]->b();
    fullScreenWidth = g["FullScreenWidth"]->i();
    fullScreenHeight = g["FullScreenHeight"]->i();
    targetFrameRate = g["TargetFrameRate"]->i();
    clickLinks = g["ClickLinks"]->b();
    branding = g["Branding"]->s();
    platform = g["Platform"]->s();
    splash = g["Splash"]->b();
    debug = g["Debug"]->b();
    cheats = g["Cheats"]->b();
    useAssetBundles = g["UseAssetBundles"]->b();

    GameData::CopyFromGlobalsToGameData();
}

// Writes into the existing entries of the dictionary. Fields without a key here, such as the two
// volumes and basePath, are not written back.
void Data::CopyFromDataToGlobals() {
    const DicDictionary& g = *Globals;
    g["Scene"]->s(scene);
    g["VersionNumber"]->s(versionNumber);
    g["LoadUserData"]->b(loadUserData);
    // Rebuilt inside the stored list object, so whoever holds that list sees the new names.
    const DicList& names = g["SaveList"]->l();
    names->clear();
    for (const std::string& name : saveList) {
        names->push_back(DicEntry::New(name));
    }
    g["SFX"]->b(sfx);
    g["Music"]->b(music);
    g["MuteAllSounds"]->b(muteAllSound);
    g["HighDetails"]->b(highDetails);
    g["FullScreenWidth"]->i(fullScreenWidth);
    g["FullScreenHeight"]->i(fullScreenHeight);
    g["TargetFrameRate"]->i(targetFrameRate);
    g["ClickLinks"]->b(clickLinks);
    g["Branding"]->s(branding);
    g["Platform"]->s(platform);
    g["Splash"]->b(splash);
    g["Debug"]->b(debug);
    g["Cheats"]->b(cheats);
    g["UseAssetBundles"]->b(useAssetBundles);

    GameData::CopyFromGameDataToGlobals();
}
}  // namespace tabbyvale
