#pragma once

#include <cstddef>
#include <string_view>

#include "platform/animation/BonePose.h"

namespace tv {

// Where a player finds the bones its clips address, and where it writes their blended pose.
class PoseTarget {
public:
    virtual ~PoseTarget() = default;
    // Looks up the bone at `path`, reports its current local pose; false when there is none.
    // The player numbers bones in the order it binds them, from 0.
    virtual bool BindBone(std::string_view path, BonePose& current) = 0;
    // Sets the given channels (BoneChannel bits) of bone `index`.
    virtual void WriteBone(std::size_t index, unsigned channels, const BonePose& pose) = 0;
};

}  // namespace tv
