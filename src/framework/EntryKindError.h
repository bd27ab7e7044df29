#pragma once

#include <stdexcept>
#include <string>

namespace tabbyvale {
// A configuration value read through the accessor of another kind, or a broken entry copied.
class EntryKindError : public std::logic_error {
public:
    explicit EntryKindError(const std::string& aMessage) : std::logic_error(aMessage) {}
};
}  // namespace tabbyvale
