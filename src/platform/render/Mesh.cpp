/*
 * Derives bounds, normals and default attributes from the vertex and triangle arrays, and joins
 * meshes. Append first has FillMissingAttributes bring the per-vertex arrays of both meshes to
 * their vertex counts, so that pushing one value onto each array keeps them aligned.
 */
#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace tv {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

const Bounds& Mesh::VertexBounds() const {
    // The kept box is reused while version, array address and count all match, so moving a vertex
    // in place shows up here only once the version has changed.
    if (vertexBoundsVersion_ == version_ && vertexBoundsData_ == vertices.data() &&
        vertexBoundsCount_ == vertices.size())
        return vertexBounds_;
    vertexBounds_ = Bounds();
    if (!vertices.empty()) {
        Vector3 lo = vertices.front(), hi = vertices.front();
        for (const Vector3& v : vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        vertexBounds_.SetMinMax(lo, hi);
    }
    vertexBoundsVersion_ = version_;
    vertexBoundsData_ = vertices.data();
    vertexBoundsCount_ = vertices.size();
    return vertexBounds_;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalised so that larger triangles weigh more: the length is twice the area, so
        // a right angle with legs 2 and 3 adds a vector of length 6.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        const float length = glm::length(n);
        // Vertices in no triangle, or whose sums cancel out, have length zero; they point up
        // instead of dividing by zero.
        n = length > 0.0f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
    }
    MarkModified();
}

void Mesh::FillMissingAttributes() {
    const size_t n = vertices.size();
    if (normals.size() != n) RecalculateNormals();
    if (uv.size() != n) uv.assign(n, Vector2(0.0f));
    if (uv2.size() != n) uv2 = uv;
    if (colors.size() != n) colors.assign(n, Color{1.0f, 1.0f, 1.0f, 1.0f});
    MarkModified();
}

void Mesh::Append(const Mesh& other, const Matrix4& matrix, const Color& tint) {
    FillMissingAttributes();
    // Filling needs a copy because the argument is const, and it may also be this very mesh, whose
    // arrays grow below.
    Mesh source = other;
    source.FillMissingAttributes();
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // A mirroring transform turns the triangles inside out; swap two corners to keep fronts
    // outside.
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
    for (size_t i = 0; i < source.vertices.size(); ++i) {
        vertices.push_back(Vector3(matrix * Vector4(source.vertices[i], 1.0f)));
        const Vector3 n = normalMatrix * source.normals[i];
        const float length = glm::length(n);
        normals.push_back(length > 0.0f ? n / length : n);
        uv.push_back(source.uv[i]);
        uv2.push_back(source.uv2[i]);
        const Color& c = source.colors[i];
        colors.push_back(Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    for (size_t i = 0; i + 2 < source.triangles.size(); i += 3) {
        // With base 4, corners 0, 1, 2 become 4, 5, 6, or 4, 6, 5 when mirrored.
        triangles.push_back(base + source.triangles[i]);
        triangles.push_back(base + source.triangles[mirrored ? i + 2 : i + 1]);
        triangles.push_back(base + source.triangles[mirrored ? i + 1 : i + 2]);
    }
    RecalculateBounds();
    MarkModified();
}

}  // namespace tv
