#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GLHandle.h"

#include <memory>

namespace tv {

class Shader;
class Texture2D;
class Window;

namespace gl {

class GLProgram;
struct MaterialBinding;
struct TargetCache;

// OpenGL 3.3 core drawing on the window's context. GPU copies of meshes, textures, render
// targets and programs hang off the objects' caches and are made or refreshed on first use.
class GLBackend : public RenderBackend {
public:
    explicit GLBackend(Window& window);

    bool IsNull() const override { return false; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void SetRenderTarget(RenderTexture* target) override;
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(bool color, bool depth, const Color& value) override;
    void Draw(const Mesh& mesh, const Matrix4& model, const Material& material, int pass,
              const DrawContext& context) override;
    void Blit(Texture* source, RenderTexture* destination, const Material& material,
              int pass) override;
    void ReadPixels(RenderTexture* source, int x, int y, int width, int height,
                    std::vector<uint8_t>& rgba) override;
    void Present() override;

    std::string DeviceVersion() const override;
    std::string DeviceName() const override;
    std::string DeviceVendor() const override;
    int MaxTextureSize() const override;
    int ScreenWidth() const override { return screenWidth_; }
    int ScreenHeight() const override { return screenHeight_; }

private:
    const GLProgram& Program(const Shader& shader, int pass, const Material& material);
    // The programs and uniform values of a material, kept until the material changes.
    const MaterialBinding& Binding(const Shader& shader, const Material& material);
    void BindTexture(Texture* texture, int unit);
    void UploadTexture(Texture2D& texture);
    TargetCache& Target(RenderTexture& texture);
    void Resolve(RenderTexture& texture);
    void RebindTarget();

    Window& window_;
    int screenWidth_ = 0, screenHeight_ = 0;
    RenderTexture* target_ = nullptr;
    std::shared_ptr<Mesh> blitQuad_;
};

}  // namespace gl
}  // namespace tv
