/*
 * Defines RadialBlurDTD's class entry, with no reflected members of its own.
 */
#include "rendering/RadialBlurDTD.h"

#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(RadialBlurDTD) {}
}  // namespace tabbyvale
