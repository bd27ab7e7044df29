#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tv {

// A bone's local transform as clips see it.
struct BonePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Which parts of a BonePose a clip animates.
enum BoneChannel : unsigned { kChannelPosition = 1u, kChannelRotation = 2u, kChannelScale = 4u };

}  // namespace tv
