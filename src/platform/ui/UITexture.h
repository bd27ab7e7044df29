#pragma once

#include <memory>

#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/UIWidget.h"

namespace tv {

class Texture;

// A whole texture (or the uvRect part of it) stretched over the widget.
class UITexture : public UIWidget {
    TV_CLASS(UITexture, UIWidget)

public:
    UITexture();
    ~UITexture() override;

    Ref<Texture> mainTexture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // The texture's own size.
    void MakePixelPerfect() override;

    void Fill(UIGeometry& out) override;
    Material* drawMaterial() override;

private:
    std::unique_ptr<Material> material_;
};

}  // namespace tv
