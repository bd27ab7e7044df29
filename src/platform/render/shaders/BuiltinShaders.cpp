#include "platform/render/Shader.h"

#include <string>

// GLSL 330 core sources of the built-in shaders. Uniforms named u_* are set by the renderer;
// every other uniform is a material property of the same name (colours and vectors as vec4,
// floats, and sampler2D textures with their _ST tiling and _TexelSize companions). The renderer
// defines TV_NO_MAINTEX and TV_NO_TEXTURE2 for materials without those textures (they would
// sample plain white and a clear texture), which saves the samples.

namespace tv {

namespace {

const char* kHeader = "#version 330 core\n";

// Object space to clip space; world position and normal for lighting and projectors.
const char* kMeshVertex = R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec2 a_UV2;
in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_MVP;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
out vec2 v_UV2;
out vec4 v_Color;
out vec3 v_Normal;
out vec3 v_World;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_UV2 = a_UV2;
    v_Color = a_Color;
    v_Normal = normalize(u_NormalMatrix * a_Normal);
    v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
)";

const char* kLitFragment = R"(
in vec2 v_UV;
in vec2 v_UV2;
in vec4 v_Color;
in vec3 v_Normal;
uniform sampler2D _MainTex;
uniform sampler2D _Texture2;
uniform vec4 _Color;
uniform vec4 _MainColor;
uniform float _Cutoff;
uniform vec3 u_LightDir;     // the direction the light travels
uniform vec4 u_LightColor;
uniform vec4 u_Ambient;
out vec4 o_Color;
void main() {
#ifdef TV_NO_MAINTEX
    vec4 base = vec4(1.0);
#else
    vec4 base = texture(_MainTex, v_UV);
#endif
#ifndef TV_NO_TEXTURE2
    // The second texture (the cat's t-shirt) lies over the first by its own alpha.
    vec4 over = texture(_Texture2, v_UV);
    base.rgb = mix(base.rgb, over.rgb, over.a);
#endif
    vec4 albedo = base * _Color * _MainColor * v_Color;
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff) discard;
#endif
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    vec3 light = u_Ambient.rgb + u_LightColor.rgb * diffuse;
    o_Color = vec4(albedo.rgb * light, albedo.a);
}
)";

const char* kUnlitFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _MainColor;
uniform float _Cutoff;
out vec4 o_Color;
void main() {
#ifdef TV_NO_MAINTEX
    vec4 c = _Color * _MainColor * v_Color;
#else
    vec4 c = texture(_MainTex, v_UV) * _Color * _MainColor * v_Color;
#endif
#ifdef _ALPHATEST_ON
    if (c.a < _Cutoff) discard;
#endif
    o_Color = c;
}
)";

const char* kSilhouetteFragment = R"(
out vec4 o_Color;
void main() { o_Color = vec4(0.0, 0.0, 0.0, 1.0); }
)";

// Throws _ShadowTex (or _MainTex) along the projector's view onto what lies in its box.
const char* kProjectorFragment = R"(
in vec3 v_World;
in vec3 v_Normal;
uniform mat4 u_Projector;
uniform sampler2D _ShadowTex;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float u_HasShadowTex;
out vec4 o_Color;
void main() {
    vec4 p = u_Projector * vec4(v_World, 1.0);
    vec3 ndc = p.xyz / p.w;
    vec2 uv = ndc.xy * 0.5 + 0.5;
    if (p.w <= 0.0 || any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))) || ndc.z < -1.0 || ndc.z > 1.0)
        discard;
    vec4 c = u_HasShadowTex > 0.5 ? texture(_ShadowTex, uv) : texture(_MainTex, uv);
    // Multiplied onto the surface: white leaves it, black darkens it; tint lightens the shadow.
    vec3 shade = mix(vec3(1.0), c.rgb * _Color.rgb, _Color.a);
    o_Color = vec4(shade, 1.0);
}
)";

const char* kParticleVertex = R"(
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

const char* kParticleFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _TintColor;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * v_Color * _Color * _TintColor; }
)";

// Full-screen passes: the quad is given in clip space already.
const char* kBlitVertex = R"(
in vec3 a_Position;
in vec2 a_UV;
uniform mat4 u_MVP;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
)";

const char* kBlitFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * _Color; }
)";

const char* kBloomThreshold = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ThresholdParams;
out vec4 o_Color;
void main() {
    vec2 d = _MainTex_TexelSize.xy;
    vec4 c = 0.25 * (texture(_MainTex, v_UV + d * vec2(-0.5, -0.5)) + texture(_MainTex, v_UV + d * vec2(0.5, -0.5)) +
                     texture(_MainTex, v_UV + d * vec2(-0.5, 0.5)) + texture(_MainTex, v_UV + d * vec2(0.5, 0.5)));
    o_Color = clamp(c * _ThresholdParams.x + _ThresholdParams.y, 0.0, 1.0);
}
)";

const char* kBloomBlur = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Spread;
out vec4 o_Color;
void main() {
    vec2 d = _MainTex_TexelSize.xy * _Spread;
    o_Color = 0.25 * (texture(_MainTex, v_UV + vec2(-d.x, -d.y)) + texture(_MainTex, v_UV + vec2(d.x, -d.y)) +
                      texture(_MainTex, v_UV + vec2(-d.x, d.y)) + texture(_MainTex, v_UV + vec2(d.x, d.y)));
}
)";

const char* kBloomCombine = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) + texture(_BloomTex, v_UV) * _BloomIntensity; }
)";

// Samples along the line towards the centre; _iHeight and _iWidth carry the image size (or 1).
const char* kRadialBlur = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform float _BlurStrength;
uniform float _BlurWidth;
uniform float _iHeight;
uniform float _iWidth;
uniform float _iDeltaCenterX;
uniform float _iDeltaCenterY;
out vec4 o_Color;
void main() {
    vec2 center = vec2(0.5 + _iDeltaCenterX, 0.5 + _iDeltaCenterY);
    vec2 dir = center - v_UV;
    float aspect = _iWidth > 0.0 ? _iHeight / _iWidth : 1.0;
    float dist = length(vec2(dir.x * aspect, dir.y));
    vec4 color = texture(_MainTex, v_UV);
    vec4 sum = color;
    const float samples[10] = float[](-0.08, -0.05, -0.03, -0.02, -0.01, 0.01, 0.02, 0.03, 0.05, 0.08);
    for (int i = 0; i < 10; ++i) sum += texture(_MainTex, v_UV + dir * samples[i] * _BlurWidth);
    sum /= 11.0;
    float t = clamp(dist * _BlurStrength, 0.0, 1.0);
    o_Color = mix(color, sum, t);
}
)";

std::string V(const char* body) { return std::string(kHeader) + body; }

ShaderPass MeshPass(const char* fragment, BlendMode blend = BlendMode::Off, bool zWrite = true,
                    CullMode cull = CullMode::Back) {
    ShaderPass pass;
    pass.vertex = V(kMeshVertex);
    pass.fragment = V(fragment);
    pass.blend = blend;
    pass.zWrite = zWrite;
    pass.cull = cull;
    pass.keywords = {"_ALPHATEST_ON"};
    return pass;
}

ShaderPass ScreenPass(const char* fragment) {
    ShaderPass pass;
    pass.vertex = V(kBlitVertex);
    pass.fragment = V(fragment);
    pass.cull = CullMode::Off;
    pass.zTest = ZTest::Always;
    pass.zWrite = false;
    return pass;
}

ShaderPass ParticlePass(BlendMode blend) {
    ShaderPass pass;
    pass.vertex = V(kParticleVertex);
    pass.fragment = V(kParticleFragment);
    pass.blend = blend;
    pass.zWrite = false;
    pass.cull = CullMode::Off;
    return pass;
}

std::vector<ShaderSource> MakeSources() {
    std::vector<ShaderSource> s;
    s.push_back({"Tabbyvale/Lit", {"Lit", "Diffuse", "Standard", "Legacy Shaders/Diffuse", "Mobile/Diffuse"},
                 RenderQueue::Geometry, {MeshPass(kLitFragment)}});
    s.push_back({"Tabbyvale/Unlit", {"Unlit", "Unlit/Texture", "Unlit/Color", "Mobile/Unlit"}, RenderQueue::Geometry,
                 {MeshPass(kUnlitFragment)}});
    s.push_back({"Tabbyvale/Transparent",
                 {"Transparent", "Unlit/Transparent", "Transparent/Diffuse"},
                 RenderQueue::Transparent,
                 {MeshPass(kUnlitFragment, BlendMode::Alpha, false, CullMode::Off)}});
    s.push_back({"Tabbyvale/Particles", {"Particles", "Particles/Alpha Blended", "Mobile/Particles/Alpha Blended"},
                 RenderQueue::Transparent, {ParticlePass(BlendMode::Alpha)}});
    s.push_back({"Tabbyvale/ParticlesAdditive", {"Particles/Additive", "Mobile/Particles/Additive"},
                 RenderQueue::Transparent, {ParticlePass(BlendMode::Additive)}});
    {
        ShaderPass ui = ParticlePass(BlendMode::Alpha);
        ui.zTest = ZTest::Always;
        s.push_back({"Tabbyvale/UI", {"UI", "UI/Default", "Sprites/Default"}, RenderQueue::Transparent, {ui}});
    }
    {
        ShaderPass blit = ScreenPass(kBlitFragment);
        s.push_back({"Tabbyvale/Blit", {"Blit", "Hidden/Blit"}, RenderQueue::Overlay, {blit}});
    }
    {
        ShaderPass black = MeshPass(kSilhouetteFragment);
        black.cull = CullMode::Off;
        black.keywords.clear();
        s.push_back({"Tabbyvale/BlackWhite", {"BlackWhiteShader2", "BlackWhite", "Silhouette"}, RenderQueue::Geometry,
                     {black}});
    }
    {
        ShaderPass projector = MeshPass(kProjectorFragment, BlendMode::Multiply, false);
        projector.keywords.clear();
        s.push_back({"Tabbyvale/Projector", {"Projector", "Projector/Multiply", "Projector/BlobShadow"},
                     RenderQueue::Transparent, {projector}});
    }
    s.push_back({"Tabbyvale/FastBloom",
                 {"FastBloom", "Hidden/FastBloom", "MobileBloom"},
                 RenderQueue::Overlay,
                 {ScreenPass(kBloomThreshold), ScreenPass(kBloomBlur), ScreenPass(kBloomBlur), ScreenPass(kBloomCombine)}});
    s.push_back({"Tabbyvale/RadialBlur", {"RadialBlur", "Hidden/RadialBlur"}, RenderQueue::Overlay,
                 {ScreenPass(kRadialBlur)}});
    return s;
}

}  // namespace

const std::vector<ShaderSource>& BuiltinShaderSources() {
    static const std::vector<ShaderSource> sources = MakeSources();
    return sources;
}

}  // namespace tv
