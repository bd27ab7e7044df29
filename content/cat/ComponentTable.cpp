/*
 * Appends the components of an edited table to template objects found by name, stopping with an
 * exception at the first ready row that does not fit. Rows handled before that stay applied.
 */
#include "cat/ComponentTable.h"

#include <sstream>
#include <stdexcept>

namespace catgen {

namespace {

// Walks down one child name per path segment and returns null when a step has no match. Among
// siblings of the same name the last one wins.
nlohmann::json* FindObject(nlohmann::json& root, const std::string& path) {
    if (path == ".") return &root;
    nlohmann::json* at = &root;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        nlohmann::json* next = nullptr;
        if (at->contains("children"))
            for (nlohmann::json& child : (*at)["children"])
                if (child.value("name", "") == name) next = &child;
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

}  // namespace

void ApplyComponentTable(const nlohmann::json& table,
                         std::map<std::string, nlohmann::json*>& templates) {
    if (!table.contains("rows") || !table["rows"].is_array())
        throw std::runtime_error("the component table has no \"rows\" list");
    int index = 0;
    for (const nlohmann::json& row : table["rows"]) {
        // Counted from 0 and before the ready check, so skipped rows keep their number.
        const std::string where = "component table row " + std::to_string(index++);
        // Rows without "ready" wait too, and nothing else in a waiting row is checked.
        if (!row.value("ready", false)) continue;
        const std::string name = row.value("template", "");
        const auto found = templates.find(name);
        if (found == templates.end())
            throw std::runtime_error(where + ": no template \"" + name + "\"");
        nlohmann::json* object = FindObject(*found->second, row.value("object", "."));
        if (!object)
            throw std::runtime_error(where + ": " + name + " has no object \"" +
                                     row.value("object", ".") + "\"");
        if (!row.contains("component") || !row["component"].contains("class"))
            throw std::runtime_error(where + ": \"component\" needs a \"class\"");
        (*object)["components"].push_back(row["component"]);
    }
}

}  // namespace catgen
