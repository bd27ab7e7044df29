/*
 * Tests mesh helpers that compute light per vertex, search vertices and blur vertex colours. The
 * lighting functions place vertices through a Transform, cast towards the sky or the light, and
 * write one value per vertex into an array supplied by the caller. The search functions build on a
 * shared idea of two vertices being alike, by position and normal, and the neighbour table built
 * from it has the form that the blur takes. Results are preset to -1 where a test must tell a
 * written value from an untouched one.
 */
#include "RenderingFixture.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "rendering/MeshExtension.h"

using namespace tabbyvale;

using namespace tv;

namespace {

// Up, tilted about z by the given degrees (towards -x).
Vector3 Tilted(float degrees) {
    // Small angles are what the tests need: 0.05 degrees gives an x of about -0.0009.
    const float r = degrees * kDeg2Rad;
    return {-std::sin(r), std::cos(r), 0.0f};
}

// Holds no triangles, which the per-vertex functions do not need. The normals may be left empty
// for functions that look at positions alone.
Mesh PointMesh(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals) {
    Mesh mesh;
    mesh.vertices = positions;
    mesh.normals = normals;
    return mesh;
}

// Meshes here are plain values outside the scene; the holder alone decides where their vertices
// stand in the world, and starts without any offset.
class MeshLighting : public RenderingFixture {
protected:
    void SetUp() override {
        RenderingFixture::SetUp();
        holder = GameObject::Create("Baked")->transform();
    }

    // A 2 x 0.2 x 2 slab above (x, z), on the given layer.
    static void Occluder(const Vector3& centre, int layer) {
        GameObject* object = GameObject::Create("Occluder");
        object->SetLayer(layer);
        object->transform()->SetPosition(centre);
        object->AddComponent<BoxCollider>()->size = Vector3(2.0f, 0.2f, 2.0f);
    }

    // Belongs to the world, so a test that clears the world has to fetch a new one before using
    // it.
    Transform* holder = nullptr;
};

}  // namespace

// The result is the number of open directions divided by the number of samples, including those
// behind the surface. For an upward normal the four dot products are 1, 0.71, 0 and -1, so two
// count and the result is 2 / 4. With the slab overhead just the slanted one remains, 1 / 4,
// because it passes x = 1, the slab's edge, well below the slab.
TEST_F(MeshLighting, SkyVisibilityCountsTheOpenDirectionsAboveTheSurface) {
    const std::vector<Vector3> samples = {kVectorUp, glm::normalize(Vector3(1, 1, 0)), kVectorRight,
                                          kVectorDown};
    struct Case {
        const char* what;
        Vector3 normal;
        bool blockedAbove;  // an occluder on layer 31 straight above
        // -1 stands for no such occluder.
        int otherLayer;     // an occluder above on another layer
        float expected;
    };
    const Case cases[] = {
        {"open, facing up: two of four directions lie above the plane", kVectorUp, false, -1, 0.5f},
        {"straight up blocked by layer 31", kVectorUp, true, -1, 0.25f},
        {"other layers never block", kVectorUp, false, 30, 0.5f},
        {"facing left: every direction is at or below the plane", kVectorLeft, false, -1, 0.0f},
        {"facing down: only straight down is open", kVectorDown, false, -1, 0.25f},
        {"facing sideways: straight up is edge-on and skipped", kVectorRight, false, -1, 0.5f},
    };
    for (const Case& c : cases) {
        World::Get().Clear();
        // Clearing the world removed the previous holder, so a new one is made for the case.
        holder = GameObject::Create("Baked")->transform();
        if (c.blockedAbove) Occluder({0, 3, 0}, MeshExtension::OCCLUDER_LAYER);
        if (c.otherLayer >= 0) Occluder({0, 3, 0}, c.otherLayer);
        const Mesh mesh = PointMesh({{0, 0, 0}}, {c.normal});
        std::vector<float> sky(1, -1.0f);
        MeshExtension::GetSkyLightIntensity(mesh, sky, *holder, samples);
        EXPECT_FLOAT_EQ(sky[0], c.expected) << c.what;
    }
}

// The second vertex lies under the slab at x = 5 and the first in the open, so with one sample the
// fraction can be nothing but 0 or 1.
TEST_F(MeshLighting, OneSampleDirectionGivesZeroOrOne) {
    Occluder({5, 3, 0}, MeshExtension::OCCLUDER_LAYER);
    const Mesh mesh = PointMesh({{0, 0, 0}, {5, 0, 0}}, {kVectorUp, kVectorUp});
    std::vector<float> sky(2, -1.0f);
    MeshExtension::GetSkyLightIntensity(mesh, sky, *holder, {kVectorUp});
    EXPECT_EQ(sky, (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(MeshLighting, TheTransformPlacesAndTurnsTheVertices) {
    // The occluder sits above world x = 5; the vertex is at mesh x = 0, moved there.
    Occluder({5, 3, 0}, MeshExtension::OCCLUDER_LAYER);
    const Mesh mesh = PointMesh({{0, 0, 0}}, {kVectorUp});
    std::vector<float> values(1, -1.0f);

    // The same mesh is used throughout, so the three results differ through the Transform alone.
    holder->SetPosition({5, 0, 0});
    MeshExtension::GetShadowIntensity(mesh, values, *holder, kVectorDown);
    EXPECT_EQ(values[0], 0.0f) << "moved under the occluder";

    holder->SetPosition({0, 0, 0});
    MeshExtension::GetShadowIntensity(mesh, values, *holder, kVectorDown);
    EXPECT_EQ(values[0], 1.0f) << "in the open";

    // Nothing is above the origin here. The 0 comes from the rotated normal, which now points
    // down, so normals must be turned along with the positions.
    holder->SetEulerAngles({180, 0, 0});
    MeshExtension::GetShadowIntensity(mesh, values, *holder, kVectorDown);
    EXPECT_EQ(values[0], 0.0f) << "turned upside down, the face looks away from the light";
}

// The direction passed is the one the light travels in, so a surface is lit when its normal points
// against it. The value is 0 or 1 and is not weakened by the angle: the slanted normal still gets
// 1, while an edge-on normal, with a dot product of 0, gets 0.
TEST_F(MeshLighting, ShadowIsLitOnlyFacingTheLightWithAClearLine) {
    Occluder({5, 3, 0}, MeshExtension::OCCLUDER_LAYER);
    const Mesh mesh = PointMesh(
        {{0, 0, 0}, {5, 0, 0}, {0, 0, 3}, {0, 0, 6}, {0, 0, 9}},
        {kVectorUp, kVectorUp, kVectorDown, kVectorRight, glm::normalize(Vector3(1, 1, 0))});
    std::vector<float> lit(5, -1.0f);
    MeshExtension::GetShadowIntensity(mesh, lit, *holder, kVectorDown);
    EXPECT_EQ(lit, (std::vector<float>{1.0f, 0.0f, 0.0f, 0.0f, 1.0f}))
        << "open, occluded, facing away, edge-on, slanted towards the light";
}

// The tilted normal's own result would be sin(0.02 - 0.05 degrees), below zero and so 0. A second
// value of 1 at 0.05 degrees therefore must come from the first vertex. At 0.2 degrees the normals
// no longer count as the same, the vertex is computed by itself and gives 0.
TEST_F(MeshLighting, VerticesAtOnePositionShareAValueOnlyWithTheSameNormal) {
    // One direction just above the plane of an upward normal: a normal tilted 0.05 degrees the
    // other way has it below its plane, so computing it would give 0; sharing gives 1.
    const float a = 0.02f * kDeg2Rad;
    const std::vector<Vector3> samples = {{std::cos(a), std::sin(a), 0.0f}};
    struct Case {
        float tiltDegrees;
        float second;
    };
    for (const Case c : {Case{0.05f, 1.0f}, Case{0.2f, 0.0f}}) {
        const Mesh mesh = PointMesh({{0, 0, 0}, {0, 0, 0}}, {kVectorUp, Tilted(c.tiltDegrees)});
        std::vector<float> sky(2, -1.0f);
        MeshExtension::GetSkyLightIntensity(mesh, sky, *holder, samples);
        EXPECT_EQ(sky[0], 1.0f) << c.tiltDegrees;
        EXPECT_EQ(sky[1], c.second) << c.tiltDegrees;
    }
}

// Lengths are checked before anything is written, so after the exception the caller's array still
// has its old contents.
TEST_F(MeshLighting, ShortArraysAreAnErrorAndStayUntouched) {
    const Mesh mesh =
        PointMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {kVectorUp, kVectorUp, kVectorUp});
    std::vector<float> shortArray(2, -1.0f);
    EXPECT_THROW(MeshExtension::GetSkyLightIntensity(mesh, shortArray, *holder, {kVectorUp}),
                 std::length_error);
    EXPECT_THROW(MeshExtension::GetShadowIntensity(mesh, shortArray, *holder, kVectorDown),
                 std::length_error);
    EXPECT_EQ(shortArray, (std::vector<float>{-1.0f, -1.0f}));

    Mesh noNormals = mesh;
    // Three vertices but two normals: functions that compare or use normals must refuse such a
    // mesh.
    noNormals.normals.pop_back();
    std::vector<float> values(3, -1.0f);
    EXPECT_THROW(MeshExtension::GetShadowIntensity(noNormals, values, *holder, kVectorDown),
                 std::length_error);
    EXPECT_THROW(MeshExtension::BuildAdjacentVerticesTable(noNormals), std::length_error);
    EXPECT_THROW(MeshExtension::GetSimilarVertices(noNormals, 0), std::length_error);

    // Two colours for three vertices, and the table names index 2, which is past their end.
    std::vector<Color> colors(2, Color::red);
    const MeshExtension::AdjacencyTable table = {{0, {0, 1, 2}}};
    EXPECT_THROW(MeshExtension::BlurVertexColors(mesh, colors, table, 1.0f), std::length_error);
    EXPECT_EQ(colors, (std::vector<Color>{Color::red, Color::red}));
}

// The holder maps mesh x to 10 + 2x, so the vertices stand at 10, 12 and 8 in the world. The query
// 13 becomes 1.5 in mesh space, is nearest to vertex 1 and returns 12.
TEST_F(MeshLighting, NearestVertexIsFoundInMeshSpaceAndReturnedInWorldSpace) {
    holder->SetPosition({10, 0, 0});
    holder->SetLocalScale({2, 2, 2});
    const Mesh mesh = PointMesh({{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}}, {});
    struct Case {
        Vector3 query, expected;
    };
    const Case cases[] = {
        {{13, 0, 0}, {12, 0, 0}},
        {{7, 1, 0}, {8, 0, 0}},
        {{10.1f, 0, 0}, {10, 0, 0}},
        {{11, 0, 0}, {10, 0, 0}},  // as near to 0 as to 1: the first vertex wins
    };
    for (const Case& c : cases) {
        const Vector3 found = MeshExtension::GetNearestVertexTo(mesh, *holder, c.query);
        EXPECT_LT(Distance(found, c.expected), 1e-5f) << c.query.x << "," << c.query.y;
    }
    // A mesh without vertices falls back to the mesh origin, which is the holder's position in the
    // world.
    EXPECT_EQ(MeshExtension::GetNearestVertexTo(Mesh{}, *holder, {3, 3, 3}), Vector3(10, 0, 0));
}

// Search by position ignores normals and allows a small distance: 0.000005 still matches and
// 0.00002 does not. Search by similarity adds the normal, so vertex 4 with its 0.2-degree tilt
// drops out, and it leaves out the vertex asked about.
TEST_F(MeshLighting, VerticesByPositionAndBySimilarity) {
    const Mesh mesh =
        PointMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0.000005f, 0, 0}, {0, 0, 0}, {0.00002f, 0, 0}},
                  {kVectorUp, kVectorUp, Tilted(0.05f), kVectorUp, Tilted(0.2f), kVectorUp});
    EXPECT_EQ(MeshExtension::GetVertexIndex(mesh, {0, 0, 0}), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(MeshExtension::GetVertexIndex(mesh, {1, 0, 0}), (std::vector<int>{1}));
    EXPECT_TRUE(MeshExtension::GetVertexIndex(mesh, {0, 1, 0}).empty());
    EXPECT_EQ(MeshExtension::GetSimilarVertices(mesh, 0), (std::vector<int>{2, 3}))
        << "itself, the 0.2-degree normal and the far vertex are left out";
    EXPECT_TRUE(MeshExtension::GetSimilarVertices(mesh, 1).empty());
    // The mesh has six vertices, so 6 is the first index past the end.
    EXPECT_THROW(MeshExtension::GetSimilarVertices(mesh, 6), std::out_of_range);
}

TEST_F(MeshLighting, NeighbourTableJoinsSeamsButNotHardEdges) {
    // Two triangles side by side. Vertices 1/3 and 2/4 sit at the same places: 1 and 3 with
    // the same normal (a texture seam), 2 and 4 with different normals (a hard edge).
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.normals = {kVectorBack, kVectorBack, kVectorBack, kVectorBack, kVectorUp, kVectorBack};
    mesh.triangles = {0, 1, 2, 3, 5, 4};
    // A vertex's list has the corners of each triangle it touches, itself included, in triangle
    // order. Vertices 1 and 3 count as one, so both get the two triangles' corners. Vertices 2 and
    // 4 share a place but not a normal, so each keeps to its own triangle.
    const MeshExtension::AdjacencyTable expected = {
        {0, {0, 1, 2}},          {1, {0, 1, 2, 3, 5, 4}}, {2, {0, 1, 2}},
        {3, {0, 1, 2, 3, 5, 4}}, {5, {3, 5, 4}},          {4, {3, 5, 4}},
    };
    EXPECT_EQ(MeshExtension::BuildAdjacentVerticesTable(mesh), expected);

    Mesh isolated;
    isolated.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0},
                         {6, 0, 0}, {5, 1, 0}, {9, 9, 9}};
    isolated.normals.assign(7, kVectorBack);
    // Vertex 6 is named by the leftover index alone, so it gets no entry in the table.
    isolated.triangles = {0, 1, 2, 3, 4, 5, 6};  // the dangling index is no triangle
    const MeshExtension::AdjacencyTable separate = {{0, {0, 1, 2}}, {1, {0, 1, 2}}, {2, {0, 1, 2}},
                                                    {3, {3, 4, 5}}, {4, {3, 4, 5}}, {5, {3, 4, 5}}};
    EXPECT_EQ(MeshExtension::BuildAdjacentVerticesTable(isolated), separate);

    isolated.triangles = {0, 1};
    EXPECT_TRUE(MeshExtension::BuildAdjacentVerticesTable(isolated).empty());
    // There are seven vertices, so index 7 is one too far and is rejected.
    isolated.triangles = {0, 1, 7};
    EXPECT_THROW(MeshExtension::BuildAdjacentVerticesTable(isolated), std::out_of_range);
}

// The strength runs from 0, which changes nothing, to 1, which replaces a colour by the average
// over its listed neighbours. Colours are overwritten as the table is walked, so the order of the
// keys affects the result.
TEST_F(MeshLighting, BlurMovesColoursTowardsTheirNeighboursInPlace) {
    // The blur works from the table and the colours, so an empty mesh is enough here.
    const Mesh unused;
    const MeshExtension::AdjacencyTable triangle = {{0, {0, 1, 2}}, {1, {0, 1, 2}}, {2, {0, 1, 2}}};
    const std::vector<Color> start = {Color(0.9f, 0, 0, 1), Color(0, 0.9f, 0, 1),
                                      Color(0, 0, 0.9f, 1)};

    std::vector<Color> colors = start;
    MeshExtension::BlurVertexColors(unused, colors, triangle, 0.0f);
    EXPECT_EQ(colors, start);

    colors = start;
    MeshExtension::BlurVertexColors(unused, colors, triangle, 1.0f);
    // Vertex 0 takes the plain average; later vertices already see the new colour of 0 (and 1).
    const Color c0(0.3f, 0.3f, 0.3f, 1.0f);
    // The new colour of vertex 0 enters this average: red is (0.3 + 0 + 0) / 3 = 0.1, and green
    // and blue are (0.3 + 0.9) / 3 = 0.4. Vertex 2 then uses both new colours, giving a blue of
    // (0.3 + 0.4 + 0.9) / 3, about 0.533.
    const Color c1 = (c0 + start[1] + start[2]) * (1.0f / 3.0f);
    const Color c2 = (c0 + c1 + start[2]) * (1.0f / 3.0f);
    for (const auto& [actual, expected] :
         {std::pair{colors[0], c0}, {colors[1], c1}, {colors[2], c2}}) {
        EXPECT_NEAR(actual.r, expected.r, 1e-6f);
        EXPECT_NEAR(actual.g, expected.g, 1e-6f);
        EXPECT_NEAR(actual.b, expected.b, 1e-6f);
        EXPECT_NEAR(actual.a, expected.a, 1e-6f);
    }

    colors = start;
    // The average blue is 0.9 / 3 = 0.3, so half strength moves 0.9 to 0.6. Vertices 0 and 1 are
    // read as neighbours but have no key of their own.
    MeshExtension::BlurVertexColors(unused, colors, {{2, {0, 1, 2}}}, 0.5f);
    EXPECT_NEAR(colors[2].b, 0.9f + (0.3f - 0.9f) * 0.5f, 1e-6f) << "halfway to the average";
    EXPECT_EQ(colors[0], start[0]) << "only listed keys change";
}
