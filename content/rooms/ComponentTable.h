#pragma once
// The game components of the room objects live in an edited table (RoomComponents.json) rather
// than in this generator: a class that does not exist yet would stop the scene from loading, so
// each row waits with "ready": false until its class is written, and then one edit switches it on.
//
//   {"rows": [{"template": "Rooms_Prefab", "object": "KitchenParent/FoodBowl",
//              "ready": false, "component": {"class": "FoodBowlScript", ...fields}}, ...]}

#include "Node.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace roomgen {

// Adds the ready rows to the templates (by template root name). Throws std::runtime_error naming
// the row when its template or object does not exist, so a renamed object cannot drop a row.
void ApplyComponentTable(const nlohmann::json& table, std::map<std::string, Node*>& templates);

}  // namespace roomgen
