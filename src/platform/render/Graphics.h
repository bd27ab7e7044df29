#pragma once

#include <functional>

#include "platform/core/Math.h"

namespace tv {

class Material;
class Mesh;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Copies source over the whole destination (null: the screen), through a material pass
    // (-1: every pass in order); the material's "_MainTex" is the source during the copy.
    static void Blit(Texture* source, RenderTexture* destination);
    static void Blit(Texture* source, RenderTexture* destination, Material* material,
                     int pass = -1);
    // Clears the active render target (RenderTexture::active, or the screen).
    static void Clear(bool clearDepth, bool clearColor, const Color& color);
    static Material& BlitMaterial();

    // Told of every blit before it is drawn (null destination: the screen), so that the passes
    // an effect runs can be followed; empty by default.
    static inline std::function<void(const Texture* source, const RenderTexture* destination,
                                     const Material& material, int pass)>
        onBlit;
};

}  // namespace tv
