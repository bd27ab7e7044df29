/*
 * Stores a 2D image as four bytes a pixel and loads, edits, samples, copies and encodes it. To
 * save memory ReleaseCpuPixels can drop the pixels of an image that still has its encoded file
 * bytes, and EnsurePixels decodes them again on the next access. Code that edits pixels_ in place
 * calls Edited first, which also discards the encoded bytes because they will no longer describe
 * the image. Touch raises the content version, which tells the GPU copy to refresh. Textures from
 * LoadFile are handed to Object, while the built-in solid ones are kept here until the program
 * ends.
 */
#include "platform/render/Texture2D.h"

#include "platform/core/Log.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

// Static so another part of the program may embed its own copy of stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace tv {

namespace {

// Rounds to the nearest byte after clamping: 0.5 becomes 127.5 and then 128, and 1.7 becomes 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Texture2D* MakeSolid(const Color& color, int size, const char* name) {
    static std::vector<std::unique_ptr<Texture2D>> keep;
    keep.push_back(std::make_unique<Texture2D>(size, size));
    keep.back()->Fill(color);
    keep.back()->SetName(name);
    return keep.back().get();
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmap)
    : format_(format), mipmap_(mipmap) {
    Resize(width, height);
}

void Texture2D::Resize(int width, int height) {
    // Edited runs before the size changes, since EnsurePixels checks the decoded size against
    // width_ and height_.
    Edited();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    Touch();
}

int Texture2D::Wrap(int value, int size) const {
    if (size <= 0) return 0;
    if (wrapMode == TextureWrapMode::Clamp) return std::clamp(value, 0, size - 1);
    // The remainder of a negative number is negative in C++, so size is added: with size 8, -1
    // gives 7 under Repeat, where Clamp gives 0.
    const int m = value % size;
    return m < 0 ? m + size : m;
}

void Texture2D::EnsurePixels() const {
    if (!released_) return;
    int w = 0, h = 0, channels = 0;
    // stb keeps the flip setting between calls, so it is set again here to get the same row order
    // as LoadImage.
    stbi_set_flip_vertically_on_load(1);
    uint8_t* data = stbi_load_from_memory(encoded_.data(), static_cast<int>(encoded_.size()), &w,
                                          &h, &channels, 4);
    // The same bytes decoded once already; anything else would be a fault worth seeing.
    if (!data || w != width_ || h != height_) {
        if (data) stbi_image_free(data);
        // The known size is kept so that pixel indices stay in range.
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
        for (size_t i = 1; i < pixels_.size(); i += 4) pixels_[i] = 0;  // magenta
        Log::Error("texture {} could not be decoded again", name());
    } else {
        pixels_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(data);
    }
    released_ = false;
}

void Texture2D::Edited() {
    // The pixels must be back before the bytes go, as nothing else could restore them. Swapping
    // with an empty vector frees the memory, which clear() need not do.
    EnsurePixels();
    if (!encoded_.empty()) std::vector<uint8_t>().swap(encoded_);
}

void Texture2D::ReleaseCpuPixels() {
    // Without encoded bytes the pixels are the only copy, so they stay.
    if (released_ || encoded_.empty()) return;
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

const std::vector<uint8_t>& Texture2D::RawPixels() const {
    EnsurePixels();
    return pixels_;
}

// The caller may write through the reference, so even a look through this overload gives up the
// encoded bytes; the const one keeps them. Fetch the reference again after ReleaseCpuPixels, which
// empties the vector.
std::vector<uint8_t>& Texture2D::RawPixels() {
    Edited();
    return pixels_;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::clear;
    EnsurePixels();
    // Coordinates outside the image wrap or clamp here, while SetPixel ignores them.
    const size_t i = (static_cast<size_t>(Wrap(y, height_)) * static_cast<size_t>(width_) +
                      static_cast<size_t>(Wrap(x, width_))) *
                     4;
    return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Edited();
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = ToByte(color.r);
    pixels_[i + 1] = ToByte(color.g);
    pixels_[i + 2] = ToByte(color.b);
    pixels_[i + 3] = format_ == TextureFormat::RGB24 ? 255 : ToByte(color.a);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0 || !std::isfinite(u) || !std::isfinite(v)) return Color::clear;
    // Texel centres lie at half positions, hence the shift by 0.5. With width 4, u = 0.5 gives fx
    // 1.5, an even blend of columns 1 and 2; u = 0 gives -0.5, which blends columns 3 and 0 under
    // Repeat and stays on column 0 under Clamp.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(a, b, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Extra colours are dropped and missing ones leave pixels as they were. With an empty image n
    // is 0, so the division by width_ never runs; with width 4, colour 6 lands at x 2, y 1.
    const size_t n =
        std::min(colors.size(), static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (size_t i = 0; i < n; ++i)
        SetPixel(static_cast<int>(i % static_cast<size_t>(width_)),
                 static_cast<int>(i / static_cast<size_t>(width_)), colors[i]);
}

void Texture2D::Fill(const Color& color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, color);
    Touch();
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // our rows run bottom up
    uint8_t* data = bytes.empty()
                        ? nullptr
                        : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w,
                                                &h, &channels, 4);
    if (!data) {
        // A failed load still leaves a drawable image, so callers may use the texture whatever the
        // result.
        Resize(8, 8);
        Fill(Color::magenta);
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    // pixels_ now holds the new image; were released_ still true, EnsurePixels would overwrite it
    // on the next read.
    released_ = false;
    // Only a GPU copy lets the pixels go, so only then are the bytes worth keeping.
    if (GraphicsDevice::IsNull())
        std::vector<uint8_t>().swap(encoded_);
    else
        encoded_ = bytes;
    Touch();
    return true;
}

Texture2D* Texture2D::LoadFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    // The inner parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto texture = std::make_unique<Texture2D>(1, 1);
    texture->SetName(std::filesystem::path(path).stem().string());
    if (!texture->LoadImage(bytes)) {
        // One warning per path, however often the file is loaded. The placeholder texture is
        // returned all the same; null means only that no regular file was there.
        static std::set<std::string> reported;
        if (reported.insert(path).second)
            Log::Warning("texture {} cannot be read; drawing a placeholder", path);
    }
    Texture2D* raw = texture.get();
    Object::Adopt(std::move(texture));
    return raw;
}

Texture2D* Texture2D::Placeholder() {
    static Texture2D* texture = MakeSolid(Color::magenta, 8, "Placeholder");
    return texture;
}

Texture2D* Texture2D::White() {
    static Texture2D* texture = MakeSolid(Color::white, 2, "White");
    return texture;
}

Texture2D* Texture2D::Clear() {
    static Texture2D* texture = MakeSolid(Color::clear, 2, "Clear");
    return texture;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    if (w <= 0 || h <= 0) return;
    Edited();
    std::vector<uint8_t> rgba;
    GraphicsDevice::Backend().ReadPixels(RenderTexture::active(), sx, sy, w, h, rgba);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int tx = destX + x, ty = destY + y;
            // Clips to this texture: with destX at -2 the first two source columns are skipped.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const size_t from =
                (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            const size_t to =
                (static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)) *
                4;
            std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(to));
            if (format_ == TextureFormat::RGB24) pixels_[to + 3] = 255;
        }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    EnsurePixels();
    const int channels = format_ == TextureFormat::RGB24 ? 3 : 4;
    // PNG rows run top down.
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * static_cast<size_t>(height_) *
                              static_cast<size_t>(channels));
    // Flips the rows and leaves out alpha for RGB24: with height 3, row 0 is written as row 2.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            for (int c = 0; c < channels; ++c)
                rows[(static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
                      static_cast<size_t>(x)) *
                         static_cast<size_t>(channels) +
                     static_cast<size_t>(c)] =
                    pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                             static_cast<size_t>(x)) *
                                4 +
                            static_cast<size_t>(c)];
    // The callback appends to out, which it gets as context; the stride is width_ * channels
    // because rows has no padding.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                          static_cast<uint8_t*>(data) + size);
        },
        &out, width_, height_, channels, rows.data(), width_ * channels);
    return out;
}

}  // namespace tv
