#pragma once

#include <stdexcept>
#include <string>

namespace tv {

// A replay file that cannot be used: the message names the file, the line and what was expected.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tv
