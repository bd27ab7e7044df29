#pragma once

#include "framework/GameData.h"
#include "framework/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tv {
class TextAsset;
}

namespace tabbyvale {
// The component of the first scene: reads the configuration, creates the sound manager, waits
// until the game's four scenes can be loaded and then starts the framework services once.
// Only the first start-up object lives; the first scene may be loaded again.
class StartUpCode : public tv::Behaviour {
    TV_CLASS(StartUpCode, tv::Behaviour)

public:
    // The scenes that must be loadable before the services start: build indices 0 to 3.
    static constexpr int REQUIRED_SCENES = 4;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool aPaused) override;
    void OnApplicationQuit() override;

    // The initialisation sequence; runs at most once.
    void Initialize();
    // Phone or tablet, and the client the build serves.
    void SetupNewStuff();

    // Set in the scene.
    tv::TextAsset* globalsText = nullptr;
    tv::TextAsset* sharedText = nullptr;
    bool isMobile = false;
    GameData::Clients client = GameData::Clients::None;
    bool allowPemkoGamesSite = false;

private:
    // --client replaces the client set in the scene.
    void pApplyCommandLine();
    static bool pAllScenesLoadable();

    // What the static fields below refer to: this class's part of the game state.
    struct State {
        bool pRanOnce = false;
    };
    static inline GameState::Part<State> pState;

    static inline constinit bool& pRanOnce = pState.value.pRanOnce;
    bool pInitialized = false;
    // This object is the second start-up object and is on its way out.
    bool pDuplicate = false;
    // The configuration could not be read: nothing more may run on missing settings.
    bool pDataFailed = false;
};
}  // namespace tabbyvale
