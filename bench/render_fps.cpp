// Frames per second of the render fixture scene at 1280x720 next to an empty SDL2/GL loop
// (clear and swap) on the same display, and their ratio. Run under xvfb-run without a display.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace tv;

namespace {

// Each call sets up its own Diffuse material, so the colour set here tints this object alone,
// while the mesh is the shared one for the type.
void Shape(PrimitiveType type, const Vector3& position, const Color& color) {
    GameObject* object = GameObject::Create(std::string(Primitives::Name(type)));
    object->transform()->SetPosition(position);
    object->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(type);
    Material* material = Object::Own<Material>(Shader::Find("Diffuse"));
    material->SetColor(color);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
}

// Nothing is returned: the objects live in the world, where the render system finds them, and the
// benchmark empties that world when it ends.
void BuildFixture() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 1.5f, -7});
    cameraObject->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    GameObject::Create("Sun")->AddComponent<Light>();
    Shape(PrimitiveType::Cube, {-2, 1, 0}, Color::red);
    Shape(PrimitiveType::Sphere, {2, 1, 0}, Color::green);
    Shape(PrimitiveType::Plane, {0, 0, 0}, Color::white);
    Shape(PrimitiveType::Quad, {0, 3, 0}, Color::blue);
    GameObject* spark = GameObject::Create("Spark");
    spark->transform()->SetPosition({2, 3, 0});
    ParticleSystem* particles = spark->AddComponent<ParticleSystem>();
    // Equal minimum and maximum leave no spread, so the particles share one lifetime and one
    // speed.
    particles->startLifetimeMin = particles->startLifetimeMax = 100.0f;
    particles->startSpeedMin = particles->startSpeedMax = 0.2f;
    particles->Emit(200);
    Material* shadow = Object::Own<Material>(Shader::Find("Projector"));
    shadow->SetTexture("_ShadowTex", Texture2D::Placeholder());
    GameObject* projector = GameObject::Create("Shadow");
    projector->transform()->SetPosition({0, 2, -2});
    projector->transform()->SetEulerAngles({90, 0, 0});
    projector->AddComponent<Projector>()->material = shadow;
}

// Times the given number of frames on the wall clock, each with its buffer swap, so both loops pay
// the same swap cost. 60 frames in half a second give 120.
template <class Frame>
double FramesPerSecond(Window& window, Frame frame, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
        window.SwapBuffers();
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return frames / seconds.count();
}

// Setup happens once, outside the timed loop. Each iteration overwrites both rates, so the
// counters show the last iteration, not an average.
void BM_FixtureSceneVersusEmptyLoop(benchmark::State& state) {
    WindowOptions options;
    // With vsync on, both loops could be held to the display's refresh rate and the ratio would
    // say little.
    options.vsync = false;
    Window window(options);
    GraphicsDevice::UseOpenGL(window);
    BuildFixture();
    RenderSystem system(RenderOptions{});
    RenderBackend& backend = GraphicsDevice::Backend();
    double empty = 0, scene = 0;
    for (auto _ : state) {
        empty = FramesPerSecond(
            window,
            [&] {
                backend.SetRenderTarget(nullptr);
                backend.Clear(true, true, Color::black);
            },
            60);
        scene = FramesPerSecond(
            window, [&] { system.OnRender(); }, 60);
    }
    state.counters["empty_fps"] = empty;
    state.counters["fixture_fps"] = scene;
    // A scene at 500 frames per second against an empty loop at 2000 gives 0.25.
    state.counters["fixture_over_empty"] = scene / empty;
    // The order matters: the objects go first, then the GL device, both while the local window
    // still exists.
    World::Get().Clear();
    GraphicsDevice::UseNull();
}

}  // namespace

// One iteration is 60 empty and 60 scene frames, and the reported time covers both.
BENCHMARK(BM_FixtureSceneVersusEmptyLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
