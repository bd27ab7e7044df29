/*
 * Checks mesh data in main memory, with no window or graphics device. The primitives are compared
 * with their expected sizes, and their triangles must wind so that the fronts face outwards, which
 * OutwardFrom() decides for each shape. The loader is given small JSON texts: valid ones must
 * yield complete vertex arrays and correctly merged parts, faulty ones an error that names the
 * file and the fault.
 */
#include "platform/render/MeshLoader.h"
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace tv;

namespace {

struct PrimitiveCase {
    PrimitiveType type;
    // Full extent of the bounds on each axis; 0 on the axis in which a flat shape has no
    // thickness.
    Vector3 size;
    // Where "outwards" points from, for the winding check (the torus: its tube's centre line).
    bool torus = false;
};

// The result is not normalised, since the caller uses just the sign of a dot product. Shapes
// without a case of their own count as convex around the origin, so the point itself points
// outwards.
Vector3 OutwardFrom(const PrimitiveCase& c, const Vector3& point) {
    if (c.type == PrimitiveType::Plane) return {0, 1, 0};
    if (c.type == PrimitiveType::Quad) return {0, 0, -1};
    if (c.torus) {
        // Drops y and scales to 0.35 to find the nearest point on the tube's centre line. At 0.2,
        // 0, 0, on the hole side, the result is -0.15, 0, 0, which rightly points at the axis. A
        // point on the axis has no direction, and normalising it would give NaN, so it gets a zero
        // ring.
        const Vector3 ring = glm::length(Vector3(point.x, 0, point.z)) > 0
                                 ? glm::normalize(Vector3(point.x, 0, point.z)) * 0.35f
                                 : Vector3(0);
        return point - ring;
    }
    return point;
}

}  // namespace

TEST(Primitives, SizesAttributesAndOutwardFrontFaces) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Cone, {1, 1, 1}},    {PrimitiveType::Plane, {10, 0, 10}},
        {PrimitiveType::Quad, {1, 1, 0}},    {PrimitiveType::Torus, {1, 0.3f, 1}, true},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(std::string(Primitives::Name(c.type)));
        const auto mesh = Primitives::Create(c.type);
        const size_t n = mesh->vertices.size();
        ASSERT_GT(n, 0u);
        // The arrays run in parallel, one entry per vertex, so a shorter one would leave vertices
        // without data.
        EXPECT_EQ(mesh->normals.size(), n);
        EXPECT_EQ(mesh->uv.size(), n);
        EXPECT_EQ(mesh->uv2.size(), n);
        EXPECT_EQ(mesh->colors.size(), n);
        // The loop below reads three indices at a time and would run past the end otherwise.
        ASSERT_EQ(mesh->triangles.size() % 3, 0u);
        const Vector3 size = mesh->bounds.size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        int inward = 0;
        for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
            const uint32_t a = mesh->triangles[i], b = mesh->triangles[i + 1],
                           d = mesh->triangles[i + 2];
            // Has to come before the vertices are looked up with these indices.
            ASSERT_LT(std::max({a, b, d}), n);
            // The order a, b, d decides the direction of this normal, and its length is twice the
            // triangle's area.
            const Vector3 face = glm::cross(mesh->vertices[b] - mesh->vertices[a],
                                            mesh->vertices[d] - mesh->vertices[a]);
            const Vector3 centre =
                (mesh->vertices[a] + mesh->vertices[b] + mesh->vertices[d]) / 3.0f;
            // Triangles without area, such as may occur where vertices meet at a pole, have no
            // direction and are left out.
            if (glm::length(face) > 1e-9f && glm::dot(face, OutwardFrom(c, centre)) <= 0.0f)
                ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(Primitives, FoundByNameInAnyCase) {
    EXPECT_EQ(Primitives::FromName("cube"), PrimitiveType::Cube);
    EXPECT_EQ(Primitives::FromName("TORUS"), PrimitiveType::Torus);
    // An unknown name gives an empty optional and no exception.
    EXPECT_EQ(Primitives::FromName("teapot"), std::nullopt);
}

TEST(MeshLoader, ReadsRawArraysAndFillsWhatIsMissing) {
    const auto mesh = MeshLoader::Parse(
        R"({"vertices": [0,0,0, 1,0,0, 0,0,1], "triangles": [0,2,1], "uv": [0,0, 1,0, 0,1]})",
        "tri");
    ASSERT_EQ(mesh->vertices.size(), 3u);
    // Index order 0, 2, 1 gives the edges 0, 0, 1 and 1, 0, 0, whose cross product is 0, 1, 0:
    // straight up.
    EXPECT_NEAR(mesh->normals[0].y, 1.0f, 1e-5f) << "normals computed from the winding";
    // Neither a second uv set nor colours are in the text; both are filled to the vertex count,
    // the colours with white.
    EXPECT_EQ(mesh->uv2.size(), 3u);
    EXPECT_EQ(mesh->colors[2], Color::white);
}

TEST(MeshLoader, MergesPlacedAndTintedParts) {
    const auto mesh = MeshLoader::Parse(R"({"parts": [
        {"primitive": "cube", "position": [0, 0.5, 0]},
        {"primitive": "cube", "position": [2, 0.5, 0], "scale": [1, 1, -1], "color": [1, 0, 0, 1]}]})",
                                        "table");
    const auto cube = Primitives::Shared(PrimitiveType::Cube);
    // Parts are appended whole, with no vertices shared between them.
    ASSERT_EQ(mesh->vertices.size(), 2 * cube->vertices.size());
    // The first cube spans x -0.5 to 0.5 and the second 1.5 to 2.5. Raised by 0.5, both stand on y
    // = 0.
    EXPECT_NEAR(mesh->bounds.min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(mesh->bounds.max().x, 2.5f, 1e-5f);
    EXPECT_NEAR(mesh->bounds.min().y, 0.0f, 1e-5f);
    // The parts keep their order, so the last vertex belongs to the tinted one.
    EXPECT_EQ(mesh->colors.back(), Color::red);
    // The mirrored part keeps its fronts outside.
    for (size_t i = mesh->triangles.size() / 2; i < mesh->triangles.size(); i += 3) {
        // Both parts have the same number of triangles, so the second half of the list is the
        // second cube. Its z scale of -1 mirrors it, which reverses the winding unless the loader
        // swaps it back.
        const Vector3& a = mesh->vertices[mesh->triangles[i]];
        const Vector3& b = mesh->vertices[mesh->triangles[i + 1]];
        const Vector3& c = mesh->vertices[mesh->triangles[i + 2]];
        // The part's centre is subtracted first, so that the vector points outwards from this cube
        // and not from the origin.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - Vector3(2, 0.5f, 0)),
                  0.0f);
    }
}

TEST(MeshLoader, ErrorsNameTheFileAndTheFault) {
    struct Case {
        const char* text;
        // A piece of the message, so the wording around it may change freely.
        const char* expected;
    };
    // In the index case one vertex allows index 0 alone, so the 1 at position 2 is at fault. In
    // the uv case two numbers make one entry, while there are two vertices.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "one JSON object"},
        {R"({"vertices": [0,0]})", "3 per vertex"},
        {R"({"vertices": [0,0,0], "triangles": [0,0,1]})", "\"triangles\"[2]"},
        {R"({"vertices": [0,0,0, 1,0,0], "uv": [0,0]})", "1 entries for 2 vertices"},
        {R"({"parts": [{"primitive": "teapot"}]})", "unknown primitive"},
        {R"({"parts": [{"mesh": "Meshes/None"}]})", "not found"},
        {R"({"parts": [{"primitive": "cube", "position": [1]}]})", "[x, y, z]"},
        {R"({})", "no vertices"},
    };
    for (const Case& c : cases) {
        try {
            MeshLoader::Parse(c.text, "Meshes/Bad.mesh.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const MeshFormatError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Meshes/Bad.mesh.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}
