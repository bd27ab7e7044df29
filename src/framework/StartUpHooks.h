#pragma once

#include <memory>

class MedalsBaseManager;

// The services that start-up runs but that live in libraries built on this one (the medals,
// the visual settings, the web-page bridge, the adverts, the screenshot tool, the content
// bundles). Each service puts its entry point into its slot from its own source file, e.g.
//
//     namespace {
//     const bool registered = (StartUpHooks::initializeHTMLHelper = &HTMLHelper::Initialize, true);
//     }
//
// An empty slot is skipped. Plain function pointers, so the slots are set before any static
// constructor runs and no registration order matters.
class StartUpHooks {
public:
    using Step = void (*)();

    // The start step of GameData: the game's medals manager, then the visual settings.
    static inline std::shared_ptr<MedalsBaseManager> (*createMedalsManager)() = nullptr;
    static inline Step setVisuals = nullptr;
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
    static inline Step unloadContentBundles = nullptr;

    static void Run(Step aStep) {
        if (aStep) aStep();
    }
};
