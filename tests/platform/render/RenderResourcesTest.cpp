/*
 * Exercises render resources and effects by their state alone, without reading back a picture:
 * pooled textures, quality levels, shader lookup, the screenshot option, particles and wind. The
 * particle tests share a fixture that puts systems into the global world and empties it
 * afterwards. They set a system up first, then call Emit or Simulate by hand, so time moves only
 * by the steps given and the expected counts and speeds can be worked out on paper.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/WindZone.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace tv;

TEST(RenderTexturePool, ReusesReleasedTexturesAndFreesIdleOnes) {
    GraphicsDevice::UseNull();
    RenderTexture::CollectTemporaries(-1);
    RenderTexture* a = RenderTexture::GetTemporary(64, 32, 24);
    RenderTexture* b = RenderTexture::GetTemporary(64, 32, 24);
    EXPECT_NE(a, b) << "both in use";
    RenderTexture::ReleaseTemporary(a);
    // The same size and depth gives the released texture back, which puts it in use again until
    // the second release below.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 24), a);
    EXPECT_NE(RenderTexture::GetTemporary(64, 32, 0), a) << "another depth is another texture";
    RenderTexture::ReleaseTemporary(a);
    // Measured relative to the pool as it stands. Of the textures taken here only `a` has been
    // released; `b` and the one without depth are still held and must survive the collection.
    const size_t before = RenderTexture::TemporaryPoolSize();
    // Four rounds with a limit of 3 are enough to drop the idle texture.
    for (int frame = 0; frame < 4; ++frame) RenderTexture::CollectTemporaries(3);
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), before - 1);
}

TEST(QualitySettings, SixNamedLevelsFoundByName) {
    const std::vector<std::string> expected = {"Fastest", "Fast",      "Simple",
                                               "Good",    "Beautiful", "Fantastic"};
    EXPECT_EQ(QualitySettings::names(), expected);
    EXPECT_EQ(QualitySettings::IndexOf("Fantastic"), 5);
    // Names are matched with their case, and an unknown name gives -1 rather than a level.
    EXPECT_EQ(QualitySettings::IndexOf("fantastic"), -1);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    // A level past the end is clamped to the last one: 99 becomes 5.
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_GT(QualitySettings::antiAliasing(), 1);
}

// Comparing pointers shows that an alias or a resource path leads to the one shared shader object,
// not to an equal copy.
TEST(Shader, FoundByNameAliasAndResourcePath) {
    EXPECT_EQ(Shader::Find("Diffuse"), Shader::Find("Tabbyvale/Lit"));
    EXPECT_EQ(Shader::Find("Shaders/BlackWhiteShader2"), Shader::Find("Tabbyvale/BlackWhite"));
    EXPECT_EQ(Shader::Find("Hidden/FastBloom")->passCount(), 4);
    EXPECT_EQ(Shader::Find("NoSuchShader"), nullptr);
}

TEST(SystemInfo, HeadlessDeviceIsNotOpenGL) {
    GraphicsDevice::UseNull();
    EXPECT_EQ(SystemInfo::graphicsDeviceVersion().find("OpenGL"), std::string::npos);
}

// The option reads "frame:path", so "59:out/shot.png" gives frame 59 and the rest as the path.
TEST(ScreenshotOption, ParsesFrameAndPath) {
    RenderOptions options;
    ParseScreenshotOption("59:out/shot.png", options);
    EXPECT_EQ(options.screenshotFrame, 59);
    EXPECT_EQ(options.screenshotPath, "out/shot.png");
    // In turn: no colon, no frame, no path, a negative frame, and letters before or after the
    // digits. A number that is only partly readable must throw as well, not be cut short.
    for (const char* bad : {"shot.png", ":x.png", "12:", "-1:x.png", "a1:x.png", "1x:y.png"}) {
        RenderOptions o;
        EXPECT_THROW(ParseScreenshotOption(bad, o), std::invalid_argument) << bad;
    }
}

namespace {
// Make hands out plain pointers to objects that live in the global world. They stay usable until
// TearDown clears it, and tests must not delete them.
class Particles : public ::testing::Test {
protected:
    void TearDown() override { World::Get().Clear(); }
    // The seed is fixed before the caller emits anything, so the random draws repeat from run to
    // run.
    ParticleSystem* Make(const char* name, uint32_t seed = 7) {
        GameObject* object = GameObject::Create(name);
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->randomSeed = seed;
        return system;
    }
};
}  // namespace

TEST_F(Particles, BurstsLifetimeAndLooping) {
    ParticleSystem* system = Make("Burst");
    // Stopping the system and setting the rate to zero leaves Emit as the only source of
    // particles. Emit works on a stopped system too.
    system->Stop();
    system->emissionRate = 0.0f;
    // Equal minimum and maximum take the chance out of the lifetime: each particle lives exactly
    // one second, and the 1.01 s step below outlasts them all.
    system->startLifetimeMin = system->startLifetimeMax = 1.0f;
    system->Emit(12);
    EXPECT_EQ(system->particleCount(), 12);
    // Stopped means no emission and no particles left, so a system told to stop still reports
    // false while its burst lives.
    EXPECT_FALSE(system->isStopped()) << "live particles";
    system->Simulate(1.01f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());

    ParticleSystem* once = Make("Once");
    once->loop = false;
    once->duration = 1.0f;
    once->emissionRate = 10.0f;
    once->Play();
    // Twenty steps of 0.1 s run for 2 s, twice the duration, so emission in the second half would
    // show up as more than 10 particles. The default lifetime must outlast those two seconds for
    // the count to hold.
    for (int i = 0; i < 20; ++i) once->Simulate(0.1f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->particleCount(), 10) << "one second at 10 per second, then no more";

    ParticleSystem* looping = Make("Loop");
    looping->duration = 1.0f;
    // `loop` is left at its default here, so this also pins down that systems loop unless told
    // otherwise.
    looping->Play();
    for (int i = 0; i < 20; ++i) looping->Simulate(0.1f);
    EXPECT_TRUE(looping->isPlaying());

    ParticleSystem* off = Make("Off");
    off->emissionEnabled = false;
    off->Play();
    off->Simulate(1.0f);
    EXPECT_EQ(off->particleCount(), 0);
}

TEST_F(Particles, ShapesSpeedSizeAndSeed) {
    ParticleSystem* a = Make("A", 42);
    ParticleSystem* b = Make("B", 42);
    // Both systems need the same settings before they emit, since the comparison below expects the
    // same seed to give the same draws.
    for (ParticleSystem* s : {a, b}) {
        s->shape = ParticleShape::Sphere;
        s->shapeRadius = 2.0f;
        s->startSpeedMin = 1.0f;
        s->startSpeedMax = 3.0f;
        s->startSizeMin = 0.5f;
        s->startSizeMax = 0.6f;
        s->Emit(50);
    }
    for (size_t i = 0; i < 50; ++i) {
        const Particle& p = a->particles()[i];
        // Positions are compared exactly, without a tolerance. The limits on length allow 1e-4 for
        // the rounding of the square root.
        EXPECT_EQ(p.position, b->particles()[i].position) << "same seed, same particles";
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
        EXPECT_GE(glm::length(p.velocity), 1.0f - 1e-4f);
        EXPECT_LE(glm::length(p.velocity), 3.0f + 1e-4f);
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 0.6f);
    }
    ParticleSystem* point = Make("Point");
    point->shape = ParticleShape::Point;
    point->Emit(5);
    for (const Particle& p : point->particles()) EXPECT_EQ(p.position, Vector3(0.0f));
}

TEST_F(Particles, ChildSystemsPlayAndStopWithTheirParent) {
    ParticleSystem* parent = Make("Trail");
    ParticleSystem* child = Make("Child");
    // The link goes through the transforms: Play and Stop on the parent reach systems on the
    // objects below it.
    child->transform()->SetParent(parent->transform());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false confines the stop to the parent, so the child goes on playing.
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying()) << "without children";
    EXPECT_NE(parent->renderer(), nullptr) << "the renderer comes with the system";
}

TEST_F(Particles, AMeshShapeStartsParticlesOnItsTrianglesAlongTheirNormals) {
    auto triangle = std::make_shared<Mesh>();
    // A right triangle flat in the xz plane, with legs of length 2. Its winding gives the normal:
    // (2, 0, 0) x (0, 0, 2) = (0, -4, 0), so particles leave straight down, and at speed 2 their
    // velocity is (0, -2, 0).
    triangle->vertices = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
    triangle->triangles = {0, 1, 2};
    ParticleSystem* system = Make("FromMesh");
    system->shape = ParticleShape::Mesh;
    system->shapeMesh = triangle;
    system->startSpeedMin = system->startSpeedMax = 2.0f;
    system->transform()->SetPosition({5, 0, 0});  // local space: positions stay in its frame
    system->Emit(200);
    float spread = 0.0f;
    for (const Particle& p : system->particles()) {
        EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);
        EXPECT_GE(p.position.x, -1e-5f);
        EXPECT_GE(p.position.z, -1e-5f);
        // The long side is the line x + z = 2, so with x and z not negative this keeps a point
        // inside the triangle. Had the object's offset of 5 been added to x, the check would fail.
        EXPECT_LE(p.position.x + p.position.z, 2.0f + 1e-4f);
        EXPECT_LT(glm::length(p.velocity - Vector3(0, -2, 0)), 1e-4f) << "along the face normal";
        spread = std::max(spread, p.position.x + p.position.z);
    }
    // With an even spread about 44% of the area, 1 - 0.75 * 0.75, lies beyond x + z = 1.5. Two
    // hundred particles that all miss it would mean they bunch near the corner at the origin.
    EXPECT_GT(spread, 1.5f) << "over the whole triangle";

    // No triangles (or none given): from the centre, in every direction.
    for (std::shared_ptr<const Mesh> nothing :
         {std::shared_ptr<const Mesh>(), std::make_shared<const Mesh>()}) {
        // The old particles go first, so the loop sees only the five emitted without a mesh.
        system->Clear();
        system->shapeMesh = nothing;
        system->Emit(5);
        for (const Particle& p : system->particles()) EXPECT_EQ(p.position, Vector3(0.0f));
    }
}

TEST_F(Particles, WindZonesPushOnlySystemsThatTakeExternalForces) {
    GameObject* windObject = GameObject::Create("Wind");
    windObject->transform()->SetEulerAngles({0, 90, 0});  // blowing along +x
    WindZone* wind = windObject->AddComponent<WindZone>();
    wind->windMain = 2.0f;

    // The expected speed is wind strength * multiplier * time: 2 * 1 * 0.5 = 1, and half of that
    // with multiplier 0.5. A system that ignores outside forces, or a disabled zone, leaves it at
    // 0.
    struct Case {
        bool enabled;
        float multiplier;
        bool zoneOn;
        float expectedX;  // velocity after half a second
    };
    const Case cases[] = {
        {false, 1.0f, true, 0.0f},
        {true, 1.0f, true, 1.0f},
        {true, 0.5f, true, 0.5f},
        {true, 1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.multiplier) + " " +
                     std::to_string(c.zoneOn));
        wind->SetEnabled(c.zoneOn);
        ParticleSystem* system = Make("Leaves");
        system->Stop();
        system->shape = ParticleShape::Point;
        // Without a start speed, whatever velocity shows up afterwards comes from the wind.
        system->startSpeedMin = system->startSpeedMax = 0.0f;
        system->externalForcesEnabled = c.enabled;
        system->externalForcesMultiplier = c.multiplier;
        system->Emit(3);
        system->Simulate(0.5f);
        for (const Particle& p : system->particles()) {
            EXPECT_NEAR(p.velocity.x, c.expectedX, 1e-4f);
            EXPECT_NEAR(p.velocity.y, 0.0f, 1e-4f);
        }
    }

    // A spherical zone pushes away from its middle, less further out, not at all beyond.
    wind->SetEnabled(true);
    wind->mode = WindZoneMode::Spherical;
    wind->radius = 4.0f;
    windObject->transform()->SetPosition({0, 0, 0});
    // The force falls off evenly towards the radius of 4: 2 * (1 - 1/4) = 1.5 at distance 1 and 2
    // * (1 - 3/4) = 0.5 at distance 3. The object is still turned by 90 degrees, which must not
    // bend the outward direction.
    EXPECT_LT(glm::length(wind->ForceAt({1, 0, 0}) - Vector3(1.5f, 0, 0)), 1e-5f);
    EXPECT_LT(glm::length(wind->ForceAt({0, 3, 0}) - Vector3(0, 0.5f, 0)), 1e-5f);
    EXPECT_EQ(wind->ForceAt({0, 0, 5}), Vector3(0.0f));
}

TEST_F(Particles, SceneFilesNameTheShapeMeshAndTheWind) {
    const auto roots = SceneLoader::LoadSceneText(R"({"objects": [
      {"name": "Sparks", "components": [{"class": "ParticleSystem", "shape": "Mesh",
        "shapeMesh": "Quad", "externalForcesEnabled": true, "externalForcesMultiplier": 0.5}]},
      {"name": "Gust", "components": [{"class": "WindZone", "mode": "Spherical", "windMain": 3,
        "radius": 2}]}
    ]})",
                                                  "particles.scene.json");
    ASSERT_EQ(roots.size(), 2u);
    const ParticleSystem* sparks = roots[0]->GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->shape, ParticleShape::Mesh);
    // The same pointer is expected: a primitive's name in a scene file leads to the shared mesh,
    // not to a new one.
    EXPECT_EQ(sparks->shapeMesh, Primitives::Shared(PrimitiveType::Quad));
    EXPECT_TRUE(sparks->externalForcesEnabled);
    EXPECT_FLOAT_EQ(sparks->externalForcesMultiplier, 0.5f);
    const WindZone* gust = roots[1]->GetComponent<WindZone>();
    ASSERT_NE(gust, nullptr);
    EXPECT_EQ(gust->mode, WindZoneMode::Spherical);
    EXPECT_FLOAT_EQ(gust->windMain, 3.0f);
    EXPECT_FLOAT_EQ(gust->radius, 2.0f);
}
