#pragma once

#include <string>
#include "framework/GameState.h"

namespace tabbyvale {
// Picks the column of the localisation table from the branding.
class Languages {
public:
    static void Init();

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        std::string currentLanguage;
    };
    static inline GameState::Part<State> pState;

public:
    // The language Init chose, "" before it ran.
    static inline constinit std::string& currentLanguage = pState.value.currentLanguage;

private:
    static void pApplyLanguage(const std::string& aLanguage);
};
}  // namespace tabbyvale
