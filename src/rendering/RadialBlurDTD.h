#pragma once

#include "platform/core/ClassMacros.h"
#include "rendering/RadialBlurBase.h"

namespace tabbyvale {
// The radial blur under the name the scenes give it.
class RadialBlurDTD : public RadialBlurBase {
    TV_CLASS(RadialBlurDTD, RadialBlurBase)
};
}  // namespace tabbyvale
