/*
 * Maps class names to ClassInfo tables it does not own, so a registered table must outlive its
 * lookups.
 */
#include "platform/core/ClassRegistry.h"

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace tv {

namespace {
// Built on first use, so registration during static initialization works too. std::less<> lets
// Find search by string_view without building a string.
std::map<std::string, const ClassInfo*, std::less<>>& Table() {
    static std::map<std::string, const ClassInfo*, std::less<>> table;
    return table;
}
}  // namespace

void ClassRegistry::Register(const ClassInfo& info) {
    auto [it, inserted] = Table().emplace(info.name(), &info);
    // Registering the same table again is silent; only a different one under a taken name is
    // logged.
    if (!inserted && it->second != &info) {
        Log::Error("Two classes are registered as \"{}\"; keeping the first", info.name());
    }
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    const auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

std::unique_ptr<Object> ClassRegistry::Create(std::string_view name) {
    const ClassInfo* info = Find(name);
    return info ? info->Create() : nullptr;
}

// The map's order makes the result sorted by name.
std::vector<const ClassInfo*> ClassRegistry::All() {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : Table()) out.push_back(info);
    return out;
}

}  // namespace tv
