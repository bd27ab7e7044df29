#pragma once

#include <string_view>

#include "Rng.h"
#include "Signal.h"

struct StereoSignal {
    Signal left;
    Signal right;
};

// Composes and renders one of the game's music tracks. Both are whole bars long and rendered
// round a circle (notes that ring past the end sound again at the start), so they loop
// without a seam. Throws for an unknown track name.
StereoSignal MakeMusic(std::string_view aName, Rng& aRng);
