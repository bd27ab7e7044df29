/*
 * Builds eight simple meshes in code and hands them out by type or by name. The box and flat
 * shapes place their corners directly, while the round ones describe a profile of radius and
 * height that is swept around the y axis. A mesh is either new for each request or comes from a
 * shared cache. The enum's order ties together the cache, the name table and the name lookup, so
 * they must change with it.
 */
#include "platform/render/Primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cctype>
#include <string>

namespace tv {

namespace {

// Gathers one mesh. Vertices must be added before the triangles that use them, since the winding
// is worked out from stored positions and normals. Finish moves the mesh out, so a builder serves
// once.
struct MeshBuilder {
    Mesh mesh;

    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& t) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(n);
        mesh.uv.push_back(t);
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    // Orders the corners so the front face looks along the vertices' normals.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 facing =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // Only the sign of the dot product matters, so the normals are summed without averaging.
        // For Quad() the corners v0, v1, v2 give a facing of (0, 0, 1) against a sum of (0, 0,
        // -3); the dot is -3, so b and c swap.
        const Vector3 wanted = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (glm::dot(facing, wanted) < 0.0f) std::swap(b, c);
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a-b-c-d around the edge
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<Mesh> Finish(std::string name) {
        mesh.name = std::move(name);
        mesh.uv2 = mesh.uv;
        mesh.colors.assign(mesh.vertices.size(), Color{1.0f, 1.0f, 1.0f, 1.0f});
        mesh.RecalculateBounds();
        return std::make_shared<Mesh>(std::move(mesh));
    }
};

// One point of a profile revolved around the y axis; `radial` and `up` make its normal.
struct ProfilePoint {
    float radius, y, radial, up;
    bool joinNext = true;  // false: a hard edge (or the end) after this point
};

// Appends one row of vertices per profile point and joins neighbouring rows into bands of
// triangles. Profile normals may have any length except zero, as they are normalised here;
// segments must be above 0.
void Lathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const size_t rows = profile.size();
    const uint32_t first = static_cast<uint32_t>(b.mesh.vertices.size());
    for (size_t j = 0; j < rows; ++j) {
        const ProfilePoint& p = profile[j];
        const Vector2 n2 = glm::normalize(Vector2(p.radial, p.up));
        // Runs one step past the last segment: the seam gets two vertices in the same place, with
        // u = 0 and u = 1, so the texture doesn't run backwards across the last segment.
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float s = std::sin(angle), c = std::cos(angle);
            const float v = rows > 1 ? static_cast<float>(j) / static_cast<float>(rows - 1) : 0.0f;
            b.Vertex({p.radius * s, p.y, p.radius * c}, {n2.x * s, n2.y, n2.x * c},
                     {static_cast<float>(i) / static_cast<float>(segments), v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t j = 0; j + 1 < rows; ++j) {
        if (!profile[j].joinNext) continue;
        for (uint32_t i = 0; i < stride - 1; ++i) {
            // Row j, column i. With 24 segments the stride is 25, so row 2, column 3 of a fresh
            // mesh is vertex 53.
            const uint32_t a = first + static_cast<uint32_t>(j) * stride + i;
            const uint32_t c = a + stride;
            // Skip the zero-area halves at the poles.
            if (profile[j].radius > 0.0f) b.Triangle(a, a + 1, c + 1);
            if (profile[j + 1].radius > 0.0f) b.Triangle(a, c + 1, c);
        }
    }
}

// Adds steps + 1 points of a circle, the angle measured from its lowest point: 0 is the bottom,
// kPi / 2 the outermost point and kPi the top.
void Arc(std::vector<ProfilePoint>& profile, float centerY, float radius, float from, float to,
         int steps, float offset = 0.0f) {
    for (int k = 0; k <= steps; ++k) {
        const float t = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        profile.push_back({offset + radius * std::sin(t), centerY - radius * std::cos(t),
                           std::sin(t), -std::cos(t)});
    }
}

std::shared_ptr<Mesh> Cube() {
    MeshBuilder b;
    const std::array<Vector3, 6> normals = {Vector3(1, 0, 0), Vector3(-1, 0, 0),
                                            Vector3(0, 1, 0), Vector3(0, -1, 0),
                                            Vector3(0, 0, 1), Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        // Two axes spanning the face, chosen so u runs left to right seen from outside.
        const Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        // The y faces use z as up because crossing y with a parallel normal would give zero. For n
        // = (1, 0, 0) this yields (0, 0, -1).
        const Vector3 right = glm::cross(up, n);
        const Vector3 c = n * 0.5f;
        const uint32_t v0 = b.Vertex(c - right * 0.5f - up * 0.5f, n, {0, 0});
        const uint32_t v1 = b.Vertex(c + right * 0.5f - up * 0.5f, n, {1, 0});
        const uint32_t v2 = b.Vertex(c + right * 0.5f + up * 0.5f, n, {1, 1});
        const uint32_t v3 = b.Vertex(c - right * 0.5f + up * 0.5f, n, {0, 1});
        b.Quad(v0, v1, v2, v3);
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Plane() {
    MeshBuilder b;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const float u = static_cast<float>(x) / kCells, v = static_cast<float>(z) / kCells;
            b.Vertex({-5.0f + 10.0f * u, 0.0f, -5.0f + 10.0f * v}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const uint32_t a = static_cast<uint32_t>(z * (kCells + 1) + x);
            // A row holds 11 vertices, so the first cell uses 0, 1, 12 and 11, in order around its
            // edge.
            b.Quad(a, a + 1, a + kCells + 2, a + kCells + 1);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
    MeshBuilder b;
    const Vector3 n(0, 0, -1);
    const uint32_t v0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    const uint32_t v1 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    const uint32_t v2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    const uint32_t v3 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(v0, v1, v2, v3);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> Sphere() {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.0f, 0.5f, 0.0f, kPi, 16);
    Lathe(b, profile, 24);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule() {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    // The arcs meet the wall at radius 0.5 with horizontal normals, at y = -0.5 and y = 0.5, so
    // the band Lathe makes between them is the straight side.
    Arc(profile, -0.5f, 0.5f, 0.0f, kPi / 2, 8);
    Arc(profile, 0.5f, 0.5f, kPi / 2, kPi, 8);
    Lathe(b, profile, 24);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Cylinder() {
    MeshBuilder b;
    // Rim points appear twice, once with the cap's normal and once with the side's; false on the
    // first copy keeps Lathe from joining the two into a zero-area band. v follows the row number,
    // not the height, so the side spans 0.4 to 0.6.
    Lathe(b,
          {{0.0f, -1.0f, 0, -1},
           {0.5f, -1.0f, 0, -1, false},
           {0.5f, -1.0f, 1, 0},
           {0.5f, 1.0f, 1, 0, false},
           {0.5f, 1.0f, 0, 1},
           {0.0f, 1.0f, 0, 1}},
          24);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Cone() {
    MeshBuilder b;
    // Side normals lean up by the slope: radius 0.5 over height 1.
    Lathe(b,
          {{0.0f, -0.5f, 0, -1},
           {0.5f, -0.5f, 0, -1, false},
           {0.5f, -0.5f, 1, 0.5f},
           {0.0f, 0.5f, 1, 0.5f}},
          24);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> Torus() {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    constexpr float kTube = 0.15f;
    // The 17th point falls on the first, closing the tube with v = 1 there. Radii run from 0.2 to
    // 0.5, so Lathe skips no triangles.
    for (int k = 0; k <= 16; ++k) {
        const float t = 2.0f * kPi * static_cast<float>(k) / 16.0f;
        profile.push_back(
            {0.35f + kTube * std::cos(t), kTube * std::sin(t), std::cos(t), std::sin(t)});
    }
    Lathe(b, profile, 24);
    return b.Finish("Torus");
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
        case PrimitiveType::Cone:
            return Cone();
        case PrimitiveType::Torus:
            return Torus();
    }
    return Cube();
}

std::shared_ptr<const Mesh> Primitives::Shared(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 8> cache;
    // Filled at the first request, then kept by the cache. The type indexes the array directly, so
    // it must be one of the eight.
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = Create(type);
    return slot;
}

std::optional<PrimitiveType> Primitives::FromName(std::string_view name) {
    // Both sides are lowered and must match in full: "CUBE" finds Cube, "cubes" gives nullopt. The
    // unsigned char cast is needed because tolower is undefined for negative chars other than EOF.
    std::string lower;
    for (const char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < 8; ++i) {
        const auto type = static_cast<PrimitiveType>(i);
        std::string candidate(Name(type));
        for (char& c : candidate)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (candidate == lower) return type;
    }
    return std::nullopt;
}

std::string_view Primitives::Name(PrimitiveType type) {
    static constexpr std::array<std::string_view, 8> names = {
        "Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad", "Cone", "Torus"};
    return names[static_cast<size_t>(type)];
}

}  // namespace tv
