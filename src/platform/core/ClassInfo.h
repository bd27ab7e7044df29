#pragma once
// One table per class: its name, base, factory, the fields scene files may set and the methods
// callable by name. Filled by TV_DEFINE_CLASS (see Reflection.h).

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MessageArg.h"

namespace tv {

class Object;
class FieldContext;
class CopyContext;

struct FieldInfo {
    std::string name;
    // Sets the field from its scene-file value; throws FieldError on a value of the wrong type.
    std::function<void(Object&, const nlohmann::json&, FieldContext&)> read;
    // Copies the field of a template into its copy, mapping references into the copy.
    std::function<void(Object& target, const Object& source, const CopyContext&)> copy;
};

struct MethodInfo {
    enum class Arg { None, Bool, Int, Float, String, Object };
    std::string name;
    Arg arg = Arg::None;
    // Throws MethodCallError when the argument does not fit.
    std::function<void(Object&, const MessageArg&)> invoke;
};

class ClassInfo {
public:
    using Factory = std::function<std::unique_ptr<Object>()>;

    ClassInfo(std::string name, const ClassInfo* base, Factory factory);

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    bool IsA(const ClassInfo& other) const;
    bool canCreate() const { return static_cast<bool>(factory_); }
    // Null when the class is abstract.
    std::unique_ptr<Object> Create() const;

    // Own and inherited; the most derived wins.
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Own fields only, in registration order.
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }

    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);

private:
    std::string name_;
    const ClassInfo* base_;
    Factory factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

}  // namespace tv
