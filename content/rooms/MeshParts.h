#pragma once
// Furniture is a list of engine primitives placed, turned, scaled and tinted; the mesh loader
// merges them into one mesh (its "parts" form), so the vertex colours carry every colour.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace roomgen {

using Vec3 = glm::vec3;
using Rgba = glm::vec4;

// Colours from 0-255 values, which is how they are picked.
Rgba Rgb(int r, int g, int b);

struct Part {
    std::string primitive;  // cube, sphere, cylinder, capsule, cone, torus
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};  // Euler degrees
    Vec3 scale{1.0f};
    Rgba color{1.0f};
};

using Parts = std::vector<Part>;

// Sizes are whole extents, positions are centres, as furniture is measured.
Part Box(Vec3 center, Vec3 size, Rgba color, Vec3 rotation = Vec3(0.0f));
// A box standing on `base` (its bottom centre).
Part BoxOn(Vec3 base, Vec3 size, Rgba color, Vec3 rotation = Vec3(0.0f));
Part Ball(Vec3 center, Vec3 size, Rgba color, Vec3 rotation = Vec3(0.0f));
// Upright cylinder standing on `base`.
Part Disc(Vec3 base, float diameter, float height, Rgba color);
// Cylinder of the given diameter and length, centred, turned by `rotation` from upright.
Part Rod(Vec3 center, float diameter, float length, Rgba color, Vec3 rotation);
Part Cone(Vec3 center, Vec3 size, Rgba color, Vec3 rotation = Vec3(0.0f));
// Ring lying flat: outer diameter and tube thickness.
Part Ring(Vec3 center, float outerDiameter, float tube, Rgba color, Vec3 rotation = Vec3(0.0f));

// Every part moved by `offset` (to build a piece of furniture from a smaller one).
Parts Moved(Parts parts, Vec3 offset);
void Append(Parts& to, const Parts& more);

nlohmann::json MeshJson(const std::string& name, const Parts& parts);

}  // namespace roomgen
