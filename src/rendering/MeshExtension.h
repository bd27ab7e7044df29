#pragma once

#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace tv {
class Mesh;
class Transform;
}  // namespace tv

namespace tabbyvale {
// Bakes lighting into per-vertex values (sky visibility over sample directions, hard shadow from
// one directional light), builds the neighbour tables that smooth the result, and finds
// vertices by position. Occluders are the colliders on layer 31 only.
//
// The caller owns the arrays; each must hold at least one entry per vertex (a shorter one is a
// std::length_error, never a write past its end). Nothing is kept between calls.
class MeshExtension {
public:
    static constexpr int OCCLUDER_LAYER = 31;
    // Two normals are the same when at most this far apart.
    static constexpr float SAME_NORMAL_DEGREES = 0.1f;

    // What a world position has already been given within one call.
    class VertexIntensityHolder {
    public:
        VertexIntensityHolder(const tv::Vector3& aNormal, float anIntensity)
            : normal(aNormal), intensity(anIntensity) {}
        tv::Vector3 normal;
        float intensity;
    };

    // Vertex -> the vertices to average it with, in the order the vertices were first met.
    using AdjacencyTable = std::vector<std::pair<int, std::vector<int>>>;

    // The vertex nearest to the world position, in world space; the transform's origin for a
    // mesh without vertices.
    static tv::Vector3 GetNearestVertexTo(const tv::Mesh& aMesh, const tv::Transform& aTransform,
                                          const tv::Vector3& aPosition);
    // Every vertex at the mesh-space position (within 0.00001), in index order.
    static std::vector<int> GetVertexIndex(const tv::Mesh& aMesh, const tv::Vector3& aVertex);
    // Every other vertex at the position of aSource whose normal is the same as its one.
    static std::vector<int> GetSimilarVertices(const tv::Mesh& aMesh, int aSource);

    // aSourceArray[i] = the share of the sample directions (world-space unit vectors) in which
    // vertex i sees the open sky.
    static void GetSkyLightIntensity(const tv::Mesh& aMesh, std::vector<float>& aSourceArray,
                                     const tv::Transform& aTransform,
                                     const std::vector<tv::Vector3>& aSamples);
    // aSourceArray[i] = 1 where the light (travelling along aLightDirection) reaches vertex i,
    // else 0.
    static void GetShadowIntensity(const tv::Mesh& aMesh, std::vector<float>& aSourceArray,
                                   const tv::Transform& aTransform,
                                   const tv::Vector3& aLightDirection);

    // For each vertex used by a triangle: itself and every vertex sharing a triangle with it or
    // with a vertex at the same position and normal (UV seams join, hard edges stay apart).
    static AdjacencyTable BuildAdjacentVerticesTable(const tv::Mesh& aMesh);
    // Moves each listed colour towards the average of its list by anAmount (0: none, 1: all
    // the way), in table order and in place.
    static void BlurVertexColors(const tv::Mesh& aMesh, std::vector<tv::Color>& aSourceColors,
                                 const AdjacencyTable& aLookUpTable, float anAmount);

    static bool SameNormal(const tv::Vector3& a, const tv::Vector3& b);
};
}  // namespace tabbyvale
