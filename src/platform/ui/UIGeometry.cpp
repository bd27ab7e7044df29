/*
 * Collects quads as four vertices each and turns them into an indexed mesh.
 */
#include "platform/ui/UIGeometry.h"

#include "platform/render/Mesh.h"

namespace tv {

void UIGeometry::Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
}

// Corners run bottom left, top left, top right, bottom right, in the same order for positions and
// texture coordinates; ToMesh relies on it.
void UIGeometry::AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin,
                         const Vector2& uvMax, const Color& color) {
    positions.insert(positions.end(),
                     {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}});
    uvs.insert(uvs.end(),
               {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}});
    colors.insert(colors.end(), 4, color);
}

void UIGeometry::ToMesh(Mesh& mesh) const {
    const size_t n = positions.size();
    mesh.vertices.resize(n);
    mesh.uv = uvs;
    mesh.colors = colors;
    mesh.normals.assign(n, Vector3(0.0f, 0.0f, -1.0f));
    mesh.uv2.clear();
    for (size_t i = 0; i < n; ++i) mesh.vertices[i] = Vector3(positions[i], 0.0f);
    mesh.triangles.clear();
    mesh.triangles.reserve(n / 4 * 6);
    // Two triangles share each quad's diagonal: the second quad, from vertex 4, gives 4, 5, 6 and
    // 4, 6, 7.
    for (uint32_t q = 0; q + 3 < n; q += 4) {
        mesh.triangles.insert(mesh.triangles.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    }
    mesh.RecalculateBounds();
    mesh.MarkModified();
}

}  // namespace tv
