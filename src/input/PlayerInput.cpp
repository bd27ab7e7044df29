/*
 * Fans polling and resets out to a player's getters and answers action queries from the first one
 * that reports a value. Getters must not be null, as the loops call them unchecked.
 */
#include "input/PlayerInput.h"

#include <cmath>
#include <utility>

namespace tabbyvale {
void PlayerInput::AddInputGetter(std::shared_ptr<InputGetter> anInputGetter) {
    pInputGetters.push_back(std::move(anInputGetter));
}

void PlayerInput::UpdateInput() {
    for (const auto& tGetter : pInputGetters) {
        tGetter->UpdateInput();
    }
}

void PlayerInput::Reset() {
    for (const auto& tGetter : pInputGetters) {
        tGetter->Reset();
    }
}

float PlayerInput::operator[](const std::string& anAction) const {
    for (const auto& tGetter : pInputGetters) {
        const float tValue = tGetter->GetAction(anAction);
        // The magnitude is compared, so -0.5 counts as input while 0.005 is passed over for the
        // next getter.
        if (std::fabs(tValue) > DEAD_ZONE) {
            return tValue;
        }
    }
    return 0.0f;
}
}  // namespace tabbyvale
