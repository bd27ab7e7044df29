#include "framework/GameState.h"

#include <cstddef>
#include <utility>

namespace tabbyvale {
void GameState::Reset() {
    // By index: a value that goes may make a part of its own for the first time.
    std::vector<std::function<void()>>& tParts = pParts();
    for (std::size_t i = 0; i < tParts.size(); ++i) tParts[i]();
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
