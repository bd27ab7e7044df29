#pragma once
// Every registered class by name, so scene files and AddComponent(className) can create them.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/ClassInfo.h"

namespace tv {

class ClassRegistry {
public:
    static void Register(const ClassInfo& info);
    static const ClassInfo* Find(std::string_view name);
    // Null for an unknown or abstract class.
    static std::unique_ptr<Object> Create(std::string_view name);
    static std::vector<const ClassInfo*> All();
};

}  // namespace tv
