/*
 * Supplies the list shuffle's random index from the engine's shared generator.
 */
#include "extensions/ListExtensions.h"

#include "platform/core/Random.h"

namespace tabbyvale {
int ListExtensions::NextBelow(int n) {
    return tv::Random::Range(0, n);
}
}  // namespace tabbyvale
