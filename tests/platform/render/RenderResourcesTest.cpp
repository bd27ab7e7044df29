#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"

#include <gtest/gtest.h>

using namespace tv;

TEST(RenderTexturePool, ReusesReleasedTexturesAndFreesIdleOnes) {
    GraphicsDevice::UseNull();
    RenderTexture::CollectTemporaries(-1);
    RenderTexture* a = RenderTexture::GetTemporary(64, 32, 24);
    RenderTexture* b = RenderTexture::GetTemporary(64, 32, 24);
    EXPECT_NE(a, b) << "both in use";
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 24), a);
    EXPECT_NE(RenderTexture::GetTemporary(64, 32, 0), a) << "another depth is another texture";
    RenderTexture::ReleaseTemporary(a);
    const size_t before = RenderTexture::TemporaryPoolSize();
    for (int frame = 0; frame < 4; ++frame) RenderTexture::CollectTemporaries(3);
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), before - 1);
}

TEST(QualitySettings, SixNamedLevelsFoundByName) {
    const std::vector<std::string> expected = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    EXPECT_EQ(QualitySettings::names(), expected);
    EXPECT_EQ(QualitySettings::IndexOf("Fantastic"), 5);
    EXPECT_EQ(QualitySettings::IndexOf("fantastic"), -1);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_GT(QualitySettings::antiAliasing(), 1);
}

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

TEST(ScreenshotOption, ParsesFrameAndPath) {
    RenderOptions options;
    ParseScreenshotOption("59:out/shot.png", options);
    EXPECT_EQ(options.screenshotFrame, 59);
    EXPECT_EQ(options.screenshotPath, "out/shot.png");
    for (const char* bad : {"shot.png", ":x.png", "12:", "-1:x.png", "a1:x.png", "1x:y.png"}) {
        RenderOptions o;
        EXPECT_THROW(ParseScreenshotOption(bad, o), std::invalid_argument) << bad;
    }
}

namespace {
class Particles : public ::testing::Test {
protected:
    void TearDown() override { World::Get().Clear(); }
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
    system->Stop();
    system->emissionRate = 0.0f;
    system->startLifetimeMin = system->startLifetimeMax = 1.0f;
    system->Emit(12);
    EXPECT_EQ(system->particleCount(), 12);
    EXPECT_FALSE(system->isStopped()) << "live particles";
    system->Simulate(1.01f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());

    ParticleSystem* once = Make("Once");
    once->loop = false;
    once->duration = 1.0f;
    once->emissionRate = 10.0f;
    once->Play();
    for (int i = 0; i < 20; ++i) once->Simulate(0.1f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->particleCount(), 10) << "one second at 10 per second, then no more";

    ParticleSystem* looping = Make("Loop");
    looping->duration = 1.0f;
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
    child->transform()->SetParent(parent->transform());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying()) << "without children";
    EXPECT_NE(parent->renderer(), nullptr) << "the renderer comes with the system";
}
