#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tabbyvale {
// Every error of reading or writing the configuration text format.
class TextFormatError : public std::runtime_error {
public:
    explicit TextFormatError(const std::string& aMessage, std::size_t aLine = 0)
        : std::runtime_error(aMessage), pLine(aLine) {}

    // The line of the text where reading stopped, from 1; 0 when the error belongs to no line
    // (the writer's errors, a text refused for its length).
    std::size_t line() const { return pLine; }

private:
    std::size_t pLine;
};
}  // namespace tabbyvale
