#pragma once

#include <memory>

#include "platform/core/ClassMacros.h"
#include "platform/render/CameraBehaviour.h"
#include "platform/render/Material.h"

namespace tv {
class Shader;
}  // namespace tv

namespace tabbyvale {
// A radial (zoom) blur of its camera's image, done by rbShader. RadialBlurDTD and RadialBlur
// are the two names scenes use for it.
class RadialBlurBase : public tv::CameraBehaviour {
    TV_CLASS(RadialBlurBase, tv::CameraBehaviour)

public:
    tv::Shader* rbShader = nullptr;
    float blurStrength = 2.2f;
    float blurWidth = 1.0f;
    float deltaCenterX = 0.0f;
    float deltaCenterY = 0.0f;

    void Start() override;
    bool HasImageEffect() const override { return true; }
    void OnRenderImage(tv::RenderTexture* source, tv::RenderTexture* destination) override;

    // Made from rbShader on first use and kept; null without a shader.
    tv::Material* GetMaterial();

    bool usesImageSize() const { return isOpenGL; }

private:
    std::unique_ptr<tv::Material> rbMaterial;
    bool isOpenGL = false;
};
}  // namespace tabbyvale
