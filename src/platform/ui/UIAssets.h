#pragma once

namespace tv {

class Material;
class Shader;
class Texture2D;
class UIAtlas;
class UIFont;

// The generated interface content, loaded on first use and kept for the whole run: the sprite
// atlas, the two label fonts, and the shaders and materials they are drawn with.
class UIAssets {
public:
    static const UIAtlas& Atlas();
    // Null when the atlas image is missing (sprites then draw nothing).
    static Material* AtlasMaterial();
    static const UIFont& Font(bool bold);
    static Material* FontMaterial(bool bold);
    // Textured quads with vertex colours, blended, drawn over everything before them.
    static Shader* TextureShader();
    // Distance-field glyphs: the coverage is a smooth step around the glyph's edge value.
    static Shader* FontShader();
};

}  // namespace tv
