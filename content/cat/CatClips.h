#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cat/CatPose.h"
#include "platform/animation/WrapMode.h"

namespace catgen {

struct ClipDesc {
    std::string name;
    float length = 1.0f;
    tv::WrapMode wrapMode = tv::WrapMode::Once;
    std::function<CatPose(float t)> pose;
};

// Every clip the cat plays, by its game name.
const std::vector<ClipDesc>& CatClipDescs();

// The base poses the clips are built from (exposed for the pose sheet and the tests).
CatPose SitPose();
CatPose FrontLowPose();
CatPose LiePose();
CatPose RearPose();

}  // namespace catgen
