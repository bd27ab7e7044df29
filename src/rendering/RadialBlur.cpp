/*
 * Registers the class for reflection without adding fields to the base's.
 */
#include "rendering/RadialBlur.h"

#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(RadialBlur) {}
}  // namespace tabbyvale
