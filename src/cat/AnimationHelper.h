#pragma once

#include <string>
#include <utility>

namespace tabbyvale {
// One entry of an AnimationScript queue: a clip and how long it stays.
class AnimationHelper {
public:
    AnimationHelper() = default;
    AnimationHelper(std::string aName, float aPlaytime)
        : name(std::move(aName)), playtime(aPlaytime) {}

    std::string name;
    float playtime = 0.0f;
};
}  // namespace tabbyvale
