#pragma once

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };

// A texture whose pixels live on the CPU (bottom row first) and are uploaded by Apply. An image
// decoded from a file and not edited since may let its CPU pixels go once the GPU holds them; any
// later read or edit decodes them again from the image bytes it keeps.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipmap = false);

    TextureFormat format() const { return format_; }
    bool mipmap() const { return mipmap_; }

    // Decodes a PNG (or any format stb_image reads) into this texture, resizing it. On failure
    // the texture becomes the magenta placeholder and false is returned.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    // Null when the file is missing; an unreadable file gives the placeholder (logged once per
    // path).
    static Texture2D* LoadFile(const std::string& path);
    // Magenta 8x8 drawn where a texture is missing, so the fault is visible.
    static Texture2D* Placeholder();
    static Texture2D* White();
    static Texture2D* Clear();

    // x to the right, y upwards from the bottom row; outside the texture by the wrap mode.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // u, v in [0, 1] across the texture, sampled between texel centres.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& colors);
    void Fill(const Color& color);
    void Resize(int width, int height);
    // Marks the CPU pixels as the new content; the GPU copy follows on its next use.
    void Apply() { Touch(); }

    // Copies a rectangle of the current render target (RenderTexture::active, or the screen)
    // to (destX, destY). Anti-aliased targets are resolved first.
    void ReadPixels(const Rect& source, int destX, int destY);
    std::vector<uint8_t> EncodeToPNG() const;

    // RGBA8, bottom row first. The non-const one counts as an edit.
    const std::vector<uint8_t>& RawPixels() const;
    std::vector<uint8_t>& RawPixels();

    // Frees the CPU pixels when they can be decoded again exactly as they are (the image is
    // unedited since LoadImage); the renderer calls it once the GPU has its copy.
    void ReleaseCpuPixels();
    // Whether the CPU pixels are held right now (false after ReleaseCpuPixels until next needed).
    bool HasCpuPixels() const { return !released_; }

private:
    int Wrap(int value, int size) const;
    void EnsurePixels() const;
    void Edited();
    TextureFormat format_;
    bool mipmap_;
    mutable std::vector<uint8_t> pixels_;
    // The encoded image the pixels were decoded from, while they are unedited.
    std::vector<uint8_t> encoded_;
    mutable bool released_ = false;
};

}  // namespace tv
