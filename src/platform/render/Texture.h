#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>

namespace tv {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// What materials sample: a 2D texture with pixels on the CPU, or a render texture.
class Texture : public Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // The GPU copy is refreshed when this changes.
    uint64_t ContentVersion() const { return contentVersion_; }
    std::shared_ptr<void>& GpuCache() const { return gpu_; }
    virtual bool IsRenderTexture() const { return false; }

protected:
    void Touch() { ++contentVersion_; }
    int width_ = 0;
    int height_ = 0;

private:
    uint64_t contentVersion_ = 1;
    mutable std::shared_ptr<void> gpu_;
};

}  // namespace tv
