#pragma once

#include "platform/core/ClassMacros.h"
#include "rendering/RadialBlurBase.h"

namespace tabbyvale {
// The radial blur under the name the scenes give it.
class RadialBlur : public RadialBlurBase {
    TV_CLASS(RadialBlur, RadialBlurBase)
};
}  // namespace tabbyvale
