#pragma once

#include "platform/render/RenderBackend.h"

namespace tv {

// Headless rendering: nothing is rasterised, but clears fill render textures and the screen
// image, blits copy (nearest pixel), and reads return those pixels.
class NullBackend : public RenderBackend {
public:
    NullBackend(int screenWidth, int screenHeight);

    bool IsNull() const override { return true; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void SetRenderTarget(RenderTexture* target) override;
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(bool color, bool depth, const Color& value) override;
    void Draw(const Mesh&, const Matrix4&, const Material&, int, const DrawContext&) override {}
    void Blit(Texture* source, RenderTexture* destination, const Material& material, int pass) override;
    void ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
    void Present() override {}

    std::string DeviceVersion() const override { return "Null 1.0 (headless)"; }
    std::string DeviceName() const override { return "Null Device"; }
    std::string DeviceVendor() const override { return "Tabbyvale"; }
    int MaxTextureSize() const override { return 16384; }
    int ScreenWidth() const override { return screenWidth_; }
    int ScreenHeight() const override { return screenHeight_; }

private:
    struct Image {
        std::vector<uint8_t>* pixels;
        int width, height;
    };
    Image TargetImage(RenderTexture* target);

    int screenWidth_, screenHeight_;
    std::vector<uint8_t> screen_;
    RenderTexture* target_ = nullptr;
    int viewport_[4] = {0, 0, 0, 0};
};

}  // namespace tv
