#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// Triangle geometry in the game's left-handed space. A triangle's front face is the side its
// cross(b - a, c - a) points to. Everything physics reads is inline so that colliders can use
// meshes without linking the renderer.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    // Skinned meshes: four bone indices (as floats) and their weights per vertex, or empty.
    std::vector<Vector4> boneIndices;
    std::vector<Vector4> boneWeights;
    Bounds bounds;

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return triangles.size() / 3; }

    // Call after editing the arrays so that the GPU copy is refreshed.
    void MarkModified() { ++version_; }
    uint64_t Version() const { return version_; }

    void RecalculateBounds();
    // The box around the vertices as they are now, whatever `bounds` says (code-built meshes
    // may never set it); kept until the mesh is marked modified or its vertex array changes.
    const Bounds& VertexBounds() const;
    // Smooth normals from the triangles, area weighted; vertices shared by triangles blend.
    void RecalculateNormals();
    // Empty optional arrays are filled with defaults so that every attribute has one entry per
    // vertex.
    void FillMissingAttributes();
    // Appends `other` transformed by `matrix` (normals by its inverse transpose), optionally
    // tinted.
    void Append(const Mesh& other, const Matrix4& matrix, const Color& tint);

    // The renderer's cache of the uploaded buffers (opaque here).
    std::shared_ptr<void>& GpuCache() const { return gpu_; }

private:
    uint64_t version_ = 1;
    mutable Bounds vertexBounds_;
    mutable uint64_t vertexBoundsVersion_ = 0;
    mutable const Vector3* vertexBoundsData_ = nullptr;
    mutable size_t vertexBoundsCount_ = 0;
    mutable std::shared_ptr<void> gpu_;
};

}  // namespace tv
