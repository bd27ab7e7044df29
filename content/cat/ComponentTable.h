#pragma once
// Game components the generated templates carry are listed in an edited table
// (CatComponents.json) rather than written here: a class that does not exist yet would stop the
// template from loading, so each row waits with "ready": false until its class is written.
//
//   {"rows": [{"template": "Treat/Cookie_Prefab", "object": ".", "ready": false,
//              "component": {"class": "CookieScript", "cookieChild": "./Cookie"}}]}

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace catgen {

// Adds the ready rows to the templates (keyed by the same paths as "template"). Throws
// std::runtime_error naming the row when its template or object does not exist, so a renamed
// object cannot silently drop a component.
void ApplyComponentTable(const nlohmann::json& table,
                         std::map<std::string, nlohmann::json*>& templates);

}  // namespace catgen
