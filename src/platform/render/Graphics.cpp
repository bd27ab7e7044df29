/*
 * Draws full-screen copies and clears through the current backend. The short Blit forwards to the
 * full one with no material and pass -1. A blit leaves its destination active, so a Clear that
 * follows works on that same target.
 */
#include "platform/render/Graphics.h"

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

namespace tv {

Material& Graphics::BlitMaterial() {
    // Made on the first call and then shared, so the shader is looked up once.
    static Material material(Shader::Find("Tabbyvale/Blit"));
    return material;
}

void Graphics::Blit(Texture* source, RenderTexture* destination) {
    Blit(source, destination, nullptr, -1);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    RenderBackend& backend = GraphicsDevice::Backend();
    Material& used = material ? *material : BlitMaterial();
    if (onBlit) onBlit(source, destination, used, pass);
    backend.Blit(source, destination, used, pass);
    RenderTexture::SetActive(destination);
}

void Graphics::Clear(bool clearDepth, bool clearColor, const Color& color) {
    RenderBackend& backend = GraphicsDevice::Backend();
    backend.SetRenderTarget(RenderTexture::active());
    backend.Clear(clearColor, clearDepth, color);
}

}  // namespace tv
