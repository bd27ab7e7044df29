#pragma once

#include <string>
#include <vector>

#include "platform/animation/BonePose.h"
#include "platform/animation/Keyframes.h"

namespace tv {

// The keys of one bone, addressed by its path below the object that plays the clip
// ("CatRoot/CatPelvis"). An empty key list leaves that part of the bone alone.
struct BoneTrack {
    std::string path;
    std::vector<Keyframe<glm::vec3>> position;
    std::vector<Keyframe<glm::quat>> rotation;
    std::vector<Keyframe<glm::vec3>> scale;

    unsigned Channels() const {
        return (position.empty() ? 0u : kChannelPosition) |
               (rotation.empty() ? 0u : kChannelRotation) | (scale.empty() ? 0u : kChannelScale);
    }

    // Only the channels this track has are meaningful in the result; the others keep `base`.
    BonePose Sample(float t, const BonePose& base = {}) const {
        BonePose pose = base;
        if (!position.empty()) pose.position = SampleKeys(position, t);
        if (!rotation.empty()) pose.rotation = SampleKeys(rotation, t);
        if (!scale.empty()) pose.scale = SampleKeys(scale, t);
        return pose;
    }
};

}  // namespace tv
