#pragma once
// An error that must end the program (bad content: a scene or template that cannot be built).
// Unlike other exceptions it is not swallowed by the per-callback guard; the engine reports it
// and exits with status 2.

#include <stdexcept>

namespace tv {

class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tv
