#include "framework/GameState.h"

#include <utility>

namespace tabbyvale {
void GameState::Reset() {
    for (const std::function<void()>& tReset : pParts()) tReset();
}

void GameState::pAdopt(std::function<void()> aReset) {
    pParts().push_back(std::move(aReset));
}

std::vector<std::function<void()>>& GameState::pParts() {
    // Function-local: the first part may be made before this file's own statics.
    static std::vector<std::function<void()>> tParts;
    return tParts;
}
}  // namespace tabbyvale
