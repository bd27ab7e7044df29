/*
 * Rebuilds vectors, colours and rotations from float spans, checking the length before any element
 * is read.
 */
#include "extensions/ArrayExtensions.h"

#include <stdexcept>
#include <string>

namespace tabbyvale {
namespace {

// Indexing a span is unchecked, so this has to run before the reads. Only too few values fail:
// ToVector3 given five floats uses three and ignores the rest.
void RequireLength(std::span<const float> a, std::size_t needed, const char* what) {
    if (a.size() < needed) {
        throw std::out_of_range(std::string(what) + ": array of " + std::to_string(a.size()) +
                                " values, " + std::to_string(needed) + " needed");
    }
}

}  // namespace

tv::Vector3 ArrayExtensions::ToVector3(std::span<const float> a) {
    RequireLength(a, 3, "ToVector3");
    return {a[0], a[1], a[2]};
}

tv::Color ArrayExtensions::ToColor(std::span<const float> a) {
    RequireLength(a, 4, "ToColor");
    return {a[0], a[1], a[2], a[3]};
}

tv::Quaternion ArrayExtensions::ToQuaternion(std::span<const float> a) {
    RequireLength(a, 4, "ToQuaternion");
    // GLM's constructor takes w first.
    return tv::Quaternion(a[3], a[0], a[1], a[2]);
}
}  // namespace tabbyvale
