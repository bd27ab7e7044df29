#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "cat/PngFile.h"

namespace catgen {

// The six coats, numbered 1 to 6 as the cats' "Skin" setting picks them.
struct Coat {
    const char* name;
    glm::vec3 fur;  // 0-255, the cat's fur colour
    float stripes;  // stripe darkening (< 0 lightens)
    float spots;    // spot darkening instead of stripes
    glm::vec3 eyes, nose, innerEar;
};
const Coat& CoatOf(int skin);

Image PaintSkin(int skin);
// A t-shirt for number 1 to 8: opaque on the body part of the skin layout, clear elsewhere.
Image PaintTshirt(int number);

}  // namespace catgen
