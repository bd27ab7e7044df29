#pragma once

#include <string>

#include "platform/core/ClassMacros.h"
#include "platform/ui/UIWidget.h"

namespace tv {

struct AtlasSprite;

// Simple stretches the whole sprite over the widget; Sliced keeps the sprite's borders at
// their size and stretches the middle (panels, buttons, bars); Filled shows the part from the
// left edge up to fillAmount.
enum class UISpriteType { Simple, Sliced, Filled };

template <>
struct EnumNames<UISpriteType> {
    static constexpr std::array<std::string_view, 3> names{"Simple", "Sliced", "Filled"};
};

// A named picture from the interface atlas. An unknown name draws nothing.
class UISprite : public UIWidget {
    TV_CLASS(UISprite, UIWidget)

public:
    std::string spriteName;
    UISpriteType type = UISpriteType::Simple;
    float fillAmount = 1.0f;

    void SetSpriteName(std::string name) { spriteName = std::move(name); }
    // The atlas entry, or null for an unknown name.
    const AtlasSprite* sprite() const;
    // The sprite's own size.
    void MakePixelPerfect() override;

    void Fill(UIGeometry& out) override;
    Material* drawMaterial() override;
};

}  // namespace tv
