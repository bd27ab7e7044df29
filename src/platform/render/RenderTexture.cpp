/*
 * Implements drawable images and a pool that lends them out for short use. The active target and
 * the pool are shared by the whole program; a texture that is destroyed or given back stops being
 * the active one, so gActive does not dangle. GetTemporary reuses a free match or adds an entry,
 * ReleaseTemporary marks it free, and CollectTemporaries deletes it after enough idle calls.
 */
#include "platform/render/RenderTexture.h"

#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderBackend.h"

#include <algorithm>
#include <memory>

namespace tv {

namespace {

RenderTexture* gActive = nullptr;

struct PoolEntry {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
    int idleFrames = 0;
};

std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int aDepth, RenderTextureFormat aFormat)
    : depth(aDepth), format(aFormat) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

RenderTexture::~RenderTexture() {
    if (gActive == this) gActive = nullptr;
}

bool RenderTexture::Create() {
    // Repeated calls keep the contents. Pixels are allocated here only under the null device, four
    // zero bytes each, so 4 by 2 takes 32 bytes.
    if (created_) return true;
    if (GraphicsDevice::IsNull())
        cpu_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    created_ = true;
    Touch();
    return true;
}

void RenderTexture::Release() {
    GpuCache().reset();
    cpu_.clear();
    created_ = false;
}

void RenderTexture::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    Release();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

RenderTexture* RenderTexture::active() {
    return gActive;
}
void RenderTexture::SetActive(RenderTexture* texture) {
    gActive = texture;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth,
                                           RenderTextureFormat format, int antiAliasing) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    for (PoolEntry& entry : Pool()) {
        RenderTexture& t = *entry.texture;
        // Size, depth, format and sample count must all match; contents, filter mode and wrap mode
        // stay as the last user left them.
        if (!entry.inUse && t.width() == width && t.height() == height && t.depth == depth &&
            t.format == format && t.antiAliasing == antiAliasing) {
            entry.inUse = true;
            entry.idleFrames = 0;
            return &t;
        }
    }
    PoolEntry entry;
    entry.texture = std::make_unique<RenderTexture>(width, height, depth, format);
    entry.texture->antiAliasing = antiAliasing;
    entry.texture->SetName("TempBuffer");
    entry.texture->Create();
    entry.inUse = true;
    Pool().push_back(std::move(entry));
    // Growing the pool moves the entries but not the textures they own, so pointers handed out
    // earlier stay valid.
    return Pool().back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (PoolEntry& entry : Pool())
        if (entry.texture.get() == texture) {
            entry.inUse = false;
            entry.idleFrames = 0;
            if (gActive == texture) gActive = nullptr;
        }
}

void RenderTexture::CollectTemporaries(int frames) {
    auto& pool = Pool();
    for (PoolEntry& entry : pool)
        if (!entry.inUse) ++entry.idleFrames;
    // With frames at 3, an entry survives three idle calls and is deleted by the fourth.
    std::erase_if(pool, [frames](const PoolEntry& e) { return !e.inUse && e.idleFrames > frames; });
}

size_t RenderTexture::TemporaryPoolSize() {
    return Pool().size();
}

}  // namespace tv
