#pragma once
// A test's fresh game: no scene object left, and every holder of the game's state (Scripts,
// Data, GameData, the services, the signals' receivers, ...) as a new run of the program has it.

#include "framework/GameState.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

inline void FreshGame() {
    // The scene first: a component that goes may still write to the state.
    tv::World::Get().Clear();
    tabbyvale::GameState::Reset();
    tv::Time::SetTimeScale(1.0f);
}
