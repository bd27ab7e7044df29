#pragma once

#include <string_view>

#include "Rng.h"
#include "Signal.h"

// Synthesises the sound effect of the given name (its full path-like name, for example
// "Characters/CatPurr"), normalised to its level. Throws for a name without a recipe.
Signal MakeEffect(std::string_view aName, Rng& aRng);
