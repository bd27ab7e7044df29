/*
 * Drives the render backend directly on a real OpenGL context, with no world or scene: clears,
 * draws and blits go into small render textures whose pixels are read back and compared. Read()
 * fetches a target and FrontCamera() supplies the view and light for the draws. The image tests
 * also follow when a texture keeps, drops and decodes its pixels in main memory. The last two
 * tests cover shader compilation, one expecting a silent log and the other an exception.
 */
#include "GLTestWindow.h"
#include "PixelAsserts.h"

#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GLProgram.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace tv;

namespace {

// Returns the whole target as four bytes per pixel, row after row. PixelAt() has to be given the
// same width, as the vector does not carry it.
std::vector<uint8_t> Read(RenderTexture& rt) {
    std::vector<uint8_t> rgba;
    GraphicsDevice::Backend().ReadPixels(&rt, 0, 0, rt.width(), rt.height(), rgba);
    return rgba;
}

// A unit cube 3 units in front of a camera at the origin looking along +z.
DrawContext FrontCamera() {
    DrawContext context;
    // OpenGL clip space expects the view to look along -z. Flipping z puts a point at z = 3 at -3
    // in view space, 3 units in front of the eye.
    context.view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
    context.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
    context.ambient = Color(0.2f, 0.2f, 0.2f, 1.0f);
    context.lightColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
    context.lightDirection = Vector3(0, 0, 1);  // from the camera into the scene
    return context;
}

}  // namespace

using GLDevice = GLTest;

TEST_F(GLDevice, ReportsAnOpenGLDevice) {
    EXPECT_NE(SystemInfo::graphicsDeviceVersion().find("OpenGL"), std::string::npos);
    EXPECT_FALSE(SystemInfo::graphicsDeviceName().empty());
    EXPECT_GE(SystemInfo::maxTextureSize(), 2048);
}

TEST_F(GLDevice, ClearsOnlyTheViewportOfARenderTexture) {
    RenderTexture rt(32, 32, 24);
    RenderBackend& backend = GraphicsDevice::Backend();
    backend.SetRenderTarget(&rt);
    backend.Clear(true, true, Color::blue);
    // Covers x 0 to 15 over the full height. glClear itself heeds the scissor box and not the
    // viewport, so the backend must limit the clear on its own.
    backend.SetViewport(0, 0, 16, 32);
    backend.Clear(true, true, Color::red);
    const auto rgba = Read(rt);
    // x = 4 lies in the left half that was cleared twice, x = 28 in the right half that keeps the
    // first colour.
    EXPECT_TRUE(ColorNear(PixelAt(rgba, 32, 4, 4), Color::red));
    EXPECT_TRUE(ColorNear(PixelAt(rgba, 32, 28, 4), Color::blue));
}

// Lit front face: ambient 0.2 + light 0.8 straight on = full colour; the culled back stays clear.
TEST_F(GLDevice, DrawsALitCubeWithItsFrontFacesOutwards) {
    // With 4 samples the target must be resolved before it can be read back, so both paths have to
    // give the same colours.
    for (int samples : {1, 4}) {
        SCOPED_TRACE(samples);
        RenderTexture rt(64, 64, 24);
        // Set before the target is first bound.
        rt.antiAliasing = samples;
        RenderBackend& backend = GraphicsDevice::Backend();
        backend.SetRenderTarget(&rt);
        backend.Clear(true, true, Color::black);
        Material red(Shader::Find("Diffuse"));
        red.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
        const Matrix4 model = glm::translate(Matrix4(1.0f), Vector3(0, 0, 3));
        backend.Draw(*Primitives::Shared(PrimitiveType::Cube), model, red, 0, FrontCamera());
        const auto rgba = Read(rt);
        // The front face is at z = 2.5, where the view reaches 2.5 * tan 30 = 1.44 to each side.
        // Half a unit is then about 0.35 of 32 pixels, so the face spans roughly pixels 21 to 43:
        // the centre hits it and the corner at 2, 2 does not.
        EXPECT_TRUE(ColorNear(PixelAt(rgba, 64, 32, 32), Color::red));
        EXPECT_TRUE(ColorNear(PixelAt(rgba, 64, 2, 2), Color::black));
    }
}

TEST_F(GLDevice, SecondTextureLiesOverTheMainOneByItsAlpha) {
    RenderTexture rt(16, 16, 24);
    Texture2D main(2, 2), shirt(2, 2);
    main.Fill(Color::green);
    shirt.Fill(Color(0.0f, 0.0f, 1.0f, 0.5f));
    Material material(Shader::Find("Unlit/Texture"));
    material.SetMainTexture(&main);
    RenderBackend& backend = GraphicsDevice::Backend();
    // At 0.5 in front of the camera the view reaches 0.29 to each side, less than the quad's half
    // width of 0.5, so the quad fills the target. The distance also has to stay beyond the near
    // plane at 0.3.
    const auto draw = [&] {
        backend.SetRenderTarget(&rt);
        backend.Clear(true, true, Color::black);
        backend.Draw(*Primitives::Shared(PrimitiveType::Quad),
                     glm::translate(Matrix4(1.0f), Vector3(0, 0, 0.5f)), material, 0,
                     FrontCamera());
        return PixelAt(Read(rt), 16, 8, 8);
    };
    EXPECT_TRUE(ColorNear(draw(), Color::green)) << "without _Texture2 nothing lies over";
    // The same material goes on with another shader and must keep its main texture, since green is
    // half of the result below.
    material.SetShader(Shader::Find("Tabbyvale/Lit"));
    material.SetTexture("_Texture2", &shirt);
    DrawContext context = FrontCamera();
    backend.SetRenderTarget(&rt);
    backend.Clear(true, true, Color::black);
    backend.Draw(*Primitives::Shared(PrimitiveType::Quad),
                 glm::translate(Matrix4(1.0f), Vector3(0, 0, 0.5f)), material, 0, context);
    // The overlay's alpha of 0.5 mixes half green with half blue. The quad faces the light, so 0.2
    // + 0.8 = 1 leaves the mix at full brightness.
    EXPECT_TRUE(ColorNear(PixelAt(Read(rt), 16, 8, 8), Color(0.0f, 0.5f, 0.5f, 1.0f)));
}

TEST_F(GLDevice, BlitsThroughAMaterialAndReadsBackTheResult) {
    Texture2D source(4, 4);
    source.Fill(Color(0.5f, 0.25f, 1.0f, 1.0f));
    RenderTexture rt(8, 8, 0);
    // Without a material this is a plain copy. The source has one colour, so stretching 4x4 to 8x8
    // changes no pixel.
    Graphics::Blit(&source, &rt);
    EXPECT_TRUE(ColorNear(PixelAt(Read(rt), 8, 3, 3), Color(0.5f, 0.25f, 1.0f, 1.0f)));

    Material tinted(Shader::Find("Hidden/Blit"));
    tinted.SetColor(Color(0.5f, 1.0f, 1.0f, 1.0f));
    Graphics::Blit(&source, &rt, &tinted, 0);
    // Only red is scaled: 0.5 * 0.5 = 0.25.
    EXPECT_TRUE(ColorNear(PixelAt(Read(rt), 8, 3, 3), Color(0.25f, 0.25f, 1.0f, 1.0f)));
    // The source is bound for the blit alone. If it stayed in the material, a later use could
    // refer to a texture that is gone.
    EXPECT_EQ(tinted.GetTexture("_MainTex"), nullptr)
        << "the blit leaves the material's own texture alone";
}

TEST_F(GLDevice, AnUploadedImageLetsItsPixelsGoAndDecodesThemWhenRead) {
    Texture2D original(2, 1);
    original.SetPixel(0, 0, Color::red);
    original.SetPixel(1, 0, Color::blue);
    Texture2D image(1, 1);
    // Replaces the 1x1 size and contents with the 2x1 picture from the PNG data.
    ASSERT_TRUE(image.LoadImage(original.EncodeToPNG()));
    image.filterMode = FilterMode::Point;
    RenderTexture rt(2, 1, 0);
    // First use on the GPU, which uploads the image.
    Graphics::Blit(&image, &rt);
    // Must be checked before GetPixel(), which brings the pixels back.
    EXPECT_FALSE(image.HasCpuPixels());
    // Comes from the render target, so it shows that the upload was right without touching the
    // image's own pixels.
    EXPECT_TRUE(ColorNear(PixelAt(Read(rt), 2, 1, 0), Color::blue));
    EXPECT_TRUE(ColorNear(image.GetPixel(0, 0), Color::red));
    EXPECT_TRUE(image.HasCpuPixels());

    // Once edited the image differs from its file: the edit is kept on both sides.
    image.SetPixel(1, 0, Color::green);
    // SetPixel() changes the copy in main memory; Apply() makes the next blit use it.
    image.Apply();
    Graphics::Blit(&image, &rt);
    // Decoding the PNG again would bring back blue, so this time the pixels must be kept after the
    // upload.
    EXPECT_TRUE(image.HasCpuPixels());
    EXPECT_TRUE(ColorNear(PixelAt(Read(rt), 2, 1, 0), Color::green));
    EXPECT_TRUE(ColorNear(image.GetPixel(1, 0), Color::green));
}

TEST_F(GLDevice, WhiteImagesWithAlphaSampleLikeAnyOther) {
    // Uploaded as one channel while white; the colour comes back when it is no longer.
    Texture2D glyphs(2, 1);
    // The target has the texture's size, so with point sampling each pixel shows exactly one
    // texel.
    glyphs.filterMode = FilterMode::Point;
    glyphs.SetPixel(0, 0, Color(1.0f, 1.0f, 1.0f, 0.25f));
    glyphs.SetPixel(1, 0, Color(1.0f, 1.0f, 1.0f, 0.75f));
    glyphs.Apply();
    RenderTexture rt(2, 1, 0);
    Graphics::Blit(&glyphs, &rt);
    std::vector<uint8_t> rgba = Read(rt);
    EXPECT_TRUE(ColorNear(PixelAt(rgba, 2, 0, 0), Color(1.0f, 1.0f, 1.0f, 0.25f)));
    EXPECT_TRUE(ColorNear(PixelAt(rgba, 2, 1, 0), Color(1.0f, 1.0f, 1.0f, 0.75f)));

    // One coloured pixel is enough to need all channels. The untouched neighbour must still come
    // out white with alpha 0.25 after the change.
    glyphs.SetPixel(1, 0, Color(0.0f, 0.5f, 1.0f, 0.75f));
    glyphs.Apply();
    Graphics::Blit(&glyphs, &rt);
    rgba = Read(rt);
    EXPECT_TRUE(ColorNear(PixelAt(rgba, 2, 0, 0), Color(1.0f, 1.0f, 1.0f, 0.25f)));
    EXPECT_TRUE(ColorNear(PixelAt(rgba, 2, 1, 0), Color(0.0f, 0.5f, 1.0f, 0.75f)));
}

TEST_F(GLDevice, TextureReadPixelsCopiesTheActiveTarget) {
    RenderTexture rt(8, 8, 0);
    // Multisampled on purpose: reading into a texture needs the resolved image.
    rt.antiAliasing = 4;
    // Both the clear and ReadPixels() below work on the active target, not on an argument.
    RenderTexture::SetActive(&rt);
    Graphics::Clear(true, true, Color::cyan);
    Texture2D copy(8, 8, TextureFormat::RGB24);
    copy.ReadPixels(Rect(0, 0, 8, 8), 0, 0);
    // The target is a local, so it must not stay active once the test ends.
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(ColorNear(copy.GetPixel(5, 5), Color::cyan));
}

TEST_F(GLDevice, EveryBuiltinShaderCompiles) {
    RenderTexture rt(4, 4, 24);
    for (const std::string& name : Shader::BuiltinNames()) {
        SCOPED_TRACE(name);
        Shader* shader = Shader::Find(name);
        // Stops here, because the shader is dereferenced below.
        ASSERT_NE(shader, nullptr);
        Material material(shader);
        // Asks for the alpha-test variant where a shader has one, which takes in code a plain
        // material would not reach.
        material.EnableKeyword("_ALPHATEST_ON");
        tv::LogCapture capture;
        GraphicsDevice::Backend().SetRenderTarget(&rt);
        // Each pass is a program of its own, so drawing just the first would miss faults in the
        // others.
        for (int pass = 0; pass < shader->passCount(); ++pass)
            GraphicsDevice::Backend().Draw(*Primitives::Shared(PrimitiveType::Quad), Matrix4(1.0f),
                                           material, pass, FrontCamera());
        // The text after the check is evaluated when it fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
    }
}

TEST_F(GLDevice, ShaderErrorsNameTheShaderAndStage) {
    try {
        // The vertex stage is valid and the fragment stage uses an undeclared name, so the error
        // has to point to the fragment stage.
        gl::GLProgram program("Broken",
                              "#version 330 core\nvoid main() { gl_Position = vec4(0); }\n",
                              "#version 330 core\nout vec4 c; void main() { c = undefined; }\n");
        // Reached when the constructor does not throw. FAIL() records the failure and returns, so
        // the handler below is not involved.
        FAIL() << "compiled";
    } catch (const gl::ShaderError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("\"Broken\""), std::string::npos) << message;
        EXPECT_NE(message.find("fragment"), std::string::npos) << message;
    }
}
