/*
 * Attaches components from a JSON table to objects inside the room templates. Rows are handled in
 * order, and the first bad one throws, leaving the components of earlier rows in place.
 */
#include "ComponentTable.h"

#include <stdexcept>

namespace roomgen {

void ApplyComponentTable(const nlohmann::json& table, std::map<std::string, Node*>& templates) {
    if (!table.is_object() || !table.contains("rows") || !table["rows"].is_array())
        throw std::runtime_error("the component table needs a \"rows\" list");
    size_t index = 0;
    for (const nlohmann::json& row : table["rows"]) {
        const std::string where = "row " + std::to_string(index++);
        // is_object comes first because value() throws on anything else. A missing key yields
        // null, which fails is_string.
        if (!row.is_object() || !row.value("template", nlohmann::json()).is_string() ||
            !row.value("object", nlohmann::json()).is_string() || !row.contains("component") ||
            !row["component"].is_object() ||
            !row["component"].value("class", nlohmann::json()).is_string())
            throw std::runtime_error(
                where + ": needs \"template\", \"object\" and a \"component\" with a \"class\"");
        const std::string templateName = row["template"].get<std::string>();
        const std::string objectPath = row["object"].get<std::string>();
        const auto found = templates.find(templateName);
        if (found == templates.end())
            throw std::runtime_error(where + ": no template \"" + templateName + "\"");
        // Looked up before "ready" is tested, so a waiting row with a wrong path is reported too.
        Node* target = found->second->Find(objectPath);
        if (!target)
            throw std::runtime_error(where + ": no object \"" + objectPath + "\" in \"" +
                                     templateName + "\"");
        // A row without "ready" counts as waiting.
        if (row.value("ready", false)) target->Component(row["component"]);
    }
}

}  // namespace roomgen
