#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "cat/PngFile.h"

namespace catgen {

// The six coats, numbered 1 to 6 as the cats' "Skin" setting picks them (colours 0-255).
struct Coat {
    const char* name;
    glm::vec3 fur;     // the cat's fur colour
    glm::vec3 stripe;  // its stripes or spots
    float stripes;     // how strongly the tabby stripes show
    float spots;       // spots instead of stripes
    glm::vec3 light;   // belly, chest and muzzle
    float bib;         // a white chest and socks
    glm::vec3 eyes, nose, innerEar;
};
const Coat& CoatOf(int skin);

Image PaintSkin(int skin);
// The fur colour (0-1) where a portrait's (a, b) lies on the head: a round the head (0 at the
// face), b from the chin (0) to the crown (1).
glm::vec4 HeadFurColor(int skin, float a, float b);
// A t-shirt for number 1 to 8: opaque over chest, belly, back and the tops of the front legs,
// clear elsewhere.
Image PaintTshirt(int number);

}  // namespace catgen
