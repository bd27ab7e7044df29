#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"
#include "platform/render/CameraBehaviour.h"

namespace tv {
class Material;
}

namespace tabbyvale {
// A cheap bloom for phones, worked at a quarter of the screen size or less. The material's
// shader has four passes: 0 threshold and downsample, 1 downsample blur, 2 upsample blur,
// 3 combine. Switched on and off as a whole through the behaviour's enabled flag.
class FastMobileBloom : public tv::CameraBehaviour {
    TV_CLASS(FastMobileBloom, tv::CameraBehaviour)

public:
    float threshold = 0.25f;
    float intensity = 1.0f;
    float blurSize = 1.0f;
    int blurIterations = 2;
    tv::Ref<tv::Material> fastBloomMaterial;

    bool HasImageEffect() const override { return true; }
    void OnRenderImage(tv::RenderTexture* source, tv::RenderTexture* destination) override;
};
}  // namespace tabbyvale
