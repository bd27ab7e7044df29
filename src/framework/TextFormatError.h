#pragma once

#include <stdexcept>
#include <string>

// Every error of reading or writing the configuration text format.
class TextFormatError : public std::runtime_error {
public:
    explicit TextFormatError(const std::string& aMessage) : std::runtime_error(aMessage) {}
};
