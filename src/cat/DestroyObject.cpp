/*
 * Registers the marker class with reflection and exposes no fields.
 */
#include "cat/DestroyObject.h"

#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(DestroyObject) {}
}  // namespace tabbyvale
