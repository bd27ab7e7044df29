/*
 * Tests a component that tints a character's materials with the light-map colour of the floor
 * beneath it. The fixture lays out three small floors, one lit, one without a light map and one on
 * another layer, and gives the tinter two materials to colour. Tests move the character, run a
 * frame and read the materials back. The fixture owns the texture and materials, while the world
 * holds the floors and the character.
 */
#include "RenderingFixture.h"

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "rendering/LightMapTinterScript.h"

using namespace tabbyvale;

using namespace tv;

namespace {

constexpr int kGroundLayer = 12;
const Color kDark(0.2f, 0.4f, 0.6f, 1.0f);
// Differs from both light-map colours, so a restored material cannot be mistaken for a tinted one.
const Color kStart(0.1f, 0.2f, 0.3f, 1.0f);

// A 1 x 1 floor at y = 0 from the origin towards +x and +z. The light-map set runs along x,
// the first set the other way round, so a sample through the wrong set shows.
std::shared_ptr<Mesh> FloorMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}};
    mesh->normals.assign(4, kVectorUp);
    // At x = 0.25 the second set gives u = 0.25, the dark texel, while this one gives 0.75, the
    // white one.
    mesh->uv = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    mesh->uv2 = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // Both triangles are wound to face up, matching the normals: for the first, (0, 0, 1) x (1, 0,
    // 0) = (0, 1, 0).
    mesh->triangles = {0, 1, 2, 2, 1, 3};
    mesh->RecalculateBounds();
    return mesh;
}

class LightMapTinter : public RenderingFixture {
protected:
    void SetUp() override {
        RenderingFixture::SetUp();
        lightMap = std::make_unique<Texture2D>(2, 1);
        lightMap->SetPixel(0, 0, kDark);
        lightMap->SetPixel(1, 0, Color::white);
        // Clamping matters near the edge: the dark texel's centre is at u = 0.25, so with repeat a
        // sample at 0.1 would blend in white from the other side.
        lightMap->wrapMode = TextureWrapMode::Clamp;
        lightMap->Apply();
        litMaterial = std::make_unique<Material>(Shader::Find("Diffuse"));
        litMaterial->SetTexture("_LightTex", lightMap.get());
        plainMaterial = std::make_unique<Material>(Shader::Find("Diffuse"));
        Floor("LitFloor", {0, 0, 0}, litMaterial.get(), kGroundLayer);
        Floor("PlainFloor", {5, 0, 0}, plainMaterial.get(), kGroundLayer);
        Floor("OtherLayerFloor", {10, 0, 0}, litMaterial.get(), kGroundLayer + 1);

        tinted[0] = std::make_unique<Material>(Shader::Find("Diffuse"));
        tinted[0]->SetColor("_MainColor", kStart);
        tinted[1] = std::make_unique<Material>(Shader::Find("Diffuse"));
        character = GameObject::Create("Character");
        tinter = character->AddComponent<LightMapTinterScript>();
        // The first material is listed twice on purpose, to show that the repeat does not spoil
        // its remembered colour.
        tinter->Initialize(1 << kGroundLayer, {tinted[0].get(), tinted[1].get(), tinted[0].get()});
    }

    static void Floor(const char* name, const Vector3& at, Material* material, int layer) {
        GameObject* floor = GameObject::Create(name);
        floor->SetLayer(layer);
        floor->transform()->SetPosition(at);
        // The collider lets the floor be found from above; the renderer supplies the material with
        // the light map.
        floor->AddComponent<MeshCollider>()->sharedMesh = FloorMesh();
        floor->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }

    // The tint follows during the frame update, so a position has no effect on the materials until
    // a frame has run.
    void StandAt(const Vector3& position) {
        character->transform()->SetPosition(position);
        Frames(1);
    }

    std::unique_ptr<Texture2D> lightMap;
    std::unique_ptr<Material> litMaterial, plainMaterial;
    std::array<std::unique_ptr<Material>, 2> tinted;
    GameObject* character = nullptr;
    LightMapTinterScript* tinter = nullptr;
};

}  // namespace

// The rows depend on their order, because a miss keeps the tint of the row before. The four misses
// follow the filtered colour (0.6, 0.7, 0.8). The floor outside the mask is sampled where its
// light map is dark, so ignoring the mask would show. The last row proves that tinting resumes
// after misses.
TEST_F(LightMapTinter, TakesTheLightMapColourBelowAndKeepsItWhereThereIsNone) {
    const Color halfway = Color::LerpUnclamped(kDark, Color::white, 0.5f);
    struct Step {
        const char* what;
        Vector3 position;
        Color tint;
    };
    const Step steps[] = {
        {"over the dark texel, by the light-map coordinates", {0.25f, 1.0f, 0.5f}, kDark},
        {"between the texels, filtered", {0.5f, 4.9f, 0.5f}, halfway},
        {"more than 5 units above keeps the last tint", {0.25f, 5.5f, 0.5f}, halfway},
        {"over a floor without a light map", {5.5f, 1.0f, 0.5f}, halfway},
        {"over a floor outside the mask", {10.25f, 1.0f, 0.5f}, halfway},
        {"over nothing", {-3.0f, 1.0f, 0.5f}, halfway},
        {"back over the dark texel", {0.1f, 0.5f, 0.9f}, kDark},
    };
    for (const Step& s : steps) {
        StandAt(s.position);
        for (const auto& material : tinted) {
            const Color c = material->GetColor("_MainColor");
            EXPECT_NEAR(c.r, s.tint.r, 0.01f) << s.what;
            EXPECT_NEAR(c.g, s.tint.g, 0.01f) << s.what;
            EXPECT_NEAR(c.b, s.tint.b, 0.01f) << s.what;
        }
    }
}

TEST_F(LightMapTinter, DestroyingRestoresTheColoursFromInitialize) {
    StandAt({0.25f, 1.0f, 0.5f});
    ASSERT_EQ(tinted[0]->GetColor("_MainColor"), kDark);
    // A frame follows so that the destruction is carried out before the colours are read.
    Object::Destroy(tinter);
    Frames(1);
    EXPECT_EQ(tinted[0]->GetColor("_MainColor"), kStart)
        << "listed twice, restored to its first colour";
    // This material was never given a colour, so what comes back is the white it had when
    // Initialize ran.
    EXPECT_EQ(tinted[1]->GetColor("_MainColor"), Color::white) << "the shader's default it had";
}
