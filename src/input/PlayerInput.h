#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/InputGetter.h"

namespace tabbyvale {
// The input devices of one player, asked in the order they were added.
class PlayerInput {
public:
    void AddInputGetter(std::shared_ptr<InputGetter> anInputGetter);
    void UpdateInput();
    void Reset();

    // The first value outside the dead zone, so an earlier device wins over a later one
    // whenever it reports anything; 0 when none does.
    float operator[](const std::string& anAction) const;

    // Advisory only: neither polling nor the lookup looks at it.
    void Lock() { pLocked = true; }
    void Unlock() { pLocked = false; }
    bool IsLocked() const { return pLocked; }

    static constexpr float DEAD_ZONE = 0.01f;

private:
    std::vector<std::shared_ptr<InputGetter>> pInputGetters;
    bool pLocked = false;
};
}  // namespace tabbyvale
