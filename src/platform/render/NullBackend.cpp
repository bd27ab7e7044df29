#include "platform/render/NullBackend.h"

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

NullBackend::NullBackend(int screenWidth, int screenHeight) { BeginFrame(screenWidth, screenHeight); }

void NullBackend::BeginFrame(int screenWidth, int screenHeight) {
    screenWidth_ = std::max(screenWidth, 1);
    screenHeight_ = std::max(screenHeight, 1);
    screen_.resize(static_cast<size_t>(screenWidth_) * static_cast<size_t>(screenHeight_) * 4, 0);
}

NullBackend::Image NullBackend::TargetImage(RenderTexture* target) {
    if (!target) return {&screen_, screenWidth_, screenHeight_};
    target->Create();
    auto& pixels = target->CpuPixels();
    pixels.resize(static_cast<size_t>(target->width()) * static_cast<size_t>(target->height()) * 4, 0);
    return {&pixels, target->width(), target->height()};
}

void NullBackend::SetRenderTarget(RenderTexture* target) {
    target_ = target;
    const Image image = TargetImage(target);
    SetViewport(0, 0, image.width, image.height);
}

void NullBackend::SetViewport(int x, int y, int width, int height) {
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
}

void NullBackend::Clear(bool color, bool, const Color& value) {
    if (!color) return;
    const Image image = TargetImage(target_);
    const uint8_t rgba[4] = {Byte(value.r), Byte(value.g), Byte(value.b), Byte(value.a)};
    const int x0 = std::max(viewport_[0], 0), y0 = std::max(viewport_[1], 0);
    const int x1 = std::min(viewport_[0] + viewport_[2], image.width);
    const int y1 = std::min(viewport_[1] + viewport_[3], image.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            std::copy_n(rgba, 4, image.pixels->begin() + (static_cast<std::ptrdiff_t>(y) * image.width + x) * 4);
    if (target_) target_->MarkRendered();
}

void NullBackend::Blit(Texture* source, RenderTexture* destination, const Material&, int) {
    const Image to = TargetImage(destination);
    const std::vector<uint8_t>* from = nullptr;
    int fw = 0, fh = 0;
    if (source && source->IsRenderTexture()) {
        auto* rt = static_cast<RenderTexture*>(source);
        const Image image = TargetImage(rt);
        from = image.pixels;
        fw = image.width;
        fh = image.height;
    } else if (source) {
        auto* texture = static_cast<Texture2D*>(source);
        from = &texture->RawPixels();
        fw = texture->width();
        fh = texture->height();
    }
    if (!from || fw == 0 || fh == 0 || from == to.pixels) return;
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x) {
            const int sx = std::min(x * fw / to.width, fw - 1), sy = std::min(y * fh / to.height, fh - 1);
            std::copy_n(from->begin() + (static_cast<std::ptrdiff_t>(sy) * fw + sx) * 4, 4,
                        to.pixels->begin() + (static_cast<std::ptrdiff_t>(y) * to.width + x) * 4);
        }
    if (destination) destination->MarkRendered();
    SetRenderTarget(destination);
}

void NullBackend::ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    const Image image = TargetImage(source);
    rgba.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4, 0);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const int sx = x + col, sy = y + row;
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
            std::copy_n(image.pixels->begin() + (static_cast<std::ptrdiff_t>(sy) * image.width + sx) * 4, 4,
                        rgba.begin() + (static_cast<std::ptrdiff_t>(row) * width + col) * 4);
        }
}

}  // namespace tv
