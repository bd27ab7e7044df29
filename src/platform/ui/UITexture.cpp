/*
 * Draws a texture, or a part of it, as a single quad over the widget's rectangle. Fill supplies
 * the geometry and drawMaterial a material owned by this widget; without a texture neither gives
 * anything to draw.
 */
#include "platform/ui/UITexture.h"

#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIAssets.h"

namespace tv {

template <>
struct FieldTraits<Rect> {
    // Lets a Rect field be read from four numbers in the order x, y, width, height.
    static void Read(Rect& out, const nlohmann::json& v, FieldContext&) {
        const Vector4 r = detail::ReadVector<4>(v);
        out = Rect(r.x, r.y, r.z, r.w);
    }
    static void Copy(Rect& out, const Rect& in, const CopyContext&) { out = in; }
};

TV_DEFINE_CLASS(UITexture) {
    c.Field("mainTexture", &UITexture::mainTexture);
    c.Field("uvRect", &UITexture::uvRect);
}

UITexture::UITexture() = default;
UITexture::~UITexture() = default;

void UITexture::MakePixelPerfect() {
    if (Texture* t = mainTexture.get()) SetDimensions(t->width(), t->height());
}

Material* UITexture::drawMaterial() {
    Texture* texture = mainTexture.get();
    if (!texture) return nullptr;
    // Created on first use and kept; the texture is set on each call, so a replaced mainTexture
    // shows without a new material.
    if (!material_) material_ = std::make_unique<Material>(UIAssets::TextureShader());
    material_->SetMainTexture(texture);
    return material_.get();
}

void UITexture::Fill(UIGeometry& out) {
    if (!mainTexture.get()) return;
    const auto [min, max] = localRect();
    if (max.x - min.x <= 0.0f || max.y - min.y <= 0.0f) return;
    out.AddQuad(min, max, {uvRect.x, uvRect.y}, {uvRect.x + uvRect.width, uvRect.y + uvRect.height},
                drawColor());
}

}  // namespace tv
