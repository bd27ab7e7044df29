/*
 * Supplies the material and mesh for one textured image, creating each on first request and
 * reusing it afterwards.
 */
#include "platform/ui/canvas/RawImage.h"

#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIAssets.h"

namespace tv {

TV_DEFINE_CLASS(RawImage) {
    c.Field("color", &RawImage::color);
}

RawImage::RawImage() = default;
RawImage::~RawImage() = default;

Material* RawImage::drawMaterial() {
    Texture* current = texture.get();
    if (!current) return nullptr;
    if (!material_) material_ = std::make_unique<Material>(UIAssets::TextureShader());
    // Set on each call, so a changed texture shows at the next draw without a new material.
    material_->SetMainTexture(current);
    return material_.get();
}

Mesh& RawImage::drawMesh() {
    if (!mesh_) mesh_ = std::make_unique<Mesh>();
    return *mesh_;
}

}  // namespace tv
