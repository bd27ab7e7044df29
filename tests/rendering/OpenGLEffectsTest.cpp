// On the real OpenGL backend (under xvfb-run without a display): the shadow's fallback, and the
// bloom and the radial blur changing what reaches the screen. The images go to
// <build>/test-output/rendering for a look.
#include "RenderingFixture.h"

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GLTestWindow.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelAsserts.h"
#include "platform/render/Primitives.h"
#include "platform/render/Projector.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/Texture2D.h"
#include "rendering/CameraRescaleScript.h"
#include "rendering/FastMobileBloom.h"
#include "rendering/RadialBlur.h"
#include "rendering/RealTimeShadowProjector.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

using namespace tv;

namespace {

// Frames steps the world and Frame draws it once, saves the picture and returns it. A test whose
// component prepares itself during an update has to call Frames before Frame.
class OpenGLEffects : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A skip raised in the base set-up returns from that function only, so this check keeps
        // the rest from running without a usable window.
        if (IsSkipped()) return;
        MaterialFile::Register();
        Resources::Install();
        FreshGame();
        // With fixed steps, a run of n frames covers n times 0.1 s whatever the speed of the
        // machine.
        Time::SetFixedStep(0.1f);
        Time::Reset();
        GameData::enableLogging = true;
    }
    void TearDown() override { FreshGame(); }

    // A null texture leaves the material's main texture as the shader sets it up. The material is
    // made through Object::Own and handed back as a plain pointer, so callers use it without
    // deleting it.
    static Material* Unlit(const Color& color, Texture* texture = nullptr) {
        Material* material = Object::Own<Material>(Shader::Find("Unlit/Texture"));
        material->SetColor(color);
        if (texture) material->SetMainTexture(texture);
        return material;
    }

    // The mesh comes from the shared primitives, so a shape's size is set through its transform
    // and the mesh itself must not be edited for one test.
    static GameObject* Shape(const char* name, PrimitiveType type, const Vector3& position,
                             const Vector3& scale, Material* material) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->transform()->SetLocalScale(scale);
        object->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(type);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return object;
    }

    // An orthographic camera at z = -5 looking along +z, two units of the world high.
    static Camera* FrontCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->transform()->SetPosition({0, 0, -5});
        Camera* camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        // This is half the visible height: y runs from -1 to 1, and a quad scaled to 0.4 reaches
        // from -0.2 to 0.2 around its centre.
        camera->orthographicSize = 1.0f;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black;
        // With multisampling off, pixels along an edge are not blended from several samples, which
        // keeps the colour comparisons simple.
        camera->allowMSAA = false;
        return camera;
    }

    static std::unique_ptr<Texture2D> Frame(const char* file) {
        // A render system is made for each call, so two calls in one test give two independent
        // pictures of the world as it stands at that moment.
        RenderSystem system(RenderOptions{});
        system.OnRender();
        auto screen = RenderSystem::CaptureScreen();
        const std::filesystem::path folder =
            std::filesystem::path(TV_BUILD_DIR) / "test-output" / "rendering";
        // An existing folder is no error here, so each test can ask for it again, in whatever
        // order the tests run.
        std::filesystem::create_directories(folder);
        RenderSystem::WritePNG(*screen, (folder / file).string());
        return screen;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().StepFrame();
    }

    // A plain mean without weights for the eye: the orange (0.9, 0.5, 0.1) used for the characters
    // gives 0.5, well away from both black and white.
    static float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }
};

}  // namespace

TEST_F(OpenGLEffects, ShadowFallsBackToAFollowingBlobOnOpenGL) {
    // The fallback depends on the device's version text, so the test stops here if that text does
    // not name OpenGL.
    ASSERT_NE(SystemInfo::graphicsDeviceVersion().find("OpenGL"), std::string::npos);
    Shape("Floor", PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1}, Unlit(Color::white));
    GameObject* character = Shape("Character", PrimitiveType::Sphere, {0, 0.5f, 0},
                                  {0.4f, 0.4f, 0.4f}, Unlit(Color(0.9f, 0.5f, 0.1f)));
    // The character stands at the origin when Initialize runs, and the blob's later position is
    // judged against the place it is moved to.
    character->transform()->SetPosition({0, 0, 0});
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 4, 0});
    cameraObject->transform()->SetEulerAngles({90, 0, 0});  // looking straight down
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black;

    // The capture has to exist before Initialize, which reports the missing support while it runs.
    LogCapture log;
    auto* shadow = character->AddComponent<RealTimeShadowProjector>();
    // False means that no real-time rig was built; the blob is still put in place, as the lookups
    // further down show.
    EXPECT_FALSE(shadow->Initialize(nullptr, {0, 4, 0}));
    EXPECT_TRUE(log.Contains("Real time shadow projector technology not supported"));
    // The component is looked up after a stepped frame, which leaves time for a removal that takes
    // effect at the end of the frame.
    Frames(1);
    EXPECT_EQ(character->GetComponent<RealTimeShadowProjector>(), nullptr)
        << "the component removed itself";
    EXPECT_EQ(GameObject::Find("ProjectorRenderCamera"), nullptr);

    // The blob goes by the same name as the projector of the real-time rig. What tells them apart
    // is the missing render camera and the values below: size 0.5 rather than 3, near plane 1.5
    // rather than 0.5.
    GameObject* blob = GameObject::Find("BlobShadowProjector");
    ASSERT_NE(blob, nullptr) << "the blob stays with the character";
    Projector* projector = blob->GetComponent<Projector>();
    EXPECT_FLOAT_EQ(projector->orthographicSize, 0.5f);
    EXPECT_FLOAT_EQ(projector->nearClipPlane, 1.5f);
    EXPECT_EQ(projector->material.get(), Resources::Load<Material>("Misc/BlobShadow_Material"))
        << "keeps the template's own material";

    // The shadow component is gone by now, so the following has to work without it. From (1, 0,
    // -0.5) the blob is expected two units higher, at (1, 2, -0.5).
    character->transform()->SetPosition({1.0f, 0.0f, -0.5f});
    Frames(1);
    EXPECT_EQ(blob->transform()->position(), Vector3(1.0f, 2.0f, -0.5f));

    const auto screen = Frame("blob-shadow.png");
    // Turns a point of the world into the pixel that shows it, cutting the fractions off. The
    // point must lie within the camera's view.
    const auto at = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return screen->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Beside the small ball the floor is darkened by the blob; further away it is white.
    const float underBlob = Brightness(at({1.25f, 0.0f, -0.5f}));
    // The dark sample lies 0.25 from the blob's centre at x = 1, within its half size of 0.5. This
    // one is 3 units away in x and 2 in z, so the blob cannot reach it.
    const float open = Brightness(at({-2.0f, 0.0f, 1.5f}));
    EXPECT_GT(open, 0.95f);
    // The margin of 0.2 asks for a plain darkening: with the open floor at 1.0, the floor under
    // the blob must be below 0.8.
    EXPECT_LT(underBlob, open - 0.2f);
}

TEST_F(OpenGLEffects, TheRealTimeShadowTextureHoldsTheCharacterAsABlackSilhouette) {
    // The real-time rig is built where render textures work and the device is no OpenGL one;
    // its frames are then drawn by OpenGL, which draws the character for real.
    GraphicsDevice::UseNull(320, 240);
    // The version text is static and outlives the test, so the old value is kept to be put back.
    const std::string playersDevice = RealTimeShadowProjector::headlessDeviceVersion;
    RealTimeShadowProjector::headlessDeviceVersion = "Metal (test)";
    GameObject* character = Shape("Character", PrimitiveType::Sphere, {0, 0, 0}, {1.2f, 1.2f, 1.2f},
                                  Unlit(Color(0.9f, 0.5f, 0.1f)));
    auto* shadow = character->AddComponent<RealTimeShadowProjector>();
    // The result is only stored here. An assertion at this point would leave the test on failure,
    // with the changed version text and the headless device still in force for what follows.
    const bool realTime = shadow->Initialize(nullptr, {0, 4, 0});
    RealTimeShadowProjector::headlessDeviceVersion = playersDevice;
    // OpenGL has to be back before the next frame is stepped, because the silhouette is drawn
    // during that frame.
    GraphicsDevice::UseOpenGL(*window());
    ASSERT_TRUE(realTime);
    Frames(1);  // its late update: the white fill, then the character with the silhouette shader

    RenderTexture* texture = shadow->targetTexture.get();
    ASSERT_NE(texture, nullptr);
    Texture2D image(texture->width(), texture->height());
    // ReadPixels copies from the active render texture, so the shadow's texture is made active for
    // the read and released again right after it.
    RenderTexture::SetActive(texture);
    image.ReadPixels(
        Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())), 0,
        0);
    RenderTexture::SetActive(nullptr);
    // The rig looks straight down at the character from (0, 4, 0), which puts the silhouette in
    // the middle of the texture.
    const Color middle = image.GetPixel(texture->width() / 2, texture->height() / 2);
    // Pixel (8, 8) is inside the shadow camera's rectangle, which starts at 2, so it shows that
    // camera's own white and not merely the fill of the rim. Brightness leaves the alpha out.
    const Color corner = image.GetPixel(8, 8);
    // The character's own orange would give 0.5, so a limit of 0.1 rules out a draw with its
    // normal material.
    EXPECT_LT(Brightness(middle), 0.1f) << "the character is black, not its own colour";
    EXPECT_GT(Brightness(corner), 0.9f) << "around it the texture stays white";
}

TEST_F(OpenGLEffects, BloomSpreadsBrightPixelsIntoTheirSurroundings) {
    Camera* camera = FrontCamera();
    Shape("Bright", PrimitiveType::Quad, {0, 0, 0}, {0.4f, 0.4f, 1}, Unlit(Color::white));
    Shape("Dim", PrimitiveType::Quad, {-0.9f, 0, 0}, {0.3f, 0.3f, 1},
          Unlit(Color(0.2f, 0.2f, 0.2f)));
    // Taken before the component is added, so the two pictures differ by the bloom alone.
    const auto before = Frame("bloom-off.png");

    FastMobileBloom* bloom = camera->gameObject()->AddComponent<FastMobileBloom>();
    Material material(Shader::Find("Hidden/FastBloom"));
    // The component gets a pointer to a local material, which must stay alive for as long as
    // frames are drawn with it.
    bloom->fastBloomMaterial = &material;
    const auto after = Frame("bloom-on.png");

    // The image is a parameter so that the same point of the world can be read from both pictures.
    const auto pixel = [&](const Texture2D& image, const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The bright square ends at x = 0.2, so the first point is 0.05 outside it. The second is near
    // the upper right of the view, and the third is the centre of the dim square.
    const Vector3 beside(0.25f, 0.0f, 0.0f), far(0.9f, 0.8f, 0.0f), dim(-0.9f, 0.0f, 0.0f);
    EXPECT_TRUE(ColorNear(pixel(*before, beside), Color::black));
    EXPECT_GT(Brightness(pixel(*after, beside)), 0.1f) << "light spills past the bright square";
    EXPECT_TRUE(ColorNear(pixel(*after, far), Color::black))
        << "far from anything bright stays dark";
    EXPECT_TRUE(ColorNear(pixel(*after, {0, 0, 0}), Color::white));
    EXPECT_TRUE(ColorNear(pixel(*after, dim), pixel(*before, dim)))
        << "below the threshold nothing blooms";
}

TEST_F(OpenGLEffects, RadialBlurSmearsAwayFromTheCentreOnly) {
    Camera* camera = FrontCamera();
    auto* stripes = Object::Own<Texture2D>(16, 1);
    // Point filtering keeps the stripes hard-edged, so softened edges in the later picture come
    // from the blur and not from the texture.
    stripes->filterMode = FilterMode::Point;
    for (int x = 0; x < 16; ++x)
        stripes->SetPixel(x, 0, x % 2 ? Color::white : Color(0.1f, 0.1f, 0.6f));
    stripes->Apply();
    // Sixteen texels over a width of 4 make stripes 0.25 units wide, and a height of 2 fills the
    // view from top to bottom.
    Shape("Stripes", PrimitiveType::Quad, {0, 0, 0}, {4, 2, 1}, Unlit(Color::white, stripes));
    const auto before = Frame("radial-blur-off.png");

    RadialBlur* blur = camera->gameObject()->AddComponent<RadialBlur>();
    blur->rbShader = Shader::Find("Hidden/RadialBlur");
    // The shader is assigned after the component was added, and this frame lets the component take
    // it up before its state is read.
    Frames(1);
    EXPECT_TRUE(blur->usesImageSize()) << "OpenGL devices pass the image size";
    const auto after = Frame("radial-blur-on.png");

    const int w = before->width(), h = before->height();
    int changedOutside = 0, outside = 0;
    // Sampling every third pixel in both directions reads about a ninth of the image, which is
    // enough for a share.
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            const float dx = static_cast<float>(x) / static_cast<float>(w) - 0.5f;
            const float dy = static_cast<float>(y) / static_cast<float>(h) - 0.5f;
            // Offsets are fractions of the image, so this skips what lies within 0.4 of the centre
            // (0.4 squared is 0.16). At half height, x = 0.2w gives 0.09 and is skipped, while x =
            // 0 gives 0.25 and counts.
            if (dx * dx + dy * dy < 0.16f) continue;
            ++outside;
            if (!ColorNear(before->GetPixel(x, y), after->GetPixel(x, y), 0.05f)) ++changedOutside;
        }
    // Pixels inside an even stripe can keep their colour, so a quarter is asked for, not all. The
    // strict comparison also fails if no pixel was sampled at all.
    EXPECT_GT(changedOutside, outside / 4) << "the outer image is smeared";
    EXPECT_TRUE(ColorNear(before->GetPixel(w / 2, h / 2), after->GetPixel(w / 2, h / 2), 0.02f))
        << "the centre stays sharp";
    // The shader takes the image's width as "_iHeight" and its height as "_iWidth" (the
    // window is wider than high, so a swap shows).
    ASSERT_NE(w, h);
    const Material* const material = blur->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFloat("_iHeight"), static_cast<float>(w));
    EXPECT_FLOAT_EQ(material->GetFloat("_iWidth"), static_cast<float>(h));
}

TEST_F(OpenGLEffects, ReducedRenderReachesTheWholeScreen) {
    Camera* camera = FrontCamera();
    // Red sets the background apart from black, so an area that the picture never reached cannot
    // pass for background.
    camera->backgroundColor = Color::red;
    Shape("Square", PrimitiveType::Quad, {0, 0, 0}, {1, 1, 1}, Unlit(Color::green));
    auto* rescale = camera->gameObject()->AddComponent<CameraRescaleScript>();
    rescale->mode = CameraRescaleScript::Modes::DownSample;
    rescale->downSample = CameraRescaleScript::DownSamples::Quarter;
    // GetSize is called by hand, after the mode and the factor have been set.
    rescale->GetSize(CameraRescaleScript::ResizeMode::None);
    const auto screen = Frame("rescaled.png");
    // Any redirection of the camera into a smaller image must be over once the frame is drawn.
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
    const int w = screen->width(), h = screen->height();
    EXPECT_TRUE(ColorNear(screen->GetPixel(w / 2, h / 2), Color::green));
    // One pixel in from each corner: a reduced picture left in one part of the screen could not
    // cover all four. The first pair fixes the element type, so the others can be bare braces.
    for (const auto& [x, y] : {std::pair{1, 1}, {w - 2, h - 2}, {1, h - 2}, {w - 2, 1}})
        EXPECT_TRUE(ColorNear(screen->GetPixel(x, y), Color::red)) << x << "," << y;
}
