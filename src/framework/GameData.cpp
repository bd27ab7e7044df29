/*
 * Moves values between the configuration globals and the game's static state, and starts the
 * engine side of the game. Init must come first, because it fetches the Globals dictionary that
 * Start and both copy functions follow without a null test. Dictionaries are shared with the
 * globals by pointer, while texts and numbers are copied and get back only through
 * CopyFromGameDataToGlobals. Pause notifications arrive separately and lead to the advert hook.
 */
#include "framework/GameData.h"

#include "framework/BundleEntry.h"
#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/GameServices.h"
#include "framework/Scripts.h"
#include "platform/core/LayerMask.h"
#include "platform/scene/SceneManager.h"

namespace tabbyvale {

void GameData::Init() {
    Globals = Data::GetGlobals();
    hideMouseCursor = Globals->At("HideMouseCursor")->b();
    pReadLayerNumbers();
    medalProgression = Globals->At("MedalProgression")->d();
    // A new run: the platform's start-up notification is still to come.
    pAvoidStartUpPauseAndroid = true;

    for (PlayerData& player : playerData) {
        player = PlayerData{};
        // Differs from the struct's default of 0, so -1 marks a record that Init has reset.
        player.playerControllerRacePosition = -1;
        player.playerControllerName = "NotSet";
    }
}

void GameData::Start() {
    if (Data::scene == "Level") {
        Data::requiredBundles.emplace_back("Shared", "Shared");
        Data::requiredBundles.emplace_back("World", "World");
    }
    // Start-up has loaded the stored progress by now, so this is the loaded dictionary.
    medalProgression = Globals->At("MedalProgression")->d();
    enableTwoPlayerButton = Globals->At("EnableTwoPlayerButton")->b();
    splitScreen = Globals->At("SplitScreen")->b();
    verticalSplit = Globals->At("VerticalSplit")->b();
    freeKittyTreat = Globals->At("FreeKittyTreat")->b();
    pStartEngineSteps();
}

void GameData::CopyFromGlobalsToGameData() {
    // A missing key or a value of another kind throws midway, with the fields above it already
    // replaced.
    const DicDictionary& g = *Globals;
    difficulty = g["Difficulty"]->s();
    medalProgression = g["MedalProgression"]->d();
    AmountOfCookies = g["AmountOfCookies"]->i();
    cat = g["Cat"]->s();
    cat1 = g["Cat1"]->d();
    cat2 = g["Cat2"]->d();
    cat3 = g["Cat3"]->d();
    cat4 = g["Cat4"]->d();
    cat5 = g["Cat5"]->d();
    cat6 = g["Cat6"]->d();
    // The key is spelled with a small "l", unlike the field; keys compare by case, so keep both
    // spellings.
    catSpecificUnLock = g["CatSpecificUnlock"]->d();
    cat1Specific = g["Cat1Specific"]->d();
    cat2Specific = g["Cat2Specific"]->d();
    cat3Specific = g["Cat3Specific"]->d();
    cat4Specific = g["Cat4Specific"]->d();
    cat5Specific = g["Cat5Specific"]->d();
    cat6Specific = g["Cat6Specific"]->d();
}

void GameData::CopyFromGameDataToGlobals() {
    // The const covers the dictionary, not its entries: the setters change the shared entries in
    // place, and each key must already exist. The medal progress and catSpecificUnLock have no
    // line here, since changes inside those dictionaries are already in the globals.
    const DicDictionary& g = *Globals;
    g["Difficulty"]->s(difficulty);
    g["AmountOfCookies"]->i(AmountOfCookies);
    g["Cat"]->s(cat);
    g["Cat1"]->d(cat1);
    g["Cat2"]->d(cat2);
    g["Cat3"]->d(cat3);
    g["Cat4"]->d(cat4);
    g["Cat5"]->d(cat5);
    g["Cat6"]->d(cat6);
    g["Cat1Specific"]->d(cat1Specific);
    g["Cat2Specific"]->d(cat2Specific);
    g["Cat3Specific"]->d(cat3Specific);
    g["Cat4Specific"]->d(cat4Specific);
    g["Cat5Specific"]->d(cat5Specific);
    g["Cat6Specific"]->d(cat6Specific);
}

void GameData::OnApplicationPause(bool aPaused) {
    // The platform reports a pause right after start-up; that one means nothing.
    if (pAvoidStartUpPauseAndroid) {
        // Swallows the first notification whatever its value: after true then false, only the
        // false is acted on.
        pAvoidStartUpPauseAndroid = false;
        return;
    }
    Debug::LogError(" ON AAPLICATION PAUSE");
    if (!aPaused) {
        pShowMidRoll();
    }
}

const char* GameData::ClientName(Clients aClient) {
    switch (aClient) {
        case Clients::None:
            return "None";
        case Clients::PemkoGames:
            return "PemkoGames";
        case Clients::Zuvo:
            return "Zuvo";
    }
    return "None";
}

void GameData::pReadLayerNumbers() {
    defaultLayer = tv::LayerMask::NameToLayer("Default");
    interfaceLayer = tv::LayerMask::NameToLayer("Interface");
    skyboxLayer = tv::LayerMask::NameToLayer("Skybox");
    playerLayer = tv::LayerMask::NameToLayer("Player");
    destructiblesLayer = tv::LayerMask::NameToLayer("Destructibles");
}

void GameData::pStartEngineSteps() {
    // Without a factory the step is skipped and Scripts::medalsManager stays as it was.
    if (GameServices::createMedalsManager) {
        Scripts::medalsManager = GameServices::createMedalsManager();
    }
    GameServices::Run(GameServices::setVisuals);
    // Comes last, after the manager and the visual settings, and after Start has queued the
    // bundles for a level.
    tv::SceneManager::LoadScene("Loading");
}

void GameData::pShowMidRoll() {
    GameServices::Run(GameServices::showMidRoll);
}
}  // namespace tabbyvale
