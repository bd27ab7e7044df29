#pragma once
// The one optional argument of a method called by name (Invoke, SendMessage, UI bindings).

#include <string>
#include <variant>

namespace tv {

class Object;

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

}  // namespace tv
