#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tv {

class Mesh;

// The quads a widget draws, in its object's local space (interface pixels, y up).
struct UIGeometry {
    std::vector<Vector2> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;

    bool empty() const { return positions.empty(); }
    size_t quadCount() const { return positions.size() / 4; }
    void Clear();
    // Corners min-max in position and texture space; one colour for the whole quad.
    void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                 const Color& color);
    // Replaces the mesh's content with these quads.
    void ToMesh(Mesh& mesh) const;
};

}  // namespace tv
