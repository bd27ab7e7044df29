#pragma once

#include <memory>

#include "framework/BundleLoader.h"
#include "framework/Options.h"

namespace tabbyvale {
class MedalsBaseManager;
}  // namespace tabbyvale

namespace tv {
class GameObject;
}  // namespace tv

namespace tabbyvale {
// The services the start-up runs but that live in libraries built on this one: the sound
// manager, the medals, the web-page bridge, the adverts, the screenshot tool. The game's
// composition root (game/RegisterGame.cpp) fills the table once, before the engine starts, in
// the order written there; an empty entry is skipped, so a test of this library alone runs
// without them. The entries this library serves itself start filled.
class GameServices {
public:
    using Step = void (*)();

    // Start-up: the sound manager on the object that carries the listener; null when there is none.
    static inline void (*createAudioManager)(tv::GameObject* anObject) = nullptr;
    // The start step of GameData: the game's medals manager, then the visual settings.
    static inline std::shared_ptr<MedalsBaseManager> (*createMedalsManager)() = nullptr;
    static inline Step setVisuals = &Options::SetVisuals;
    // The pause handler of GameData on resume.
    static inline Step showMidRoll = nullptr;
    // StartUpCode::Initialize, in this order.
    static inline Step initializeHTMLHelper = nullptr;
    static inline Step initializeAdvertisements = nullptr;
    // Only for the maker's own channel on phones.
    static inline Step initializeAdNetworkClient = nullptr;
    static inline Step initializeScreenCapture = nullptr;
    // When the application quits: unload every finished content bundle download, keeping the
    // objects already taken from it.
    static inline Step unloadContentBundles = &BundleLoader::UnloadAll;

    static void Run(Step aStep) {
        if (aStep) aStep();
    }
};
}  // namespace tabbyvale
