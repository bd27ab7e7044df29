#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tabbyvale {
// A configuration key that is not there. Parts that tolerate absence test for the key first.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(std::string_view aKey)
        : std::out_of_range("The given key '" + std::string(aKey) +
                            "' was not present in the dictionary."),
          key(aKey) {}

    const std::string key;
};
}  // namespace tabbyvale
