/*
 * Keeps the screen and render textures as plain RGBA bytes in memory and applies clears and copies
 * to them on the CPU. Whole clears are put off: the screen's as a single colour, a texture's as a
 * waiting list of fills. Calls that switch textures, copy, read or end the frame write the waiting
 * list first, and the screen's colour is painted when its image is asked for. A record of which
 * fills a texture already holds lets an identical set of clears be skipped.
 */
#include "platform/render/NullBackend.h"

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
// Clamps first, then rounds to nearest: 0.5 becomes 127.5 and so 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

NullBackend::NullBackend(int screenWidth, int screenHeight) {
    // No screen fill is pending yet, so BeginFrame does not look at the old screen size, which is
    // still unset here.
    BeginFrame(screenWidth, screenHeight);
}

void NullBackend::BeginFrame(int screenWidth, int screenHeight) {
    WriteWaitingClears();
    if (screenFill_ &&
        (std::max(screenWidth, 1) != screenWidth_ || std::max(screenHeight, 1) != screenHeight_)) {
        TargetImage(nullptr);  // the pending clear belongs to the old size
    }
    // At least one pixel each way, so the screen image is not empty even for a zero or negative
    // size.
    screenWidth_ = std::max(screenWidth, 1);
    screenHeight_ = std::max(screenHeight, 1);
    screen_.resize(static_cast<size_t>(screenWidth_) * static_cast<size_t>(screenHeight_) * 4, 0);
}

// Applies only the screen's pending fill. A texture's waiting clears are not written here, so
// callers that need its real pixels call WriteWaitingClears first. The returned pointer refers to
// the live buffer, not a copy.
NullBackend::Image NullBackend::TargetImage(RenderTexture* target) {
    if (!target) {
        const Image screen{&screen_, screenWidth_, screenHeight_};
        if (screenFill_) {
            const std::array<uint8_t, 4> rgba = *screenFill_;
            screenFill_.reset();
            Fill(screen, 0, 0, screenWidth_, screenHeight_, rgba);
        }
        return screen;
    }
    target->Create();
    auto& pixels = target->CpuPixels();
    pixels.resize(static_cast<size_t>(target->width()) * static_cast<size_t>(target->height()) * 4,
                  0);
    return {&pixels, target->width(), target->height()};
}

void NullBackend::SetRenderTarget(RenderTexture* target) {
    // Choosing the same texture again keeps its clears waiting, so that a following clear can
    // still join them.
    if (waiting_.texture && waiting_.texture != target) WriteWaitingClears();
    target_ = target;
    if (!target) {
        // Only the size: a pending clear stays pending.
        SetViewport(0, 0, screenWidth_, screenHeight_);
        return;
    }
    const Image image = TargetImage(target);
    SetViewport(0, 0, image.width, image.height);
}

void NullBackend::SetViewport(int x, int y, int width, int height) {
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
}

void NullBackend::Fill(const Image& image, int x0, int y0, int x1, int y1,
                       const std::array<uint8_t, 4>& rgba) {
    // The right and bottom edges are exclusive. Clipping comes before any iterator is made, and a
    // rectangle that ends up empty returns, so no position outside the buffer is formed.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width);
    y1 = std::min(y1, image.height);
    if (x0 >= x1 || y0 >= y1) return;
    // The first row pixel by pixel, the others as copies of it.
    const auto rowStart = [&](int y) {
        return image.pixels->begin() + (static_cast<std::ptrdiff_t>(y) * image.width + x0) * 4;
    };
    const auto first = rowStart(y0);
    for (int x = x0; x < x1; ++x) std::copy_n(rgba.begin(), 4, first + (x - x0) * 4);
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(x1 - x0) * 4;
    for (int y = y0 + 1; y < y1; ++y) std::copy_n(first, rowBytes, rowStart(y));
}

void NullBackend::Clear(bool color, bool, const Color& value) {
    if (!color) return;
    const std::array<uint8_t, 4> rgba = {Byte(value.r), Byte(value.g), Byte(value.b),
                                         Byte(value.a)};
    // On a 640 by 480 screen a viewport of (0, 0, 640, 480) only records the colour, replacing one
    // still pending. A viewport 320 wide fails the test and is painted at once, over the pending
    // colour.
    if (!target_ && viewport_[0] <= 0 && viewport_[1] <= 0 &&
        viewport_[0] + viewport_[2] >= screenWidth_ &&
        viewport_[1] + viewport_[3] >= screenHeight_) {
        WriteWaitingClears();
        screenFill_ = rgba;
        return;
    }
    if (waiting_.texture && waiting_.texture != target_) WriteWaitingClears();
    const Image image = TargetImage(target_);
    if (!target_) {
        Fill(image, viewport_[0], viewport_[1], viewport_[0] + viewport_[2],
             viewport_[1] + viewport_[3], rgba);
        return;
    }
    // Clipped before it is stored so that equal results compare equal: x = -5 with width 75 on a
    // 64 pixel wide texture becomes 0 to 64.
    const RectFill fill{std::max(viewport_[0], 0), std::max(viewport_[1], 0),
                        std::min(viewport_[0] + viewport_[2], image.width),
                        std::min(viewport_[1] + viewport_[3], image.height), rgba};
    ClearTexture(image, fill);
    MarkRendered(target_);
}

void NullBackend::ClearTexture(const Image& image, const RectFill& fill) {
    RenderTexture* const texture = target_;
    if (waiting_.texture == texture) {
        const std::shared_ptr<Object*> alive = waiting_.alive.lock();
        if (!alive || *alive != texture) waiting_ = {};  // a texture made where a destroyed one was
    }
    if (fill.x0 <= 0 && fill.y0 <= 0 && fill.x1 >= image.width && fill.y1 >= image.height) {
        // A whole clear covers whatever was waiting for this texture, so the old list is replaced
        // and never written.
        waiting_ = {texture, texture->LivenessCell(), {fill}};
        return;
    }
    if (waiting_.texture == texture) {
        // A smaller clear on top of a waiting whole one completes the pair. Say every frame clears
        // 64 by 64 to black and then 16 to 48 to white: the first frame writes both, the next
        // finds the same two fills recorded and writes nothing.
        waiting_.fills.push_back(fill);
        WriteWaitingClears();
        return;
    }
    Fill(image, fill.x0, fill.y0, fill.x1, fill.y1, fill.rgba);
    if (KnownPixels* known = Known(texture)) {
        // Limits the list a run of partial clears can build up. Past eight fills the record is
        // dropped, which only means that the next waiting clears are written out in full.
        if (known->fills.size() < 8) {
            known->fills.push_back(fill);
        } else {
            known_.erase(texture);
        }
    }
}

void NullBackend::WriteWaitingClears() {
    if (!waiting_.texture) return;
    WaitingClears waiting = std::move(waiting_);
    // Moving the struct leaves its plain texture pointer set, so it has to be emptied for the test
    // at the top to see nothing waiting.
    waiting_ = {};
    RenderTexture* const texture = waiting.texture;
    const std::shared_ptr<Object*> alive = waiting.alive.lock();
    // Destroyed, or released since (its pixels were dropped then): nothing to write.
    if (!alive || *alive != texture || !texture->IsCreated()) return;
    if (const KnownPixels* known = Known(texture); known && known->fills == waiting.fills) return;
    const Image image = TargetImage(texture);
    // In list order, since later rectangles lie on top of the whole clear.
    for (const RectFill& fill : waiting.fills)
        Fill(image, fill.x0, fill.y0, fill.x1, fill.y1, fill.rgba);
    Remember(texture, std::move(waiting.fills));
}

// Returns the record only if it still describes the pixels: same living texture, same content
// version, same buffer address and size. A stale record is erased. The texture passed in must be
// alive, because it is read before the liveness test.
NullBackend::KnownPixels* NullBackend::Known(RenderTexture* texture) {
    const auto it = known_.find(texture);
    if (it == known_.end()) return nullptr;
    KnownPixels& known = it->second;
    const std::shared_ptr<Object*> alive = known.alive.lock();
    const std::vector<uint8_t>& pixels = texture->CpuPixels();
    if (!alive || *alive != texture || known.version != texture->ContentVersion() ||
        known.data != pixels.data() || known.size != pixels.size()) {
        known_.erase(it);
        return nullptr;
    }
    return &known;
}

// Call after the fills are in the pixels, as it stores the version and buffer they were written
// to.
void NullBackend::Remember(RenderTexture* texture, std::vector<RectFill> fills) {
    // Forget textures that are gone, so the table stays as small as the set of live ones.
    std::erase_if(known_, [](const auto& entry) { return entry.second.alive.expired(); });
    const std::vector<uint8_t>& pixels = texture->CpuPixels();
    known_[texture] = {texture->LivenessCell(), std::move(fills), texture->ContentVersion(),
                       pixels.data(), pixels.size()};
}

void NullBackend::MarkRendered(RenderTexture* texture) {
    // Looked up before the texture is marked: a version changed by the marking would make the
    // record look stale. The new version is then stamped on it.
    KnownPixels* known = Known(texture);
    texture->MarkRendered();
    if (known) known->version = texture->ContentVersion();
}

void NullBackend::Present() {
    WriteWaitingClears();
}

void NullBackend::Blit(Texture* source, RenderTexture* destination, const Material&, int) {
    WriteWaitingClears();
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
    // With no source pixels, or a source that is the destination itself, it returns without
    // copying and leaves the current target as it was.
    if (!from || fw == 0 || fh == 0 || from == to.pixels) return;
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x) {
            // Nearest pixel by integer scaling: from 4 pixels wide to 8, column 5 reads 5 * 4 / 8
            // = 2.
            const int sx = std::min(x * fw / to.width, fw - 1),
                      sy = std::min(y * fh / to.height, fh - 1);
            std::copy_n(from->begin() + (static_cast<std::ptrdiff_t>(sy) * fw + sx) * 4, 4,
                        to.pixels->begin() + (static_cast<std::ptrdiff_t>(y) * to.width + x) * 4);
        }
    // Calls the texture directly, not this class's MarkRendered, which would stamp the old list of
    // fills as valid for the copied pixels.
    if (destination) destination->MarkRendered();
    SetRenderTarget(destination);
}

void NullBackend::ReadPixels(RenderTexture* source, int x, int y, int width, int height,
                             std::vector<uint8_t>& rgba) {
    WriteWaitingClears();
    const Image image = TargetImage(source);
    rgba.assign(
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4, 0);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const int sx = x + col, sy = y + row;
            // Pixels outside the image keep the zeros assigned above: reading from x = -1 gives a
            // blank first column, then source column 0.
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
            std::copy_n(
                image.pixels->begin() + (static_cast<std::ptrdiff_t>(sy) * image.width + sx) * 4, 4,
                rgba.begin() + (static_cast<std::ptrdiff_t>(row) * width + col) * 4);
        }
}

}  // namespace tv
