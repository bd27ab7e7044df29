/*
 * Exercises the bloom, the radial blurs and the visual settings on the headless device, where a
 * blit copies pixels and no shader runs. Most tests therefore call OnRenderImage by hand and look
 * at what surrounds the drawing: the material's values, the order of the blits, and the pool of
 * temporary images. That pool, the blit hook and the settings are static, so tests empty or
 * restore them. Pixel comparisons tell only whether an image was passed through.
 */
#include "RenderingFixture.h"

#include <utility>
#include <vector>

#include "framework/Data.h"
#include "framework/Options.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "rendering/FastMobileBloom.h"
#include "rendering/PostProcessingBehaviour.h"
#include "rendering/RadialBlur.h"
#include "rendering/RadialBlurDTD.h"

using namespace tabbyvale;

using namespace tv;

namespace {

class ScreenEffects : public RenderingFixture {
protected:
    void SetUp() override {
        RenderingFixture::SetUp();
        // The pool is shared by all tests, so it is emptied here to let the counts start at zero.
        RenderTexture::CollectTemporaries(-1);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        source = std::make_unique<RenderTexture>(640, 480, 24);
        destination = std::make_unique<RenderTexture>(640, 480, 0);
        // Only the source is filled; a destination equal to it must therefore have been written.
        Fill(*source, 40, 80, 120);
    }

    static void Fill(RenderTexture& texture, uint8_t r, uint8_t g, uint8_t b) {
        texture.Create();
        auto& pixels = texture.CpuPixels();
        // Four bytes per pixel: 640 x 480 needs 1228800.
        pixels.resize(static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) *
                      4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
            pixels[i + 3] = 255;
        }
        // Mark one corner so that a copy is told apart from a fill.
        pixels[0] = 255;
    }

    // Taking one of the given size from the pool makes a new one when none was left there.
    static bool Pooled(int width, int height) {
        // The pool's size counts images in use as well as free ones, so it grows only when the
        // request below had to make a new image.
        const size_t before = RenderTexture::TemporaryPoolSize();
        RenderTexture* probe = RenderTexture::GetTemporary(width, height, 0);
        const bool found = RenderTexture::TemporaryPoolSize() == before;
        RenderTexture::ReleaseTemporary(probe);
        // A newly made probe must not stay, or a second question about the same size would find it
        // and answer yes.
        if (!found) RenderTexture::CollectTemporaries(-1);
        return found;
    }

    Camera* camera = nullptr;
    std::unique_ptr<RenderTexture> source, destination;
};

// Shared by both blur types. The destination must not hold the source's pixels beforehand, and the
// component is removed at the end so that the camera is free for the next type.
template <class Blur>
void MissingShaderIsReportedOnceAndPassesTheImageThrough(Camera* camera, RenderTexture& source,
                                                         RenderTexture& destination) {
    LogCapture log;
    Blur* blur = camera->gameObject()->AddComponent<Blur>();
    // Three frames, so that a report made on each of them would be counted three times.
    for (int i = 0; i < 3; ++i) World::Get().StepFrame();
    int reports = 0;
    for (const auto& line : log.Lines())
        if (line.level == Log::Level::Error &&
            line.text.find("shader missing!") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(blur->GetMaterial(), nullptr);
    // Without a material the effect must still write the destination, or the camera's image would
    // be lost.
    blur->OnRenderImage(&source, &destination);
    EXPECT_EQ(destination.CpuPixels(), source.CpuPixels());
    Object::DestroyImmediate(blur);
}

}  // namespace

TEST_F(ScreenEffects, RadialBlurWithoutAShaderIsReportedOnceAndCopiesTheImage) {
    MissingShaderIsReportedOnceAndPassesTheImageThrough<RadialBlur>(camera, *source, *destination);
    // The first run left a copy of the source in the old destination, which would let the second
    // comparison pass without any copying.
    destination = std::make_unique<RenderTexture>(640, 480, 0);
    MissingShaderIsReportedOnceAndPassesTheImageThrough<RadialBlurDTD>(camera, *source,
                                                                       *destination);
}

TEST_F(ScreenEffects, RadialBlurPassesItsParametersAndOneOnOtherDevices) {
    RadialBlur* blur = camera->gameObject()->AddComponent<RadialBlur>();
    blur->rbShader = Shader::Find("Hidden/RadialBlur");
    blur->blurStrength = 3.5f;
    blur->deltaCenterX = 0.1f;
    blur->deltaCenterY = -0.2f;
    // All parameters are set by now; this frame lets the component create its material from the
    // assigned shader.
    Frames(1);
    EXPECT_FALSE(blur->usesImageSize()) << "the headless device is no OpenGL one";
    Material* material = blur->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), blur->rbShader);
    blur->OnRenderImage(source.get(), destination.get());
    // Compares addresses: a new material for each image would show up here.
    EXPECT_EQ(blur->GetMaterial(), material) << "made once";
    // Both image sizes are 1 because this device is not an OpenGL one. The blur width is not set
    // by the test, so its entry checks the component's own default.
    const std::pair<const char*, float> expected[] = {
        {"_BlurStrength", 3.5f}, {"_BlurWidth", 1.0f},     {"_iHeight", 1.0f},
        {"_iWidth", 1.0f},       {"_iDeltaCenterX", 0.1f}, {"_iDeltaCenterY", -0.2f},
    };
    for (const auto& [name, value] : expected) {
        // Asked separately so that a value that was never set is told apart from one that is
        // wrong.
        EXPECT_TRUE(material->HasFloat(name)) << name;
        EXPECT_FLOAT_EQ(material->GetFloat(name), value) << name;
    }
    EXPECT_EQ(destination->CpuPixels(), source->CpuPixels()) << "the headless blit copies";
}

TEST_F(ScreenEffects, BloomThresholdsThenBlursDownThenUpThenCombines) {
    // Each blit as (pass, width of the image drawn into; 0 for the destination).
    std::vector<std::pair<int, int>> blits;
    // The hook notes the order of the blits. It refers to local variables, so it has to be cleared
    // before the test returns.
    Graphics::onBlit = [&](const Texture*, const RenderTexture* to, const Material&, int pass) {
        blits.emplace_back(pass, to == destination.get() ? 0 : to->width());
    };
    Material material(Shader::Find("Hidden/FastBloom"));
    RenderTexture image(640, 480, 24);
    FastMobileBloom* bloom = camera->gameObject()->AddComponent<FastMobileBloom>();
    bloom->fastBloomMaterial = &material;
    // Three iterations mean three sizes: a quarter of 640 is 160, then 80 and 40 on the way down,
    // 80 and 160 on the way up, and the destination last.
    bloom->blurIterations = 3;
    bloom->OnRenderImage(&image, destination.get());
    Graphics::onBlit = nullptr;
    RenderTexture::CollectTemporaries(-1);
    // 0 threshold, 1 downsample, 2 upsample, 3 combine.
    EXPECT_EQ(blits, (std::vector<std::pair<int, int>>{
                         {0, 160}, {1, 80}, {1, 40}, {2, 80}, {2, 160}, {3, 0}}));
}

TEST_F(ScreenEffects, BloomWithoutAMaterialCopiesTheImage) {
    FastMobileBloom* bloom = camera->gameObject()->AddComponent<FastMobileBloom>();
    bloom->OnRenderImage(source.get(), destination.get());
    EXPECT_EQ(destination->CpuPixels(), source->CpuPixels());
    // The copy must not borrow an image from the pool on its way.
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), 0u);
}

TEST_F(ScreenEffects, BloomWorksDownFromAQuarterAndBackAndReturnsEveryImage) {
    struct Case {
        int width, height, iterations;
        std::vector<std::pair<int, int>> levels;  // the pooled images the chain drew into
        std::pair<int, int> bloomSize;
    };
    // Sizes that come up again are reused: 640 wide with three iterations visits 160, 80, 40, 80
    // and 160 but needs only three images. At 1366 the way up gives 170 * 2 = 340, which does not
    // fit the 341 from the way down, so a third image is made. Counts of one or less leave just
    // the quarter image.
    const Case cases[] = {
        {640, 480, 2, {{160, 120}, {80, 60}}, {160, 120}},
        {640, 480, 3, {{160, 120}, {80, 60}, {40, 30}}, {160, 120}},
        {640, 480, 1, {{160, 120}}, {160, 120}},
        {640, 480, 0, {{160, 120}}, {160, 120}},
        {640, 480, -2, {{160, 120}}, {160, 120}},
        {1366, 768, 2, {{341, 192}, {170, 96}, {340, 192}}, {340, 192}},  // halving truncates
        // Never below a pixel; doubling back up from there overshoots a tiny image.
        {6, 2, 3, {{1, 1}, {1, 1}, {2, 2}, {4, 4}}, {4, 4}},
    };
    Material material(Shader::Find("Hidden/FastBloom"));
    for (const Case& c : cases) {
        // Images left over from the case before would distort both the count and the search.
        RenderTexture::CollectTemporaries(-1);
        RenderTexture image(c.width, c.height, 24);
        FastMobileBloom* bloom = camera->gameObject()->AddComponent<FastMobileBloom>();
        bloom->fastBloomMaterial = &material;
        bloom->blurIterations = c.iterations;
        bloom->threshold = 0.4f;
        bloom->intensity = 0.7f;
        bloom->blurSize = 1.5f;
        bloom->OnRenderImage(&image, destination.get());

        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  " iterations " + std::to_string(c.iterations);
        // An exact count, so an image beyond the listed ones fails the test even if it was given
        // back.
        EXPECT_EQ(RenderTexture::TemporaryPoolSize(), c.levels.size()) << label;
        // Found free in the pool: drawn into and given back.
        for (const auto& [w, h] : c.levels)
            EXPECT_TRUE(Pooled(w, h)) << label << ": " << w << "x" << h;

        // The material still names the last image of the chain after that went back to the pool,
        // so its size is read before the pool is emptied again.
        const Texture* bloomTexture = material.GetTexture("_BloomTex");
        ASSERT_NE(bloomTexture, nullptr) << label;
        EXPECT_EQ(std::pair(bloomTexture->width(), bloomTexture->height()), c.bloomSize) << label;
        // The threshold of 0.4 is handed over negated, as the second component beside a 1.
        EXPECT_EQ(material.GetVector("_ThresholdParams"), Vector4(1.0f, -0.4f, 0.0f, 0.0f))
            << label;
        EXPECT_FLOAT_EQ(material.GetFloat("_BloomIntensity"), 0.7f) << label;
        EXPECT_FLOAT_EQ(material.GetFloat("_Spread"), 1.5f) << label;
        // Removed at once, so the camera carries a single bloom in the next case.
        Object::DestroyImmediate(bloom);
    }
    RenderTexture::CollectTemporaries(-1);
}

TEST_F(ScreenEffects, VisualSettingsRunTheBloomOnlyOnPhonesWithHighDetails) {
    struct Case {
        bool mobile, high, bloom;
    };
    // The setting is static and would leak into other tests; it is put back at the end.
    const bool highDetails = Data::highDetails;
    auto* bloom = camera->gameObject()->AddComponent<FastMobileBloom>();
    for (const Case& c : {Case{true, true, true}, Case{true, false, false},
                          Case{false, true, false}, Case{false, false, false}}) {
        GameData::isMobile = c.mobile;
        Data::highDetails = c.high;
        // Starts from the opposite of the expected state, so settings that change nothing cannot
        // pass.
        bloom->SetEnabled(!c.bloom);
        Options::SetVisuals();
        EXPECT_EQ(bloom->enabled(), c.bloom)
            << "mobile " << c.mobile << ", high details " << c.high;
    }
    Data::highDetails = highDetails;
}

// On computers the settings give each camera's post-processing its profile: occlusion and bloom
// with high details, the colour grade always; another camera's post-processing keeps its own
// until its camera is set too.
TEST_F(ScreenEffects, VisualSettingsGiveTheCamerasPostProcessingItsProfile) {
    const bool highDetails = Data::highDetails;
    const bool isMobile = GameData::isMobile;
    auto* const post = camera->gameObject()->AddComponent<PostProcessingBehaviour>();
    // This one belongs to no camera and stands for post-processing that the settings must leave
    // alone.
    PostProcessingBehaviour other;
    GameData::isMobile = false;
    // The third round goes back to high details, which shows that the effects are switched on
    // again after having been off.
    for (const bool high : {true, false, true}) {
        // Both flags start opposite to what is expected, so each round proves that they were
        // written.
        post->ambientOcclusion = post->bloom = !high;
        post->colorGrading = false;
        other.ambientOcclusion = other.bloom = other.colorGrading = false;
        Data::highDetails = high;
        Options::SetVisuals();
        EXPECT_TRUE(post->enabled());
        EXPECT_EQ(post->ambientOcclusion, high) << "high details " << high;
        EXPECT_EQ(post->bloom, high) << "high details " << high;
        EXPECT_TRUE(post->colorGrading) << "high details " << high;
        EXPECT_FALSE(other.ambientOcclusion || other.bloom || other.colorGrading);
    }
    Object::DestroyImmediate(post);
    Data::highDetails = highDetails;
    GameData::isMobile = isMobile;
}
