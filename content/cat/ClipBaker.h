#pragma once

#include "cat/CatClips.h"
#include "platform/animation/ClipData.h"

namespace catgen {

struct BakeReport {
    float worstReachMiss = 0.0f;  // paws the legs could not reach, metres
    int keys = 0;
};

// Samples the clip's pose function, solves it and keeps only the keys that matter.
tv::ClipData BakeClip(const ClipDesc& desc, BakeReport* report = nullptr);

}  // namespace catgen
