/*
 * Cuts large flat faces into grids, darkens vertex colours where nearby geometry hides the
 * surroundings, and writes the mesh as plain number arrays. SplitFaces has to run before
 * BakeOcclusion for shading to vary inside a large face, since the bake only changes colours at
 * existing vertices. The bake gathers the occluders' triangles in world space into a box tree,
 * then sends the same fan of rays from the receivers' vertices through it. Both steps change the
 * meshes in place, and ArraysJson reads the finished arrays.
 */
#include "Occlusion.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace roomgen {

using tv::Color;
using tv::Mesh;
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

namespace {

// --- splitting flat faces -------------------------------------------------------------------

uint64_t EdgeKey(uint32_t a, uint32_t b) {
    // The key keeps the edge's direction: a to b and b to a differ. Two neighbours wound the same
    // way run along their shared edge in opposite directions, which is how SplitFaces tells them
    // apart.
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Blends four corner values: x at (0, 0), u at (1, 0), v at (0, 1) and w at (1, 1). At s = 0.5, t
// = 0 the result is halfway between x and u.
template <class T>
T Bilinear(const T& x, const T& u, const T& v, const T& w, float s, float t) {
    return x * ((1.0f - s) * (1.0f - t)) + u * (s * (1.0f - t)) + v * ((1.0f - s) * t) +
           w * (s * t);
}

bool Near(const Vec3& a, const Vec3& b, float tolerance) {
    return glm::length(a - b) <= tolerance;
}

// --- rays against the room ----------------------------------------------------------------------

struct Triangle {
    Vec3 a, e1, e2;
};

// The bounds start inside out, so the first point taken in sets both of them.
struct BoxNode {
    Vec3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    uint32_t left = 0, right = 0;   // children, when count is 0
    uint32_t first = 0, count = 0;  // triangles of a leaf
};

// A tree of bounding boxes over the triangles. Building it reorders only the index list order_; a
// leaf names a range of that list, so triangles must be reached through order_ and not directly by
// the leaf's numbers.
class TriangleTree {
public:
    explicit TriangleTree(std::vector<Triangle> triangles) : tris_(std::move(triangles)) {
        order_.resize(tris_.size());
        std::iota(order_.begin(), order_.end(), 0u);
        centres_.reserve(tris_.size());
        for (const Triangle& t : tris_) centres_.push_back(t.a + (t.e1 + t.e2) / 3.0f);
        // A binary tree whose leaves each hold at least one triangle has fewer than twice as many
        // nodes as triangles, so this is enough room.
        nodes_.reserve(tris_.size() * 2 + 1);
        if (!tris_.empty()) Build(0, static_cast<uint32_t>(tris_.size()));
    }

    // The distance to the nearest triangle along the ray within `reach`, or a negative value.
    float Nearest(const Vec3& origin, const Vec3& dir, float reach) const {
        if (nodes_.empty()) return -1.0f;
        // A zero component gives an infinite inverse, which pushes that axis's crossings out to
        // infinity when the origin lies off the box's planes.
        const Vec3 inv(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
        // Shrinks with each closer hit, so boxes beyond the nearest triangle found so far are
        // skipped. A hit at exactly the reach does not count.
        float best = reach;
        bool hit = false;
        std::array<uint32_t, 64> stack{};
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const BoxNode& node = nodes_[stack[--top]];
            if (!HitsBox(node, origin, inv, best)) continue;
            if (node.count > 0) {
                for (uint32_t i = node.first; i < node.first + node.count; ++i) {
                    const float t = HitTriangle(tris_[order_[i]], origin, dir);
                    if (t > 0.0f && t < best) {
                        best = t;
                        hit = true;
                    }
                }
            } else if (top + 2 <= static_cast<int>(stack.size())) {
                stack[top++] = node.left;
                stack[top++] = node.right;
            }
        }
        return hit ? best : -1.0f;
    }

private:
    // Makes the node for a range of order_ and returns its index. The node takes its place in the
    // list before its children do, so the root is at 0, where Nearest starts. It is filled in a
    // local copy and stored by index, which stays valid even if the list grows during the
    // recursion.
    uint32_t Build(uint32_t first, uint32_t count) {
        const uint32_t index = static_cast<uint32_t>(nodes_.size());
        nodes_.emplace_back();
        BoxNode node;
        Vec3 clo(std::numeric_limits<float>::max()), chi(std::numeric_limits<float>::lowest());
        for (uint32_t i = first; i < first + count; ++i) {
            const Triangle& t = tris_[order_[i]];
            for (const Vec3& p : {t.a, t.a + t.e1, t.a + t.e2}) {
                node.lo = glm::min(node.lo, p);
                node.hi = glm::max(node.hi, p);
            }
            clo = glm::min(clo, centres_[order_[i]]);
            chi = glm::max(chi, centres_[order_[i]]);
        }
        // The split follows the spread of the triangle centres, not of the whole box, so one long
        // triangle does not decide the axis.
        const Vec3 extent = chi - clo;
        const int axis =
            extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
        // Stops at four triangles, or when all centres coincide and no axis can separate them.
        if (count <= 4 || extent[axis] <= 0.0f) {
            node.first = first;
            node.count = count;
            nodes_[index] = node;
            return index;
        }
        // Splitting at the median by count keeps both halves non-empty: 10 triangles become 5 and
        // 5, and each 5 becomes leaves of 2 and 3.
        const uint32_t half = count / 2;
        std::nth_element(
            order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
            [&](uint32_t a, uint32_t b) { return centres_[a][axis] < centres_[b][axis]; });
        node.left = Build(first, half);
        node.right = Build(first + half, count - half);
        nodes_[index] = node;
        return index;
    }

    // Narrows the stretch of ray from 0 to reach by the box's pair of planes on each axis; once it
    // is empty the box is missed. Starting at 0 rejects boxes behind the origin, while an origin
    // inside the box still hits.
    static bool HitsBox(const BoxNode& node, const Vec3& origin, const Vec3& inv, float reach) {
        float near = 0.0f, far = reach;
        for (int k = 0; k < 3; ++k) {
            float t0 = (node.lo[k] - origin[k]) * inv[k], t1 = (node.hi[k] - origin[k]) * inv[k];
            if (t0 > t1) std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
            if (near > far) return false;
        }
        return true;
    }

    // Either side of the triangle counts: the inside of a box hides as much as its outside.
    static float HitTriangle(const Triangle& tri, const Vec3& origin, const Vec3& dir) {
        // The Möller-Trumbore test: u and v are the hit's weights along e1 and e2, and the result
        // is the distance in units of dir's length. It may be negative for a triangle behind the
        // origin, which Nearest discards.
        const Vec3 p = glm::cross(dir, tri.e2);
        const float det = glm::dot(tri.e1, p);
        // The ray runs along the triangle's plane, or the triangle has no area.
        if (std::abs(det) < 1e-12f) return -1.0f;
        const float invDet = 1.0f / det;
        const Vec3 s = origin - tri.a;
        const float u = glm::dot(s, p) * invDet;
        if (u < 0.0f || u > 1.0f) return -1.0f;
        const Vec3 q = glm::cross(s, tri.e1);
        const float v = glm::dot(dir, q) * invDet;
        if (v < 0.0f || u + v > 1.0f) return -1.0f;
        return glm::dot(tri.e2, q) * invDet;
    }

    std::vector<Triangle> tris_;
    std::vector<uint32_t> order_;
    std::vector<Vec3> centres_;
    std::vector<BoxNode> nodes_;
};

// Directions spread evenly over the hemisphere round +z, denser towards its pole (cosine
// weighted), the same for every vertex so that neighbouring vertices shade alike.
std::vector<Vec3> HemisphereDirections(int count) {
    std::vector<Vec3> dirs;
    const float golden = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
    for (int k = 0; k < count; ++k) {
        // Points are spread evenly over a disc by the golden angle and lifted onto the unit
        // sphere, which gives the cosine weighting. With 4 rays u is 0.125, 0.375, 0.625 and
        // 0.875, so z falls from 0.94 through 0.79 and 0.61 to 0.35. The half step keeps rays off
        // the exact pole and the horizon.
        const float u = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        const float r = std::sqrt(u), phi = golden * static_cast<float>(k);
        dirs.emplace_back(r * std::cos(phi), r * std::sin(phi), std::sqrt(1.0f - u));
    }
    return dirs;
}

}  // namespace

// Triangles pair up only through shared vertex indices, so faces that merely touch in space are
// not joined. The old mesh is read throughout while the result grows in a separate one, and the
// arrays are swapped in at the end. The cell must be greater than zero.
void SplitFaces(Mesh& mesh, float cell, Vec3 toward) {
    mesh.FillMissingAttributes();
    const size_t triCount = mesh.triangles.size() / 3;
    const auto& idx = mesh.triangles;
    std::unordered_map<uint64_t, uint32_t> byEdge;
    byEdge.reserve(triCount * 3);
    for (uint32_t t = 0; t < triCount; ++t)
        for (int k = 0; k < 3; ++k) byEdge[EdgeKey(idx[t * 3 + k], idx[t * 3 + (k + 1) % 3])] = t;

    Mesh out;
    out.name = mesh.name;
    std::unordered_map<uint32_t, uint32_t> kept;  // old vertex -> new, for triangles left whole
    // Copies an old vertex on first use and returns the same new index after that, so whole
    // triangles go on sharing vertices.
    auto keep = [&](uint32_t v) {
        const auto found = kept.find(v);
        if (found != kept.end()) return found->second;
        const uint32_t n = static_cast<uint32_t>(out.vertices.size());
        out.vertices.push_back(mesh.vertices[v]);
        out.normals.push_back(mesh.normals[v]);
        out.uv.push_back(mesh.uv[v]);
        out.uv2.push_back(mesh.uv2[v]);
        out.colors.push_back(mesh.colors[v]);
        kept.emplace(v, n);
        return n;
    };

    std::vector<bool> done(triCount, false);
    for (uint32_t t = 0; t < triCount; ++t) {
        if (done[t]) continue;
        done[t] = true;
        const uint32_t* tri = &idx[t * 3];
        bool split = false;
        for (int k = 0; k < 3 && !split; ++k) {
            const uint32_t a = tri[k], b = tri[(k + 1) % 3], x = tri[(k + 2) % 3];
            // The partner holds this edge the other way round. One already written out, whole or
            // in a grid, cannot be used again.
            const auto partner = byEdge.find(EdgeKey(b, a));
            if (partner == byEdge.end() || done[partner->second]) continue;
            const uint32_t* other = &idx[partner->second * 3];
            uint32_t w = other[0];
            for (int j = 0; j < 3; ++j)
                if (other[j] != a && other[j] != b) w = other[j];
            const Vec3 &pa = mesh.vertices[a], &pb = mesh.vertices[b], &px = mesh.vertices[x],
                       &pw = mesh.vertices[w];
            // A parallelogram with a flat normal: the shared edge a-b is its diagonal.
            const float size = glm::length(pa - pb);
            // The two diagonals of a parallelogram share a midpoint, so the opposite corners have
            // equal sums: for x (0, 0), a (1, 0), b (0, 1) and w (1, 1) both are (1, 1). The
            // tolerance scales with the diagonal, so small and large faces are judged alike.
            if (!Near(px + pw, pa + pb, size * 1e-4f)) continue;
            const Vec3 n = mesh.normals[x];
            if (glm::length(toward) > 0.0f && glm::dot(n, toward) < 0.5f) continue;
            // The grid gets one normal for all its vertices, so corners that differ by more than
            // about 2.5 degrees, as on a curved surface, rule the face out.
            if (glm::dot(n, mesh.normals[a]) < 0.999f || glm::dot(n, mesh.normals[b]) < 0.999f ||
                glm::dot(n, mesh.normals[w]) < 0.999f)
                continue;
            // Grid from x along x->a and x->b; w = a + b - x.
            const Vec3 e1 = pa - px, e2 = pb - px;
            // Rounding up keeps cells within the limit: an edge of 1.1 with a cell of 0.5 gives 3
            // columns of about 0.37.
            const int cols = std::max(1, static_cast<int>(std::ceil(glm::length(e1) / cell)));
            const int rows = std::max(1, static_cast<int>(std::ceil(glm::length(e2) / cell)));
            if (cols == 1 && rows == 1) continue;
            // Claimed only now that the face is accepted, so a partner turned down above still
            // gets its own turn.
            done[partner->second] = true;
            split = true;
            // Whether the grid's own winding, x to a to b, faces the same way as the original
            // triangle; if not, the cells are wound in reverse.
            const bool front =
                glm::dot(glm::cross(e1, e2),
                         glm::cross(mesh.vertices[tri[1]] - mesh.vertices[tri[0]],
                                    mesh.vertices[tri[2]] - mesh.vertices[tri[0]])) > 0.0f;
            // The grid has its own vertices, a row at a time: 4 columns by 2 rows make 15 vertices
            // and 16 triangles.
            const uint32_t base = static_cast<uint32_t>(out.vertices.size());
            for (int j = 0; j <= rows; ++j) {
                for (int i = 0; i <= cols; ++i) {
                    const float s = static_cast<float>(i) / static_cast<float>(cols);
                    const float r = static_cast<float>(j) / static_cast<float>(rows);
                    out.vertices.push_back(px + e1 * s + e2 * r);
                    out.normals.push_back(n);
                    out.uv.push_back(
                        Bilinear(mesh.uv[x], mesh.uv[a], mesh.uv[b], mesh.uv[w], s, r));
                    out.uv2.push_back(
                        Bilinear(mesh.uv2[x], mesh.uv2[a], mesh.uv2[b], mesh.uv2[w], s, r));
                    out.colors.push_back(Bilinear(mesh.colors[x], mesh.colors[a], mesh.colors[b],
                                                  mesh.colors[w], s, r));
                }
            }
            const auto at = [&](int i, int j) {
                return base + static_cast<uint32_t>(j * (cols + 1) + i);
            };
            for (int j = 0; j < rows; ++j) {
                for (int i = 0; i < cols; ++i) {
                    const uint32_t c00 = at(i, j), c10 = at(i + 1, j), c11 = at(i + 1, j + 1),
                                   c01 = at(i, j + 1);
                    const std::array<uint32_t, 6> cells =
                        front ? std::array<uint32_t, 6>{c00, c10, c11, c00, c11, c01}
                              : std::array<uint32_t, 6>{c00, c11, c10, c00, c01, c11};
                    out.triangles.insert(out.triangles.end(), cells.begin(), cells.end());
                }
            }
        }
        if (!split)
            for (int k = 0; k < 3; ++k) out.triangles.push_back(keep(tri[k]));
    }
    mesh.vertices = std::move(out.vertices);
    mesh.normals = std::move(out.normals);
    mesh.uv = std::move(out.uv);
    mesh.uv2 = std::move(out.uv2);
    mesh.colors = std::move(out.colors);
    mesh.triangles = std::move(out.triangles);
    mesh.RecalculateBounds();
    mesh.MarkModified();
}

// The result is multiplied into the colours already there, so baking twice, or listing the same
// mesh twice among the receivers, darkens it twice. Only colours change, so a mesh may be both
// receiver and occluder. The reach and the ray count must be greater than zero, as both are
// divided by.
void BakeOcclusion(const std::vector<PlacedMesh>& receivers,
                   const std::vector<PlacedMesh>& occluders, const OcclusionSettings& settings) {
    std::vector<Triangle> tris;
    for (const PlacedMesh& placed : occluders) {
        const Mesh& m = *placed.mesh;
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            const Vec3 a(placed.toWorld * glm::vec4(m.vertices[m.triangles[i]], 1.0f));
            const Vec3 b(placed.toWorld * glm::vec4(m.vertices[m.triangles[i + 1]], 1.0f));
            const Vec3 c(placed.toWorld * glm::vec4(m.vertices[m.triangles[i + 2]], 1.0f));
            tris.push_back({a, b - a, c - a});
        }
    }
    const TriangleTree tree(std::move(tris));
    const std::vector<Vec3> dirs = HemisphereDirections(settings.rays);
    // Off the surface, so that a vertex does not find the face it lies on.
    constexpr float kLift = 0.004f;

    for (const PlacedMesh& placed : receivers) {
        Mesh& m = *placed.mesh;
        m.FillMissingAttributes();
        // The inverse transpose keeps normals at right angles to their surface when the placement
        // scales the axes unequally.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placed.toWorld)));
        for (size_t v = 0; v < m.vertices.size(); ++v) {
            const Vec3 p(placed.toWorld * glm::vec4(m.vertices[v], 1.0f));
            Vec3 n = normalMatrix * m.normals[v];
            // Without a normal there is no hemisphere to look into, so the vertex keeps its
            // colour.
            if (glm::length(n) <= 0.0f) continue;
            n = glm::normalize(n);
            // The helper must not be nearly parallel to the normal, or the cross product would
            // shrink towards zero; floors and ceilings therefore use the x axis.
            const Vec3 helper = std::abs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
            const Vec3 tangent = glm::normalize(glm::cross(helper, n)),
                       bitangent = glm::cross(n, tangent);
            const Vec3 origin = p + n * kLift;
            float hidden = 0.0f;
            for (const Vec3& d : dirs) {
                const Vec3 dir = tangent * d.x + bitangent * d.y + n * d.z;
                const float t = tree.Nearest(origin, dir, settings.reach);
                // A hit fades out with distance: at a reach of 0.45, one at 0.09 adds 0.8 and one
                // near the limit adds almost nothing, so there is no hard edge.
                if (t >= 0.0f) hidden += 1.0f - t / settings.reach;
            }
            // If 16 of 32 rays hit at 0.09, hidden is 12.8 and a strength of 0.6 leaves 1 - 0.6 *
            // 12.8 / 32 = 0.76 of the colour.
            const float light = 1.0f - settings.strength * hidden / static_cast<float>(dirs.size());
            Color& c = m.colors[v];
            c = Color{c.r * light, c.g * light, c.b * light, c.a};
        }
        m.MarkModified();
    }
}

// The arrays are flat: vertex i has three numbers from 3 * i in the positions and normals, and
// four from 4 * i in the colours. Positions keep four decimals, normals and colours three. Texture
// coordinates are not written.
nlohmann::json ArraysJson(const std::string& name, const Mesh& mesh) {
    using nlohmann::json;
    const auto round = [](float value, double scale) {
        return std::round(static_cast<double>(value) * scale) / scale;
    };
    json vertices = json::array(), normals = json::array(), colors = json::array(),
         triangles = json::array();
    for (const Vec3& p : mesh.vertices)
        for (int k = 0; k < 3; ++k) vertices.push_back(round(p[k], 1e4));
    for (const Vec3& n : mesh.normals)
        for (int k = 0; k < 3; ++k) normals.push_back(round(n[k], 1e3));
    for (const Color& c : mesh.colors)
        for (const float f : {c.r, c.g, c.b, c.a}) colors.push_back(round(f, 1e3));
    for (const uint32_t i : mesh.triangles) triangles.push_back(i);
    return {{"name", name},
            {"vertices", std::move(vertices)},
            {"normals", std::move(normals)},
            {"colors", std::move(colors)},
            {"triangles", std::move(triangles)}};
}

}  // namespace roomgen
