/*
 * Checks the life of a character's shadow rig on the headless device, from building through
 * following and drawing to removal. The fixture changes the reported device version so that
 * Initialize takes the real-time path, and puts the old one back afterwards. A test makes a
 * character, calls Initialize, steps frames where updates matter, and then reads the component,
 * the world and the texture's pixels. The last test restores the old version early to follow the
 * blob path instead.
 */
#include "RenderingFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderTexture.h"
#include "rendering/RealTimeShadowProjector.h"

using namespace tabbyvale;

using namespace tv;

namespace {

// Any layer other than 0 would do: it gives the mask 1 << 9 = 512, which cannot be mistaken for
// the mask of layer 0.
constexpr int kCharacterLayer = 9;

class ShadowProjector : public RenderingFixture {
protected:
    // The real-time rig needs a device that is not OpenGL; the headless one stands in for one.
    void SetUp() override {
        RenderingFixture::SetUp();
        // Saved before it is overwritten, since the static value would otherwise carry over into
        // later tests.
        playersDevice = RealTimeShadowProjector::headlessDeviceVersion;
        RealTimeShadowProjector::headlessDeviceVersion = "Metal (test)";
    }
    void TearDown() override {
        RealTimeShadowProjector::headlessDeviceVersion = playersDevice;
        RenderingFixture::TearDown();
    }
    std::string playersDevice;

    // Layer and position are set before the component is added, and Initialize is left to the
    // test. Each call replaces the remembered character, so a test that calls it again first gets
    // rid of the old one.
    RealTimeShadowProjector* MakeCharacter() {
        character = GameObject::Create("Character");
        character->SetLayer(kCharacterLayer);
        character->transform()->SetPosition(kPosition);
        return character->AddComponent<RealTimeShadowProjector>();
    }

    // Passing null through lets a failed lookup end in a failed assertion instead of a crash.
    static Projector* ProjectorOf(GameObject* object) {
        return object ? object->GetComponent<Projector>() : nullptr;
    }

    const Vector3 kPosition{1.0f, 0.0f, 2.0f};
    // Together with the position this puts the rig at (1, 4, 1). The sideways part makes the view
    // slant, so a rig that merely looks straight down would be noticed.
    const Vector3 kOffset{0.0f, 4.0f, -1.0f};
    GameObject* character = nullptr;
};

}  // namespace

TEST_F(ShadowProjector, BuildsTheRealTimeRigWhereRenderTexturesWork) {
    RealTimeShadowProjector* shadow = MakeCharacter();
    ASSERT_TRUE(shadow->Initialize(nullptr, kOffset));

    GameObject* projectorObject = GameObject::Find("BlobShadowProjector");
    ASSERT_NE(projectorObject, nullptr);
    EXPECT_EQ(shadow->projectorObject(), projectorObject);
    EXPECT_EQ(projectorObject->transform()->position(), kPosition + kOffset);
    Projector* projector = ProjectorOf(projectorObject);
    ASSERT_NE(projector, nullptr);
    EXPECT_FLOAT_EQ(projector->orthographicSize, 3.0f);
    EXPECT_FLOAT_EQ(projector->nearClipPlane, 0.5f);

    RenderTexture* texture = shadow->targetTexture.get();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "ShadowProjectTexture");
    EXPECT_EQ(texture->width(), 512);
    EXPECT_EQ(texture->height(), 512);
    EXPECT_EQ(texture->depth, 24);
    EXPECT_EQ(texture->format, RenderTextureFormat::ARGB32);

    // The projector throws this character's own copy of the material, carrying the texture.
    Material* asset = Resources::Load<Material>("Misc/BlobShadow_Material");
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(projector->material.get(), asset);
    EXPECT_EQ(projector->material.get(), shadow->shadowMaterial());
    EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), texture);
    // Writing the texture into the shared asset would make every user of that asset show this
    // character's shadow.
    EXPECT_NE(asset->GetTexture("_ShadowTex"), texture);

    Camera* camera = shadow->renderCamera.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), "ProjectorRenderCamera");
    EXPECT_FALSE(camera->enabled()) << "rendered on demand only";
    EXPECT_EQ(camera->transform()->position(), kPosition + kOffset);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
    EXPECT_EQ(camera->backgroundColor, Color(1, 1, 1, 0));
    EXPECT_EQ(camera->targetTexture.get(), texture);
    // A margin of two pixels on each side of 512: the rectangle covers 2 to 509 and leaves 0, 1,
    // 510 and 511 to the white fill.
    EXPECT_EQ(camera->pixelRect(), Rect(2, 2, 508, 508));
    // The rig aims 0.9 above the character's position. The position cancels out, leaving (0, 0.9,
    // 0) - (0, 4, -1) = (0, -3.1, 1) before normalising.
    const Vector3 towardsBody =
        glm::normalize(kPosition + 0.9f * kVectorUp - (kPosition + kOffset));
    // A dot product of 0.9999 between unit vectors allows a deviation of about 0.8 degrees.
    EXPECT_GT(glm::dot(camera->transform()->forward(), towardsBody), 0.9999f);
    EXPECT_LT(Angle(projectorObject->transform()->rotation(), camera->transform()->rotation()),
              0.01f)
        << "projector and camera share one viewpoint";
}

TEST_F(ShadowProjector, ProjectorAndCameraFollowTheCharacter) {
    RealTimeShadowProjector* shadow = MakeCharacter();
    ASSERT_TRUE(shadow->Initialize(nullptr, kOffset));
    const Vector3 moved(-3.0f, 0.5f, 7.0f);
    character->transform()->SetPosition(moved);
    // One frame must be enough: both objects are expected at (-3, 4.5, 6) right after the move.
    Frames(1);
    EXPECT_EQ(shadow->projectorObject()->transform()->position(), moved + kOffset);
    EXPECT_EQ(shadow->renderCamera->transform()->position(), moved + kOffset);
}

TEST_F(ShadowProjector, DrawsTheCharactersLayerAndAValidExtraLayer) {
    struct Case {
        int renderLayer;
        uint32_t mask;
    };
    const uint32_t own = 1u << kCharacterLayer;
    // Only 1 to 31 add a bit: 5 gives 512 | 32 = 544. Zero, negative numbers and 32 or more leave
    // the character's layer alone, and shifting a 32-bit value by 32 or more would be undefined in
    // C++.
    const Case cases[] = {
        {0, own}, {-4, own}, {5, own | 1u << 5}, {31, own | 1u << 31}, {32, own}, {70, own},
    };
    for (const Case& c : cases) {
        // Each case starts in an empty world, so no rig or character of the case before is left in
        // it.
        World::Get().Clear();
        RealTimeShadowProjector* shadow = MakeCharacter();
        ASSERT_TRUE(shadow->Initialize(nullptr, kOffset, c.renderLayer));
        EXPECT_EQ(shadow->renderCamera->cullingMask, c.mask) << c.renderLayer;
    }
}

TEST_F(ShadowProjector, ASecondInitializeBuildsNothingNew) {
    RealTimeShadowProjector* shadow = MakeCharacter();
    ASSERT_TRUE(shadow->Initialize(nullptr, kOffset));
    const size_t objects = World::Get().objectCount();
    RenderTexture* texture = shadow->targetTexture.get();
    Camera* camera = shadow->renderCamera.get();

    // It still reports success, but the new layer is ignored: the mask stays 512 and does not
    // become 512 | 8 = 520.
    EXPECT_TRUE(shadow->Initialize(nullptr, kOffset, 3));
    EXPECT_EQ(World::Get().objectCount(), objects);
    EXPECT_EQ(shadow->targetTexture.get(), texture);
    EXPECT_EQ(shadow->renderCamera.get(), camera);
    EXPECT_EQ(camera->cullingMask, 1u << kCharacterLayer);
}

TEST_F(ShadowProjector, EachFrameFillsTheTextureWhiteWithoutLeavingACamera) {
    RealTimeShadowProjector* shadow = MakeCharacter();
    ASSERT_TRUE(shadow->Initialize(nullptr, kOffset));
    // Counted after Initialize, so the rig's own disabled camera is included and only a camera
    // left behind by the frames would change the number.
    const size_t cameras = Camera::Registry().size();
    const size_t objects = World::Get().objectCount();
    Frames(3);
    EXPECT_EQ(Camera::Registry().size(), cameras);
    EXPECT_EQ(World::Get().objectCount(), objects);
    // The lookup includes inactive objects, so a fill camera that was merely switched off would be
    // found too.
    EXPECT_EQ(GameObject::FindIncludingInactive("WhiteCamera"), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty()) << "no enabled camera for the regular pass";

    // The white fill covers the whole texture; the shadow camera then clears only inside its
    // rectangle, to white with no alpha, so the two-pixel rim keeps the opaque white.
    const std::vector<uint8_t>& pixels = shadow->targetTexture->CpuPixels();
    ASSERT_EQ(pixels.size(), 512u * 512u * 4u);
    const auto at = [&](int x, int y) {
        // Rows follow one another with four bytes per pixel: (1, 300) starts at (300 * 512 + 1) *
        // 4 = 614404.
        const size_t i = (static_cast<size_t>(y) * 512 + static_cast<size_t>(x)) * 4;
        // Widened to int so that a failed comparison prints numbers and not characters.
        return std::array<int, 4>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    };
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 300}, {511, 511}, {300, 510}})
        EXPECT_EQ(at(x, y), (std::array<int, 4>{255, 255, 255, 255})) << x << "," << y;
    // The first and last pixels of the rectangle and its middle. This character has no renderer,
    // so even the middle keeps the clear colour.
    for (const auto& [x, y] : {std::pair{2, 2}, {256, 256}, {509, 509}})
        EXPECT_EQ(at(x, y), (std::array<int, 4>{255, 255, 255, 0})) << x << "," << y;
}

TEST_F(ShadowProjector, DestroyingTheComponentRemovesTheWholeRig) {
    RealTimeShadowProjector* shadow = MakeCharacter();
    ASSERT_TRUE(shadow->Initialize(nullptr, kOffset));
    // These references read as null once their object is destroyed, where plain pointers would
    // dangle. They are taken while the component still exists, because it is the way to reach the
    // rig.
    const Ref<GameObject> projector = shadow->projectorObject();
    const Ref<GameObject> camera = shadow->renderCamera->gameObject();
    const Ref<Material> material = shadow->shadowMaterial();
    const Ref<RenderTexture> texture = shadow->targetTexture.get();
    Frames(1);

    Object::Destroy(shadow);
    // Destruction is checked after a stepped frame. The character itself stays, so the rig has to
    // go with the component and not with its owner.
    Frames(1);
    EXPECT_EQ(character->GetComponent<RealTimeShadowProjector>(), nullptr);
    EXPECT_EQ(projector.get(), nullptr);
    EXPECT_EQ(camera.get(), nullptr);
    EXPECT_EQ(material.get(), nullptr);
    EXPECT_EQ(texture.get(), nullptr);
    EXPECT_NE(Resources::Load<Material>("Misc/BlobShadow_Material"), nullptr)
        << "the asset itself stays";
}

TEST_F(ShadowProjector, UninitializedComponentDoesNothing) {
    RealTimeShadowProjector* shadow = MakeCharacter();
    const size_t objects = World::Get().objectCount();
    Frames(3);
    EXPECT_EQ(World::Get().objectCount(), objects);
    // Removal must also cope with a component that never built a rig.
    Object::Destroy(shadow);
    Frames(1);
    EXPECT_EQ(World::Get().objectCount(), objects);
}

// Headless runs take the path players get on their OpenGL device: the plain blob, which goes
// when its character goes (one game after another must not pile up shadows).
TEST_F(ShadowProjector, TheHeadlessDeviceFallsBackAsOpenGLDoesAndTheBlobGoesWithItsCharacter) {
    // With the old version text back, the component chooses the blob. The fixture's teardown then
    // writes the same value once more.
    RealTimeShadowProjector::headlessDeviceVersion = playersDevice;
    EXPECT_TRUE(RealTimeShadowProjector::UsesBlobOnly());
    // Counted before there is a character, so each round must bring the world back to exactly this
    // number. A blob left by the first round would already fail there.
    const size_t before = World::Get().objectCount();
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        RealTimeShadowProjector* shadow = MakeCharacter();
        EXPECT_FALSE(shadow->Initialize(nullptr, kOffset));
        Frames(1);
        const Ref<GameObject> blob = GameObject::Find("BlobShadowProjector");
        ASSERT_NE(blob.get(), nullptr);
        // Expected at (1, 2, 2), whereas the offset passed to Initialize would have given (1, 4,
        // 1).
        EXPECT_EQ(blob->transform()->position(), kPosition + Vector3(0.0f, 2.0f, 0.0f))
            << "its own place above the character, not the real-time camera's offset";
        EXPECT_EQ(GameObject::Find("ProjectorRenderCamera"), nullptr);

        // This time the character is destroyed, not the component, so the blob has to notice the
        // loss of what it follows.
        Object::Destroy(character);
        Frames(1);
        EXPECT_EQ(blob.get(), nullptr);
        EXPECT_EQ(World::Get().objectCount(), before);
    }
}
