/*
 * Answers type, field and method queries by following base_ pointers from a class up to its root,
 * so a derived entry hides a base entry of the same name.
 */
#include "platform/core/ClassInfo.h"

#include "platform/core/Object.h"

namespace tv {

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, Factory factory)
    : name_(std::move(name)), base_(base), factory_(std::move(factory)) {}

// Compares table addresses, not names; a class counts as its own kind.
bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        if (c == &other) return true;
    }
    return false;
}

std::unique_ptr<Object> ClassInfo::Create() const {
    if (!factory_) return nullptr;
    return factory_();
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        for (const auto& f : c->fields_) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        for (const auto& m : c->methods_) {
            if (m.name == name) return &m;
        }
    }
    return nullptr;
}

// Adding may move the vector's storage, so pointers from an earlier FindField on this class must
// not be kept across it.
void ClassInfo::AddField(FieldInfo field) {
    fields_.push_back(std::move(field));
}
void ClassInfo::AddMethod(MethodInfo method) {
    methods_.push_back(std::move(method));
}

}  // namespace tv
