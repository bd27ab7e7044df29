/*
 * Shot orientations; shot lists may also give them as numbers.
 */
#pragma once

namespace tabbyvale {
enum class Orientation { Landscape = 0, Portrait = 1 };
}  // namespace tabbyvale
