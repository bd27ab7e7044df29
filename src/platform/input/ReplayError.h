#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/FatalError.h"

namespace tv {

// A replay file that cannot be used: the message names the file, the line and what was expected.
class ReplayError : public FatalError {
public:
    using FatalError::FatalError;
};

}  // namespace tv
