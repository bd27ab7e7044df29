/*
 * Runs the camera image through a radial blur material with settings taken from the component's
 * fields. Start notes whether the graphics device is OpenGL, which decides the size values that
 * OnRenderImage hands over. GetMaterial builds the material on first use and keeps it for later
 * frames.
 */
#include "rendering/RadialBlurBase.h"

#include "framework/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"

namespace tabbyvale {
TV_DEFINE_CLASS(RadialBlurBase) {
    c.Field("rbShader", &RadialBlurBase::rbShader);
    c.Field("blurStrength", &RadialBlurBase::blurStrength);
    c.Field("blurWidth", &RadialBlurBase::blurWidth);
    c.Field("deltaCenterX", &RadialBlurBase::deltaCenterX);
    c.Field("deltaCenterY", &RadialBlurBase::deltaCenterY);
}

void RadialBlurBase::Start() {
    // A missing shader is only reported; the component keeps running and OnRenderImage copies the
    // image.
    if (!rbShader) Debug::LogError("shader missing!", gameObject());
    isOpenGL = tv::SystemInfo::graphicsDeviceVersion().starts_with("OpenGL");
}

tv::Material* RadialBlurBase::GetMaterial() {
    // While rbShader is unset this returns null and tries again on the next call, so a shader
    // assigned later is still picked up. Once built, the material is not rebuilt if rbShader
    // changes.
    if (!rbMaterial && rbShader) {
        rbMaterial = std::make_unique<tv::Material>(rbShader);
        rbMaterial->SetName(rbShader->name() + " (radial blur)");
    }
    return rbMaterial.get();
}

void RadialBlurBase::OnRenderImage(tv::RenderTexture* source, tv::RenderTexture* destination) {
    tv::Material* const tMaterial = GetMaterial();
    if (!tMaterial) {
        // Without its shader the effect passes the image through rather than leaving it black.
        tv::Graphics::Blit(source, destination);
        return;
    }
    // OpenGL gets the size in pixels and other devices get 1: a 1920x1080 source gives 1920 and
    // 1080, or 1 and 1.
    const float w = isOpenGL ? static_cast<float>(source->width()) : 1.0f;
    const float h = isOpenGL ? static_cast<float>(source->height()) : 1.0f;
    tMaterial->SetFloat("_BlurStrength", blurStrength);
    tMaterial->SetFloat("_BlurWidth", blurWidth);
    // Crossed on purpose: the shader reads the width from "_iHeight" and the height from "_iWidth".
    tMaterial->SetFloat("_iHeight", w);
    tMaterial->SetFloat("_iWidth", h);
    tMaterial->SetFloat("_iDeltaCenterX", deltaCenterX);
    tMaterial->SetFloat("_iDeltaCenterY", deltaCenterY);
    tv::Graphics::Blit(source, destination, tMaterial, -1);
}
}  // namespace tabbyvale
