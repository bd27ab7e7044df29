#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

class Material;
class Mesh;
class RenderTexture;
class Texture;

// What the renderer knows of the camera and the scene for one draw.
struct DrawContext {
    Matrix4 view{1.0f};  // world to GL view space (z mirrored)
    Matrix4 projection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color lightColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color ambient{1.0f, 1.0f, 1.0f, 1.0f};
    Matrix4 projector{1.0f};  // world to the projector's clip space
    float time = 0.0f;
    // Drawn at the far depth without writing it: only where nothing nearer was drawn (a backdrop
    // drawn after what covers it).
    bool behindEverything = false;
    // When set, only this rectangle (pixels of the target, origin bottom left) is drawn.
    bool scissor = false;
    int scissorRect[4] = {0, 0, 0, 0};  // x, y, width, height
    // The viewport the camera draws into, for working out such rectangles.
    int viewport[4] = {0, 0, 0, 0};
};

// The device a frame is drawn with: OpenGL, or nothing at all (headless), where render
// textures and the screen are CPU images that clears and blits still fill.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsNull() const = 0;

    // The screen's size in pixels for this frame.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Null draws to the screen.
    virtual void SetRenderTarget(RenderTexture* target) = 0;
    // In pixels of the current target, origin bottom left.
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void Clear(bool color, bool depth, const Color& value) = 0;
    virtual void Draw(const Mesh& mesh, const Matrix4& model, const Material& material, int pass,
                      const DrawContext& context) = 0;
    // Source over the whole destination through a material pass (-1: every pass). Null
    // destination: the screen.
    virtual void Blit(Texture* source, RenderTexture* destination, const Material& material,
                      int pass) = 0;
    // RGBA8 rows bottom up, from a render texture (resolved first) or the screen.
    virtual void ReadPixels(RenderTexture* source, int x, int y, int width, int height,
                            std::vector<uint8_t>& rgba) = 0;
    virtual void Present() = 0;

    virtual std::string DeviceVersion() const = 0;
    virtual std::string DeviceName() const = 0;
    virtual std::string DeviceVendor() const = 0;
    virtual int MaxTextureSize() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
};

}  // namespace tv
