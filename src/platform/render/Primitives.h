#pragma once

#include "platform/render/Mesh.h"

#include <memory>
#include <optional>
#include <string_view>

namespace tv {

// Sizes follow the usual engine conventions: cube 1 on a side, sphere 1 across, capsule and
// cylinder 2 tall and 1 across (along y), cone 1 tall and 1 across, plane 10 x 10 facing +y,
// quad 1 x 1 facing -z (towards a camera looking along +z), torus 1 across with a 0.3 tube.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone, Torus };

class Primitives {
public:
    // A new mesh the caller may edit.
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // One shared, read-only instance per type.
    static std::shared_ptr<const Mesh> Shared(PrimitiveType type);
    // "cube", "Sphere", ... (case-insensitive).
    static std::optional<PrimitiveType> FromName(std::string_view name);
    static std::string_view Name(PrimitiveType type);
};

}  // namespace tv
