#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <vector>

namespace tv {

enum class RenderTextureFormat { Default, ARGB32 };

// An image cameras and blits draw into, with an optional depth buffer and multi-sampling
// (resolved before it is sampled or read). Without a GPU (headless) it is a CPU image.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth,
                  RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    int depth = 24;        // bits of the depth buffer: 0, 16 or 24
    int antiAliasing = 1;  // samples per pixel: 1, 2, 4 or 8
    RenderTextureFormat format = RenderTextureFormat::Default;
    bool IsRenderTexture() const override { return true; }

    // Makes the GPU (or CPU) storage now; otherwise it is made on first use.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }
    // The old contents may be dropped instead of kept or cleared (a hint; free on every backend).
    void DiscardContents() {}
    void SetSize(int width, int height);
    void MarkRendered() { Touch(); }

    // The target of ReadPixels, Graphics.Clear and blits without a destination; null = screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    // A pooled texture; give it back with ReleaseTemporary. Unused ones are freed after a few
    // frames.
    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default,
                                       int antiAliasing = 1);
    static void ReleaseTemporary(RenderTexture* texture);
    // Frees pooled textures unused for `frames` frames; the render system calls it once a frame.
    static void CollectTemporaries(int frames = 3);
    static size_t TemporaryPoolSize();

    // The headless backend's pixels (RGBA8, bottom row first).
    std::vector<uint8_t>& CpuPixels() { return cpu_; }

private:
    bool created_ = false;
    std::vector<uint8_t> cpu_;
};

}  // namespace tv
