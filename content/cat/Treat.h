#pragma once
// The treat thrown at the cat: a small round biscuit. The root is what flies (the game's
// treat script goes there, see CatComponents.json); the child "Cookie" is the visible model the
// script lifts into an arc.

#include <nlohmann/json.hpp>

#include "cat/MeshPieces.h"

namespace catgen {

MeshPieces CookieModel();
nlohmann::json TreatTemplate();

}  // namespace catgen
