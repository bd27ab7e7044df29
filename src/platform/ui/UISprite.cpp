/*
 * Draws a named atlas picture as quads in the widget's local rectangle. Fill looks the name up
 * through sprite(), converts atlas pixels to texture coordinates, and emits one quad for a simple
 * or filled sprite or up to nine for a sliced one. The tint comes from drawColor, so inherited
 * transparency is already in it.
 */
#include "platform/ui/UISprite.h"

#include <algorithm>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/UIAssets.h"
#include "platform/ui/UIAtlas.h"

namespace tv {

TV_DEFINE_CLASS(UISprite) {
    c.Field("spriteName", &UISprite::spriteName);
    c.Field("type", &UISprite::type);
    c.Field("fillAmount", &UISprite::fillAmount);
}

const AtlasSprite* UISprite::sprite() const {
    if (spriteName.empty()) return nullptr;
    const AtlasSprite* found = UIAssets::Atlas().Find(spriteName);
    if (!found) {
        // Once per name: a wrong name in a scene is worth a line, not one per frame.
        static std::set<std::string> reported;
        if (reported.insert(spriteName).second)
            Log::Warning("interface sprite \"{}\" is not in the atlas", spriteName);
    }
    return found;
}

void UISprite::MakePixelPerfect() {
    // An empty or unknown name leaves the present dimensions alone.
    if (const AtlasSprite* s = sprite()) SetDimensions(s->width, s->height);
}

Material* UISprite::drawMaterial() {
    return UIAssets::AtlasMaterial();
}

void UISprite::Fill(UIGeometry& out) {
    const AtlasSprite* s = sprite();
    if (!s) return;
    const UIAtlas& atlas = UIAssets::Atlas();
    // At least 1, so an atlas without a size cannot cause a division by zero below.
    const float texW = static_cast<float>(std::max(atlas.Width(), 1));
    const float texH = static_cast<float>(std::max(atlas.Height(), 1));
    // Atlas pixels count from the image's top; texture rows from its bottom.
    const auto u = [&](float px) { return (static_cast<float>(s->x) + px) / texW; };
    // In an atlas 256 high, a sprite at y 64 with height 32 runs from v 0.75 at its top to 0.625
    // at its bottom.
    const auto v = [&](float py) { return 1.0f - (static_cast<float>(s->y) + py) / texH; };
    const Color tint = drawColor();
    auto [min, max] = localRect();
    if (max.x - min.x <= 0.0f || max.y - min.y <= 0.0f) return;
    const float sw = static_cast<float>(s->width), sh = static_cast<float>(s->height);

    if (type == UISpriteType::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        const float right = min.x + (max.x - min.x) * f;
        // The picture is cut, not squeezed: quad and texture range shrink by the same fraction.
        out.AddQuad(min, {right, max.y}, {u(0), v(sh)}, {u(sw * f), v(0)}, tint);
        return;
    }
    // A sliced type without borders in the atlas entry falls back to one stretched quad.
    if (type == UISpriteType::Simple || !s->IsSliced()) {
        out.AddQuad(min, max, {u(0), v(sh)}, {u(sw), v(0)}, tint);
        return;
    }

    // Nine pieces. A widget smaller than its borders squeezes them in proportion.
    float left = static_cast<float>(s->borderLeft), right = static_cast<float>(s->borderRight);
    float bottom = static_cast<float>(s->borderBottom), top = static_cast<float>(s->borderTop);
    const float w = max.x - min.x, h = max.y - min.y;
    if (left + right > w) {
        // Borders of 20 and 20 in a width of 30 give k 0.75: 15 each, and a middle of width 0 that
        // the loop skips.
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h) {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {min.x, min.x + left, max.x - right, max.x};
    const float ys[4] = {min.y, min.y + bottom, max.y - top, max.y};
    // Sprite pixels from its left edge and from its top edge.
    const float us[4] = {0.0f, static_cast<float>(s->borderLeft),
                         sw - static_cast<float>(s->borderRight), sw};
    // Rows run from the bottom up while these offsets count from the sprite's top, hence the start
    // at sh. The texture offsets keep the full borders even when the drawn ones were squeezed.
    const float vs[4] = {sh, sh - static_cast<float>(s->borderBottom),
                         static_cast<float>(s->borderTop), 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
            out.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]},
                        {u(us[column]), v(vs[row])}, {u(us[column + 1]), v(vs[row + 1])}, tint);
        }
    }
}

}  // namespace tv
