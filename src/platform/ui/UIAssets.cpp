/*
 * Loads the sprite atlas and both fonts from generated files and hands out pointers and references
 * into function-local statics. An index file is read first, then the image it names beside it,
 * then a material is built over that image. A failed step is logged and leaves the later parts
 * null, and that result is kept, so nothing is retried during the run. The accessors at the end
 * only pick a part of these sets.
 */
#include "platform/ui/UIAssets.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/AssetPaths.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"

namespace tv {

namespace {

// The glyph quads carry their colour per vertex, like every other interface quad.
const char* kFontVertex = R"(#version 330 core
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;
uniform mat4 u_MVP;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
)";

// The field is in alpha, 0.5 on the outline; the step is as wide as a screen pixel so that
// text stays sharp at any size.
const char* kFontFragment = R"(#version 330 core
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform float _Edge;
out vec4 o_Color;
void main() {
    float d = texture(_MainTex, v_UV).a;
    float w = max(fwidth(d) * 0.7, 0.01);
    float coverage = smoothstep(_Edge - w, _Edge + w, d);
    o_Color = vec4(v_Color.rgb, v_Color.a * coverage);
}
)";

// Interface text is layered by draw order, so the pass neither tests nor writes depth, and with
// culling off a mirrored quad still shows.
ShaderPass FontPass(const char* fragment) {
    ShaderPass pass;
    pass.vertex = kFontVertex;
    pass.fragment = fragment;
    pass.blend = BlendMode::Alpha;
    pass.cull = CullMode::Off;
    pass.zTest = ZTest::Always;
    pass.zWrite = false;
    return pass;
}

// A file found through AssetPaths wins over the build's generated folder. The fallback path is not
// checked for existence; the loaders report a missing file when they open it.
std::filesystem::path FindGenerated(const std::string& relative) {
    if (const auto found = AssetPaths::Find(relative)) return *found;
    return std::filesystem::path(TV_GENERATED_ASSETS) / relative;
}

// Returns null both when the file cannot be opened and when its bytes cannot be decoded as an
// image.
std::unique_ptr<Texture2D> LoadTexture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto texture = std::make_unique<Texture2D>(1, 1);
    texture->SetName(path.stem().string());
    if (!texture->LoadImage(bytes)) return nullptr;
    // Clamping stops bilinear filtering from blending in texels of the opposite edge at the image
    // border.
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->filterMode = FilterMode::Bilinear;
    return texture;
}

// The material refers to the texture by raw pointer. Moving the set keeps that pointer valid
// because the texture itself stays on the heap, and the member order destroys the material before
// the texture.
struct FontSet {
    UIFont metrics;
    std::unique_ptr<Texture2D> texture;
    std::unique_ptr<Material> material;
};

FontSet LoadFont(const char* name) {
    FontSet set;
    const std::filesystem::path index = FindGenerated(std::string("UI/") + name + ".json");
    if (!set.metrics.LoadFile(index)) {
        Log::Error("interface font {} cannot be read", index.string());
        return set;
    }
    set.texture = LoadTexture(index.parent_path() / set.metrics.texture());
    if (!set.texture) {
        Log::Error("interface font image for {} cannot be read", name);
        return set;
    }
    set.material = std::make_unique<Material>(UIAssets::FontShader());
    set.material->SetMainTexture(set.texture.get());
    // Matches the value the distance field has on the outline: at d = 0.5 the smooth step gives a
    // coverage of one half.
    set.material->SetFloat("_Edge", 0.5f);
    return set;
}

struct AtlasSet {
    UIAtlas index;
    std::unique_ptr<Texture2D> texture;
    std::unique_ptr<Material> material;
};

// Every exit from the initialiser yields a set, so callers get a reference even after a failure
// and must check the material for null.
AtlasSet& AtlasData() {
    static AtlasSet set = [] {
        AtlasSet s;
        const std::filesystem::path path = FindGenerated("UI/Atlas.json");
        if (!s.index.LoadFile(path)) {
            Log::Error("interface atlas {} cannot be read", path.string());
            return s;
        }
        s.texture = LoadTexture(path.parent_path() / s.index.Texture());
        if (!s.texture) {
            Log::Error("interface atlas image {} cannot be read", s.index.Texture());
            return s;
        }
        s.material = std::make_unique<Material>(UIAssets::TextureShader());
        s.material->SetMainTexture(s.texture.get());
        return s;
    }();
    return set;
}

// The first call loads both weights, whichever was asked for.
FontSet& FontData(bool bold) {
    static FontSet regular = LoadFont("FontRegular");
    static FontSet heavy = LoadFont("FontBold");
    return bold ? heavy : regular;
}

}  // namespace

const UIAtlas& UIAssets::Atlas() {
    return AtlasData().index;
}

Material* UIAssets::AtlasMaterial() {
    return AtlasData().material.get();
}

const UIFont& UIAssets::Font(bool bold) {
    return FontData(bold).metrics;
}

Material* UIAssets::FontMaterial(bool bold) {
    return FontData(bold).material.get();
}

Shader* UIAssets::TextureShader() {
    // The render layer's built-in: textured, vertex-coloured, blended, never depth-tested.
    return Shader::Find("Tabbyvale/UI");
}

// Built on first use and owned here. When LoadFont is what first asks for it, it is finished
// before the font sets and so outlives their materials at exit.
Shader* UIAssets::FontShader() {
    static Shader shader(ShaderSource{
        "Tabbyvale/InterfaceFont", {}, RenderQueue::Overlay, {FontPass(kFontFragment)}});
    return &shader;
}

}  // namespace tv
