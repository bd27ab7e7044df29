/*
 * Builds one scene in the world, renders it as a full frame through RenderSystem and compares
 * single pixels of the captured screen with colours worked out by hand. Build() fills the world,
 * OnRender() draws it, CaptureScreen() fetches the image, and Pixel() projects a world position
 * through the scene's camera to find the pixel to test. Changes to layers, masks or renderers must
 * come between Build() and OnRender() to show in the capture. HalfRed sits on the main camera, so
 * expected colours have half the red of what was drawn. World and ambient light are shared by the
 * whole process, so TearDown() resets them after each test.
 */
#include "GLTestWindow.h"
#include "PixelAsserts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBehaviour.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

using namespace tv;

namespace {

// Halves the red channel of the whole image, so the test sees that the post-process ran.
class HalfRed : public CameraBehaviour {
    TV_CLASS(HalfRed, CameraBehaviour)
public:
    // Announces the effect, so that OnRenderImage() takes part in the frame.
    bool HasImageEffect() const override { return true; }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        // Built on the first call and kept for later frames and tests, so the shader is looked up
        // once.
        static Material tint(Shader::Find("Hidden/Blit"));
        // The blit multiplies the source by this colour: red 1.0 leaves as 0.5, while green, blue
        // and alpha pass unchanged.
        tint.SetColor(Color(0.5f, 1.0f, 1.0f, 1.0f));
        Graphics::Blit(source, destination, &tint, 0);
    }
};

}  // namespace

#include "platform/core/Reflection.h"
// Stands outside the unnamed namespace, whose names are still visible here in the same source
// file.
TV_REGISTER_CLASS(HalfRed) {}

namespace {

// Leaves rotation and scale at their defaults, so a quad faces -z, towards the main camera, and a
// plane lies flat. The mesh is the shared one for its type: changing it would change the other
// objects that use it.
GameObject* Shape(const char* name, PrimitiveType type, const Vector3& position,
                  Material* material) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(type);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return object;
}

// The material comes from Object::Own as a plain pointer that the tests do not delete. Without a
// texture the main texture stays unset, which suits the materials that show a plain colour.
Material* Make(const char* shader, const Color& color, Texture* texture = nullptr) {
    Material* material = Object::Own<Material>(Shader::Find(shader));
    material->SetColor(color);
    if (texture) material->SetMainTexture(texture);
    return material;
}

class FixtureScene : public GLTest {
protected:
    // Without the clear, Find("Cube") in the next test could meet a leftover of this one. It also
    // runs when SetUp() skipped the test, so it must not rely on Build() having run.
    void TearDown() override {
        World::Get().Clear();
        RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.4f, 1.0f);
    }

    // Lit red cube and green sphere, a two-colour textured quad, a particle, a quad showing what
    // a second camera rendered into a texture, a black projector square on a grey floor, and
    // a post-process halving red.
    void Build() {
        RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.4f, 1.0f);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform()->SetPosition({0, 1.5f, -7});
        camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
        cameraObject->AddComponent<HalfRed>();

        Light* light = GameObject::Create("Sun")->AddComponent<Light>();
        // With the ambient 0.4 this gives 0.4 + 0.6 = 1.0 on faces turned to the camera, so they
        // show their full material colour. The floor's normal is at a right angle to the light, so
        // it gets ambient 0.4 alone.
        light->intensity = 0.6f;  // along +z: straight onto the faces that look at the camera

        Shape("Cube", PrimitiveType::Cube, {-2, 1, 0}, Make("Diffuse", Color::red));
        Shape("Sphere", PrimitiveType::Sphere, {2, 1, 0}, Make("Diffuse", Color::green));
        Shape("Floor", PrimitiveType::Plane, {0, 0, 0}, Make("Diffuse", Color::white));

        auto* twoTone = Object::Own<Texture2D>(2, 1);
        // Keeps the two texels from blending. The quad is 1 wide, so x = -0.25 is u = 0.25 and
        // falls in texel 0, and x = 0.25 is u = 0.75 and falls in texel 1.
        twoTone->filterMode = FilterMode::Point;
        twoTone->SetPixel(0, 0, Color::blue);
        twoTone->SetPixel(1, 0, Color::yellow);
        twoTone->Apply();
        Shape("Picture", PrimitiveType::Quad, {0, 3, 0},
              Make("Unlit/Texture", Color::white, twoTone));

        offscreen = Object::Own<RenderTexture>(32, 32, 24);
        GameObject* mirrorObject = GameObject::Create("MirrorCamera");
        Camera* mirror = mirrorObject->AddComponent<Camera>();
        mirror->clearFlags = CameraClearFlags::SolidColor;
        mirror->backgroundColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
        // No layer passes, so rendering leaves just the background colour in the texture; that
        // orange is what the Mirror quad must show.
        mirror->cullingMask = 0;
        mirror->targetTexture = offscreen;
        // Switched off and then rendered once by hand, so the texture is filled here, before the
        // main camera samples it. The target must be set by then, or the image would go elsewhere.
        mirror->SetEnabled(false);
        mirror->Render();
        Shape("Mirror", PrimitiveType::Quad, {-2, 3, 0},
              Make("Unlit/Texture", Color::white, offscreen));

        GameObject* sparkObject = GameObject::Create("Spark");
        sparkObject->transform()->SetPosition({2, 3, 0});
        ParticleSystem* spark = sparkObject->AddComponent<ParticleSystem>();
        spark->shape = ParticleShape::Point;
        // With no speed the particle stays at the emitter, where the test looks for it.
        spark->startSpeedMin = spark->startSpeedMax = 0.0f;
        spark->startSizeMin = spark->startSizeMax = 1.0f;
        // No particles come by themselves; the one emitted by hand below is the whole effect.
        spark->emissionRate = 0.0f;
        spark->Emit(1);

        auto* black = Object::Own<Texture2D>(4, 4);
        black->Fill(Color::black);
        black->wrapMode = TextureWrapMode::Clamp;
        black->Apply();
        Material* shadow = Make("Projector/Multiply", Color::white);
        shadow->SetTexture("_ShadowTex", black);
        GameObject* projectorObject = GameObject::Create("Shadow");
        projectorObject->transform()->SetPosition({0, 2, -2});
        // Turning 90 degrees about x takes the forward axis from +z to -y.
        projectorObject->transform()->SetEulerAngles({90, 0, 0});  // looking down
        Projector* projector = projectorObject->AddComponent<Projector>();
        projector->orthographicSize = 0.5f;
        projector->material = shadow;
        // The floor is 2 units below the projector, well within this range.
        projector->farClipPlane = 5.0f;
    }

    // Gives the colour of whatever covers the point on screen, which may be something nearer.
    // Build() must have set the camera, and the point must project inside the image. The cast
    // drops the fraction, so 120.7 reads pixel 120.
    Color Pixel(const Texture2D& screen, const Vector3& world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return screen.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Set by Build(); null until then.
    Camera* camera = nullptr;
    RenderTexture* offscreen = nullptr;
};

}  // namespace

TEST_F(FixtureScene, ShowsEveryKindOfDrawAtItsPlace) {
    Build();
    RenderSystem system(RenderOptions{});
    system.OnRender();
    const auto screen = RenderSystem::CaptureScreen();
    // Pixel() works in screen coordinates, so an image of another size would make the checks below
    // meaningless.
    ASSERT_EQ(screen->width(), Screen::width());

    struct Expect {
        const char* what;
        Vector3 world;
        Color color;  // before the post-process halves red
        float tolerance;
    };
    // Solid shapes are probed on their near surface: centre z = 0 less half a unit is -0.5. The
    // floor probe at x = 1.5 keeps clear of the shadow at x = 0. The background probe rises 4.5
    // over a depth of 12 (0.375), above the Picture's top edge, which rises 2 over 7 (0.29).
    const Expect expects[] = {
        {"lit cube face", {-2, 1, -0.5f}, Color::red, 0.03f},
        {"lit sphere front", {2, 1, -0.5f}, Color::green, 0.05f},
        {"texture left texel", {-0.25f, 3, 0}, Color::blue, 0.02f},
        {"texture right texel", {0.25f, 3, 0}, Color::yellow, 0.02f},
        {"render-texture round trip", {-2, 3, 0}, Color(1.0f, 0.5f, 0.0f, 1.0f), 0.02f},
        {"particle centre", {2, 3, 0}, Color(0.98f, 0.98f, 0.98f, 1.0f), 0.06f},
        {"floor in ambient light", {1.5f, 0, -2}, Color(0.4f, 0.4f, 0.4f, 1.0f), 0.02f},
        {"projected shadow", {0, 0, -2}, Color::black, 0.02f},
        {"background", {0, 6, 5}, Color(0.1f, 0.1f, 0.1f, 1.0f), 0.02f},
    };
    for (const Expect& e : expects) {
        Color expected = e.color;
        // For the floor this turns 0.4, 0.4, 0.4 into 0.2, 0.4, 0.4, so an effect that did not run
        // fails the test.
        expected.r *= 0.5f;
        expected.a = 1.0f;
        EXPECT_TRUE(ColorNear(Pixel(*screen, e.world), expected, e.tolerance)) << e.what;
    }
}

TEST_F(FixtureScene, CulledLayersAndDisabledRenderersAreNotDrawn) {
    Build();
    GameObject* cube = GameObject::Find("Cube");
    cube->SetLayer(5);
    // Clears bit 5 alone, so objects on the other layers are still drawn.
    camera->cullingMask = ~(1u << 5);
    // Takes the other way out of the frame: the object and its layer stay as they are, and just
    // its renderer is off.
    GameObject::Find("Sphere")->GetComponent<MeshRenderer>()->SetEnabled(false);
    RenderSystem system(RenderOptions{});
    system.OnRender();
    const auto screen = RenderSystem::CaptureScreen();
    // The point is at the camera's own height of 1.5, so the line of sight is level: it does not
    // meet the floor and passes under the Mirror quad, whose lower edge is at 2.5. What remains is
    // the background, with red 0.1 halved to 0.05.
    EXPECT_TRUE(ColorNear(Pixel(*screen, {-2, 1.5f, 0}), Color(0.05f, 0.1f, 0.1f, 1.0f)))
        << "culled cube";
    EXPECT_TRUE(ColorNear(Pixel(*screen, {2, 1.5f, 0}), Color(0.05f, 0.1f, 0.1f, 1.0f)))
        << "disabled sphere";
}
