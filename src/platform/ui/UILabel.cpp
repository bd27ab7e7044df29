/*
 * Lays out a label's text and emits one textured quad per drawable glyph. Localize copies the
 * table's text for the key into the label and notes the language and key used, which Update
 * compares to notice a change. Measuring and drawing build their layout settings through the same
 * helper, so printedSize matches what Fill draws.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/ui/ColorMarkup.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIAssets.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITextLayout.h"

namespace tv {

TV_DEFINE_CLASS(UILabel) {
    c.Field("text", &UILabel::text);
    c.Field("key", &UILabel::key);
    c.Field("fontSize", &UILabel::fontSize);
    c.Field("bold", &UILabel::bold);
    c.Field("alignment", &UILabel::alignment);
    c.Field("wrap", &UILabel::wrap);
    c.Field("supportEncoding", &UILabel::supportEncoding);
    c.Field("spacingY", &UILabel::spacingY);
    c.Method("SetText", &UILabel::SetText);
    c.Method("SetKey", &UILabel::SetKey);
}

namespace {

UITextSettings SettingsOf(const UILabel& label, const Color& color) {
    UITextSettings s;
    s.fontSize = static_cast<float>(std::max(label.fontSize, 1));
    // A width of 0 stands for no wrapping, so a wrapping label is held to at least 1; otherwise a
    // zero-width widget would stop wrapping.
    s.maxWidth = label.wrap ? static_cast<float>(std::max(label.width, 1)) : 0.0f;
    s.spacingY = label.spacingY;
    s.encoding = label.supportEncoding;
    s.color = color;
    return s;
}

}  // namespace

void UILabel::SetKey(std::string aKey) {
    key = std::move(aKey);
    Localize();
}

// With an empty key the text stays as it is; the language and key are noted all the same.
void UILabel::Localize() {
    const Localization& table = Localization::Main();
    language_ = table.Language();
    localizedKey_ = key;
    if (!key.empty()) text = table.Get(key);
}

// Catches a language change that happened while the label was disabled and not updating.
void UILabel::OnEnable() {
    Localize();
}

void UILabel::Update() {
    if (key.empty()) return;
    // Also picks up a key written straight to the field. Text set by hand on a keyed label lasts
    // until the key or language changes.
    if (key != localizedKey_ || Localization::Main().Language() != language_) Localize();
}

std::string UILabel::plainText() const {
    return supportEncoding ? ColorMarkup::Strip(text) : text;
}

Vector2 UILabel::printedSize() const {
    const UIFont& font = UIAssets::Font(bold);
    const UITextSettings settings = SettingsOf(*this, color);
    const auto lines = UITextLayout::Layout(font, text, settings);
    float widest = 0.0f;
    for (const UITextLine& line : lines) widest = std::max(widest, line.width);
    return {widest, UITextLayout::LineHeight(font, settings) * static_cast<float>(lines.size())};
}

// Wrapping is off while measuring, so the size is that of the unwrapped lines, not of the current
// width. Sizes round up, 120.3 to 121, so that the text still fits.
void UILabel::MakePixelPerfect() {
    const bool wrapped = wrap;
    wrap = false;
    const Vector2 size = printedSize();
    wrap = wrapped;
    SetDimensions(static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
}

Material* UILabel::drawMaterial() {
    return UIAssets::FontMaterial(bold);
}

void UILabel::Fill(UIGeometry& out) {
    if (text.empty()) return;
    const UIFont& font = UIAssets::Font(bold);
    // A font that was never loaded has height 0, which would divide by zero in the scale below.
    if (font.pixelHeight() <= 0.0f) return;
    const UITextSettings settings = SettingsOf(*this, drawColor());
    const std::vector<UITextLine> lines = UITextLayout::Layout(font, text, settings);
    const float lineHeight = UITextLayout::LineHeight(font, settings);
    // Baked pixels to interface pixels: size 24 from a font baked at 48 gives 0.5.
    const float scale = settings.fontSize / font.pixelHeight();
    const auto [min, max] = localRect();
    const Vector2 pivotAt = pivotOffset();

    UITextAlignment align = alignment;
    if (align == UITextAlignment::Automatic) {
        align = pivotAt.x < 0.25f
                    ? UITextAlignment::Left
                    : (pivotAt.x > 0.75f ? UITextAlignment::Right : UITextAlignment::Center);
    }
    // The block's top: at the widget's top, centred, or resting on its bottom.
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // For a widget from -50 to 50 and a block 40 high, the top is 50, 20 when centred, or -10 when
    // resting on the bottom.
    float top = max.y;
    if (pivotAt.y < 0.25f)
        top = min.y + blockHeight;
    else if (pivotAt.y < 0.75f)
        top = (min.y + max.y) * 0.5f + blockHeight * 0.5f;
    // The first baseline sits one ascent below the top, the rest of the line height below it.
    const float ascent = font.ascent() * scale + (lineHeight - font.lineHeight() * scale) * 0.5f;

    const float texW = static_cast<float>(std::max(font.textureWidth(), 1));
    const float texH = static_cast<float>(std::max(font.textureHeight(), 1));
    for (size_t i = 0; i < lines.size(); ++i) {
        const UITextLine& line = lines[i];
        float x0 = min.x;
        if (align == UITextAlignment::Center)
            x0 = (min.x + max.x - line.width) * 0.5f;
        else if (align == UITextAlignment::Right)
            x0 = max.x - line.width;
        // Whole pixels keep the glyphs crisp.
        x0 = std::round(x0);
        const float baseline = std::round(top - ascent - lineHeight * static_cast<float>(i));
        for (const UITextGlyph& g : line.glyphs) {
            // A glyph that was not baked is drawn as a question mark; if that is missing too, or
            // the glyph has no area, only its quad is left out.
            const UIGlyph* glyph = font.Find(g.codepoint);
            if (!glyph) glyph = font.Find('?');
            if (!glyph || glyph->width <= 0 || glyph->height <= 0) continue;
            const float gx = x0 + g.x + static_cast<float>(glyph->offsetX) * scale;
            // Baked offsets count downwards while the widget's y points up, hence the minus: an
            // offset of -30 at scale 0.5 puts the top 15 above the baseline.
            const float gTop = baseline - static_cast<float>(glyph->offsetY) * scale;
            const Vector2 quadMin(gx, gTop - static_cast<float>(glyph->height) * scale);
            const Vector2 quadMax(gx + static_cast<float>(glyph->width) * scale, gTop);
            // The image counts rows from the top and v from the bottom: row 10, height 20 in a 100
            // pixel image gives v from 0.7 to 0.9.
            const Vector2 uvMin(static_cast<float>(glyph->x) / texW,
                                1.0f - static_cast<float>(glyph->y + glyph->height) / texH);
            const Vector2 uvMax(static_cast<float>(glyph->x + glyph->width) / texW,
                                1.0f - static_cast<float>(glyph->y) / texH);
            out.AddQuad(quadMin, quadMax, uvMin, uvMax, g.color);
        }
    }
}

}  // namespace tv
