/*
 * Computes per-vertex light values and smooths per-vertex colours with the help of neighbour
 * lists. The sky and shadow bakes share one loop that moves each vertex into world space, reuses
 * results for coinciding vertices and otherwise casts lines against the occluder layer.
 * BuildAdjacentVerticesTable turns the triangle list into the table that BlurVertexColors takes,
 * so the table must be built first and must fit the colour array. The position searches stand
 * apart from both. Array lengths and indices are checked before use, and a bad one throws.
 */
#include "rendering/MeshExtension.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"

namespace tabbyvale {
namespace {

// Exact positions as map keys: seam vertices share bit-identical coordinates.
using PositionKey = std::tuple<float, float, float>;
PositionKey Key(const tv::Vector3& v) {
    return {v.x, v.y, v.z};
}

// The literal is unsigned because layer 31 uses the top bit of a 32-bit mask, which a signed 1
// could not hold as a positive value.
constexpr uint32_t kOccluderMask = 1u << MeshExtension::OCCLUDER_LAYER;

void RequireLength(size_t aLength, size_t aNeeded, const char* aWhat) {
    if (aLength < aNeeded)
        throw std::length_error(std::string(aWhat) + " holds " + std::to_string(aLength) +
                                " entries for " + std::to_string(aNeeded) + " vertices");
}

void RequireNormals(const tv::Mesh& aMesh) {
    RequireLength(aMesh.normals.size(), aMesh.vertexCount(), "The mesh's normal array");
}

bool SamePosition(const tv::Vector3& a, const tv::Vector3& b) {
    const tv::Vector3 d = a - b;
    // The limit is on the squared distance, so it stands for 0.00001 units. An offset of 0.000005
    // gives 2.5e-11 and matches; 0.00002 gives 4e-10 and does not.
    return glm::dot(d, d) < 1e-10f;
}

// Runs aCompute for each vertex unless an earlier vertex of the call had the same world
// position and normal, whose value is reused.
template <class Compute>
void PerVertexWithCache(const tv::Mesh& aMesh, std::vector<float>& aSourceArray,
                        const tv::Transform& aTransform, Compute aCompute) {
    // Both checks come before the loop, so a wrong length throws before any value is written.
    // Entries past the vertex count are left alone.
    RequireNormals(aMesh);
    RequireLength(aSourceArray.size(), aMesh.vertexCount(), "The intensity array");
    std::map<PositionKey, MeshExtension::VertexIntensityHolder> tCache;
    for (size_t i = 0; i < aMesh.vertexCount(); ++i) {
        const tv::Vector3 tPoint = aTransform.TransformPoint(aMesh.vertices[i]);
        const tv::Vector3 tNormal = aTransform.TransformDirection(aMesh.normals[i]);
        const auto tCached = tCache.find(Key(tPoint));
        if (tCached != tCache.end() && MeshExtension::SameNormal(tCached->second.normal, tNormal)) {
            aSourceArray[i] = tCached->second.intensity;
            continue;
        }
        const float tIntensity = aCompute(tPoint, tNormal);
        aSourceArray[i] = tIntensity;
        // The cache holds one normal per position, the latest computed. At a hard edge whose
        // vertices come with normals A, B, A, the third is computed again because B has replaced
        // A; that costs time but does not mix the values of the two faces.
        tCache.insert_or_assign(Key(tPoint),
                                MeshExtension::VertexIntensityHolder(tNormal, tIntensity));
    }
}

}  // namespace

bool MeshExtension::SameNormal(const tv::Vector3& a, const tv::Vector3& b) {
    return tv::Angle(a, b) <= SAME_NORMAL_DEGREES;
}

tv::Vector3 MeshExtension::GetNearestVertexTo(const tv::Mesh& aMesh,
                                              const tv::Transform& aTransform,
                                              const tv::Vector3& aPosition) {
    if (aMesh.vertices.empty()) return aTransform.position();
    // Moving the one query point into mesh space saves transforming every vertex; distances are
    // therefore compared in mesh units, and only the winner is taken back to world space.
    const tv::Vector3 tLocal = aTransform.InverseTransformPoint(aPosition);
    size_t tNearest = 0;
    float tNearestDistance = 0.0f;
    for (size_t i = 0; i < aMesh.vertices.size(); ++i) {
        const tv::Vector3 d = aMesh.vertices[i] - tLocal;
        const float tDistance = glm::dot(d, d);
        // The first vertex seeds the search. The strict comparison then keeps the lowest index
        // when several are equally near.
        if (i == 0 || tDistance < tNearestDistance) {
            tNearest = i;
            tNearestDistance = tDistance;
        }
    }
    return aTransform.TransformPoint(aMesh.vertices[tNearest]);
}

std::vector<int> MeshExtension::GetVertexIndex(const tv::Mesh& aMesh, const tv::Vector3& aVertex) {
    std::vector<int> tResult;
    for (size_t i = 0; i < aMesh.vertices.size(); ++i)
        if (SamePosition(aMesh.vertices[i], aVertex)) tResult.push_back(static_cast<int>(i));
    return tResult;
}

std::vector<int> MeshExtension::GetSimilarVertices(const tv::Mesh& aMesh, int aSource) {
    RequireNormals(aMesh);
    // The negative test must come first, since a negative index cast to size_t would become a huge
    // number.
    if (aSource < 0 || static_cast<size_t>(aSource) >= aMesh.vertexCount())
        throw std::out_of_range("Vertex " + std::to_string(aSource) + " is not in the mesh");
    const auto tSource = static_cast<size_t>(aSource);
    std::vector<int> tResult;
    for (size_t i = 0; i < aMesh.vertexCount(); ++i) {
        // The source is left out of its own result, so a vertex without duplicates gives an empty
        // list.
        if (i == tSource) continue;
        if (SamePosition(aMesh.vertices[i], aMesh.vertices[tSource]) &&
            SameNormal(aMesh.normals[i], aMesh.normals[tSource]))
            tResult.push_back(static_cast<int>(i));
    }
    return tResult;
}

void MeshExtension::GetSkyLightIntensity(const tv::Mesh& aMesh, std::vector<float>& aSourceArray,
                                         const tv::Transform& aTransform,
                                         const std::vector<tv::Vector3>& aSamples) {
    // Each clear direction adds an equal share: with 4 samples the weight is 0.25, and 3 clear
    // ones give 0.75. Directions behind the surface still count in the divisor, so they lower the
    // result. With no samples every vertex gets 0.
    const float tWeight = aSamples.empty() ? 0.0f : 1.0f / static_cast<float>(aSamples.size());
    PerVertexWithCache(aMesh, aSourceArray, aTransform,
                       [&](const tv::Vector3& aPoint, const tv::Vector3& aNormal) {
                           float tIntensity = 0.0f;
                           for (const tv::Vector3& tSample : aSamples) {
                               // Directions at or below the surface plane cannot light it.
                               if (glm::dot(tSample, aNormal) <= 0.0f) continue;
                               // The line starts 100 units out and runs in towards the vertex,
                               // stopping 0.001 short so that it does not end on the vertex's own
                               // surface. Occluders further out than 100 units are not noticed.
                               if (!tv::Physics::Linecast(aPoint + 100.0f * tSample,
                                                          aPoint + 0.001f * tSample, kOccluderMask))
                                   tIntensity += tWeight;
                           }
                           return tIntensity;
                       });
}

void MeshExtension::GetShadowIntensity(const tv::Mesh& aMesh, std::vector<float>& aSourceArray,
                                       const tv::Transform& aTransform,
                                       const tv::Vector3& aLightDirection) {
    PerVertexWithCache(aMesh, aSourceArray, aTransform,
                       [&](const tv::Vector3& aPoint, const tv::Vector3& aNormal) {
                           // The direction points the way the light travels, so a lit face has a
                           // negative dot product: light (0, -1, 0) on normal (0, 1, 0) gives -1
                           // and goes on to the line test. Faces turned away or edge-on are dark
                           // without a cast.
                           if (glm::dot(aLightDirection, aNormal) >= 0.0f) return 0.0f;
                           const bool tBlocked = tv::Physics::Linecast(
                               aPoint - 100.0f * aLightDirection, aPoint - 0.001f * aLightDirection,
                               kOccluderMask);
                           return tBlocked ? 0.0f : 1.0f;
                       });
}

MeshExtension::AdjacencyTable MeshExtension::BuildAdjacentVerticesTable(const tv::Mesh& aMesh) {
    // All normals and triangle indices are checked up front, because the steps below index the
    // vertex and normal arrays with them directly.
    RequireNormals(aMesh);
    const size_t tVertexCount = aMesh.vertexCount();
    for (const uint32_t tIndex : aMesh.triangles)
        if (tIndex >= tVertexCount)
            throw std::out_of_range("Triangle index " + std::to_string(tIndex) +
                                    " is not in the mesh");

    // Each corner: itself and every vertex that shares a triangle with it, first seen first.
    AdjacencyTable tTriangleTable;
    // Maps a vertex to its row in tTriangleTable. The table itself is a vector so that rows stay
    // in first-met order, which BlurVertexColors depends on for its result.
    std::unordered_map<int, size_t> tTriangleEntry;
    // The bound drops an incomplete triple at the end of the index list.
    for (size_t t = 0; t + 2 < aMesh.triangles.size(); t += 3) {
        const int tCorners[3] = {static_cast<int>(aMesh.triangles[t]),
                                 static_cast<int>(aMesh.triangles[t + 1]),
                                 static_cast<int>(aMesh.triangles[t + 2])};
        for (const int tCorner : tCorners) {
            const auto [it, added] = tTriangleEntry.try_emplace(tCorner, tTriangleTable.size());
            if (added) {
                // The corners go in without a duplicate check. A triangle that names one vertex
                // twice leaves a repeat here, which the merge further down removes.
                tTriangleTable.push_back({tCorner, {tCorners[0], tCorners[1], tCorners[2]}});
                continue;
            }
            std::vector<int>& tList = tTriangleTable[it->second].second;
            for (const int tOther : tCorners)
                if (std::find(tList.begin(), tList.end(), tOther) == tList.end())
                    tList.push_back(tOther);
        }
    }

    // Groups by exact coordinates, unlike SamePosition with its small tolerance, so vertices that
    // differ in the last bit are not joined.
    std::map<PositionKey, std::vector<int>> tAtPosition;
    for (size_t i = 0; i < tVertexCount; ++i)
        tAtPosition[Key(aMesh.vertices[i])].push_back(static_cast<int>(i));

    AdjacencyTable tResult;
    tResult.reserve(tTriangleTable.size());
    for (const auto& [tKey, tUnused] : tTriangleTable) {
        const tv::Vector3& tNormal = aMesh.normals[static_cast<size_t>(tKey)];
        std::vector<int> tList;
        // Merges the rows of all vertices that coincide with this one. With triangles 0 1 2 and 3
        // 4 5, where 3 has the position and normal of 1, the lists of both 1 and 3 become 0 1 2 3
        // 4 5, while 0 keeps 0 1 2. Seam twins thus get the same neighbours.
        for (const int tSame : tAtPosition[Key(aMesh.vertices[static_cast<size_t>(tKey)])]) {
            if (!SameNormal(aMesh.normals[static_cast<size_t>(tSame)], tNormal)) continue;
            // Vertices used by no triangle are grouped by position too, but have no row to merge.
            const auto tEntry = tTriangleEntry.find(tSame);
            if (tEntry == tTriangleEntry.end()) continue;
            for (const int tMember : tTriangleTable[tEntry->second].second)
                if (std::find(tList.begin(), tList.end(), tMember) == tList.end())
                    tList.push_back(tMember);
        }
        tResult.push_back({tKey, std::move(tList)});
    }
    return tResult;
}

void MeshExtension::BlurVertexColors(const tv::Mesh& /*aMesh*/,
                                     std::vector<tv::Color>& aSourceColors,
                                     const AdjacencyTable& aLookUpTable, float anAmount) {
    const auto tInRange = [&](int anIndex) {
        return anIndex >= 0 && static_cast<size_t>(anIndex) < aSourceColors.size();
    };
    // Check everything first, so a bad table leaves the colours untouched.
    for (const auto& [tKey, tList] : aLookUpTable) {
        if (!tInRange(tKey))
            throw std::length_error("The colour array has no entry for vertex " +
                                    std::to_string(tKey));
        for (const int tMember : tList)
            if (!tInRange(tMember))
                throw std::length_error("The colour array has no entry for vertex " +
                                        std::to_string(tMember));
    }
    // Later rows read colours that earlier rows have already changed, so the row order affects the
    // result. With channel values 0 and 1, both vertices listing each other and themselves, and
    // anAmount 1, the first becomes 0.5 and the second the average of 0.5 and 1, which is 0.75.
    for (const auto& [tKey, tList] : aLookUpTable) {
        // An empty list has no average and would divide by zero, so its colour stays as it is.
        if (tList.empty()) continue;
        tv::Color tSum(0.0f, 0.0f, 0.0f, 0.0f);
        for (const int tMember : tList) tSum = tSum + aSourceColors[static_cast<size_t>(tMember)];
        const tv::Color tAverage = tSum * (1.0f / static_cast<float>(tList.size()));
        tv::Color& tColor = aSourceColors[static_cast<size_t>(tKey)];
        tColor = tColor + (tAverage - tColor) * anAmount;
    }
}
}  // namespace tabbyvale
