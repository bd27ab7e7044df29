#pragma once

#include <string>

namespace tv {

// A scene of the scene list.
struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

}  // namespace tv
