#pragma once

#include "platform/render/RenderBackend.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tv {

class Object;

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
    void Blit(Texture* source, RenderTexture* destination, const Material& material,
              int pass) override;
    void ReadPixels(RenderTexture* source, int x, int y, int width, int height,
                    std::vector<uint8_t>& rgba) override;
    void Present() override;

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
    // The target's pixels, with a pending clear of the screen applied first.
    Image TargetImage(RenderTexture* target);
    static void Fill(const Image& image, int x0, int y0, int x1, int y1,
                     const std::array<uint8_t, 4>& rgba);

    int screenWidth_, screenHeight_;
    std::vector<uint8_t> screen_;
    // A clear of the whole screen is kept as this colour until something reads or writes the
    // screen's pixels: every frame clears the screen at least twice and, headless, nothing
    // looks at it unless a screenshot or a read asks.
    std::optional<std::array<uint8_t, 4>> screenFill_;

    // Render textures. A camera that clears a texture whole and then a rectangle inside it (the
    // blob shadow does so every frame) would write every pixel twice a frame. So a whole clear
    // waits until the next call that is not just a clear of that same texture, and the waiting
    // clears are written only when the pixels do not already hold exactly their result.
    struct RectFill {
        int x0, y0, x1, y1;
        std::array<uint8_t, 4> rgba;
        bool operator==(const RectFill&) const = default;
    };
    struct WaitingClears {
        RenderTexture* texture = nullptr;
        std::weak_ptr<Object*> alive;
        std::vector<RectFill> fills;  // the first one covers the whole texture
    };
    // What a texture's pixels hold, while nothing but this backend has changed them.
    struct KnownPixels {
        std::weak_ptr<Object*> alive;
        std::vector<RectFill> fills;  // the first one covers the whole texture
        uint64_t version = 0;
        const uint8_t* data = nullptr;
        size_t size = 0;
    };
    void ClearTexture(const Image& image, const RectFill& fill);
    void WriteWaitingClears();
    KnownPixels* Known(RenderTexture* texture);
    void Remember(RenderTexture* texture, std::vector<RectFill> fills);
    void MarkRendered(RenderTexture* texture);  // keeps what is known about its pixels

    WaitingClears waiting_;
    std::unordered_map<const RenderTexture*, KnownPixels> known_;

    RenderTexture* target_ = nullptr;
    int viewport_[4] = {0, 0, 0, 0};
};

}  // namespace tv
