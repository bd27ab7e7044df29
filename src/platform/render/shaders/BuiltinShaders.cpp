/*
 * Builds the table of built-in shaders as plain text and render state, once, and hands it out by
 * reference. MakeSources composes each entry from a main name, further names, a render queue and a
 * list of passes. The pass helpers join a vertex and a fragment body under the version line and
 * set the blend, depth and cull state a family shares; some entries then change their own copy. A
 * vertex body must write each input that its fragment body reads, or the program will not link.
 * The C++ compiler sees the GLSL only as strings, so mistakes in it surface when the driver
 * compiles them.
 */
#include "platform/render/Shader.h"

#include <string>

// GLSL 330 core sources of the built-in shaders. Uniforms named u_* are set by the renderer;
// every other uniform is a material property of the same name (colours and vectors as vec4,
// floats, and sampler2D textures with their _ST tiling and _TexelSize companions). The renderer
// defines TV_NO_MAINTEX and TV_NO_TEXTURE2 for materials without those textures (they would
// sample plain white and a clear texture), which saves the samples.

namespace tv {

namespace {

// GLSL wants #version ahead of everything but comments and white space, so the bodies carry none
// and V puts this line first. A #define has to go in after it, never before.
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
out vec3 v_ToEye;
uniform float _Rim;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    // Towards the camera, for materials lit along their outline: the eye is the point the
    // projection sends to w = 0 in the middle of the view.
    v_ToEye = vec3(0.0, 0.0, 1.0);
    if (_Rim > 0.0) {
        vec4 eye = inverse(u_MVP) * vec4(0.0, 0.0, 1.0, 0.0);
        vec3 world = (u_Model * vec4(a_Position, 1.0)).xyz;
        v_ToEye = abs(eye.w) > 1e-9 ? (u_Model * vec4(eye.xyz / eye.w, 1.0)).xyz - world
                                    : -(u_Model * vec4(eye.xyz, 0.0)).xyz;
    }
    v_UV2 = a_UV2;
    v_Color = a_Color;
    v_Normal = normalize(u_NormalMatrix * a_Normal);
    v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
)";

// Dividing by 1 + _Wrap keeps a surface that faces the light at full strength while the shade
// moves round. With _Wrap 0.5 and a dot product of -0.2 the result is 0.3 / 1.5 = 0.2, where _Wrap
// 0 gives 0. The same _Wrap scales the ambient from 1.25 on top (n.y = 1) to 0.75 underneath.
// Normals of back faces are flipped, so both sides of a thin sheet are lit. Without _Rim, facing
// stays 0, so _Fill acts only together with _Rim.
const char* kLitFragment = R"(
in vec2 v_UV;
in vec2 v_UV2;
in vec4 v_Color;
in vec3 v_Normal;
in vec3 v_ToEye;
uniform sampler2D _MainTex;
uniform sampler2D _Texture2;
uniform vec4 _Color;
uniform vec4 _MainColor;
uniform float _Cutoff;
uniform float _Wrap;  // soft light: how far round the surface the light wraps (fur 0.5, else 0)
uniform float _Rim;   // strength of the light along the outline (0: none)
uniform float _Fill;  // a soft light from the camera, so a face turned from the sun still reads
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
    float diffuse = max((dot(n, -u_LightDir) + _Wrap) / (1.0 + _Wrap), 0.0);
    // Soft fur: the sky's light from above, the floor's from below.
    vec3 ambient = u_Ambient.rgb * (1.0 + _Wrap * 0.5 * n.y);
    vec3 light = ambient + u_LightColor.rgb * diffuse;
    // How far the surface turns towards the camera: 1 facing it, 0 edge-on.
    float facing = _Rim > 0.0 ? dot(n, normalize(v_ToEye)) : 0.0;
    // The fill lifts what the sun leaves in shade and leaves the sunlit side as it is.
    light += _Fill * clamp(facing, 0.0, 1.0) * (1.0 - diffuse) * (0.5 * u_Ambient.rgb + 0.5 * u_LightColor.rgb);
    vec3 color = albedo.rgb * light;
    if (_Rim > 0.0) {
        // A rim of light round the outline, so a dark coat still shows its shape.
        float edge = 1.0 - clamp(facing, 0.0, 1.0);
        color += _Rim * pow(edge, 2.5) * (0.35 + 0.65 * u_LightColor.rgb) * mix(vec3(1.0), albedo.rgb, 0.3);
    }
    o_Color = vec4(color, albedo.a);
}
)";

// Serves both the opaque and the blended unlit shaders: alpha is passed on as it is, and the
// pass's blend mode decides what it does. In the cut-out variant a pixel whose alpha equals
// _Cutoff is kept, so with 0.5 an alpha of 0.5 stays and 0.49 goes.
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

// Reads no texture, colour or vertex output, so a mesh comes out solid black whatever its material
// holds. The outputs of kMeshVertex that go unread here are allowed by GLSL.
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

// Passes the UVs on unscaled, with no _MainTex_ST as in kMeshVertex, so a material's tiling and
// offset have no effect on what uses this body, the UI shader included. It writes neither normal
// nor world position, so the lit and projector fragments cannot be paired with it.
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

// Four factors multiplied together, so white is the neutral value for both _Color and _TintColor,
// and a zero in either one blanks the particle.
const char* kParticleFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _TintColor;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * v_Color * _Color * _TintColor; }
)";

// Particles painted in their own colours: the particle colour only hints at its tint.
const char* kPaintedParticleFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV);
    o_Color = vec4(c.rgb * mix(vec3(1.0), v_Color.rgb, 0.15), c.a * v_Color.a);
}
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

// With a white _Color this is a plain copy. Alpha is multiplied too, so _Color can fade the
// picture as well as tint it.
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

// Averages the four diagonal neighbours at _Spread texels and leaves out the centre. The weights
// add up to 1, so a run keeps the overall brightness. On a texture 200 texels wide a _Spread of
// 1.5 moves each tap by 1.5 / 200 = 0.0075 in u; a _Spread of 0 puts all four on the same point
// and only copies.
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

// The bloom is added, not mixed in, so an intensity of 0 returns the picture unchanged. Alpha is
// summed along with the colours, and nothing is clamped here.
const char* kBloomCombine = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) + texture(_BloomTex, v_UV) * _BloomIntensity; }
)";

// The post-processing stack. Depth: each surface's window depth packed into 24 bits of colour
// (see-through pixels write none), for the ambient occlusion to read.
const char* kDepthFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    if (texture(_MainTex, v_UV).a * _Color.a < 0.5) discard;
    vec3 enc = fract(gl_FragCoord.z * vec3(1.0, 255.0, 65025.0));
    enc -= enc.yzz * vec3(1.0 / 255.0, 1.0 / 255.0, 0.0);
    o_Color = vec4(enc, 1.0);
}
)";

// Ambient occlusion from the packed depth: how many points round a pixel lie in front of it
// within a world radius. _Params: near, far, the radius in metres, pixels per metre at 1 m.
const char* kAmbientOcclusion = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Params;
out vec4 o_Color;
// Packed depth cannot be filtered: read whole texels.
float Window(vec2 uv) {
    ivec2 size = ivec2(_MainTex_TexelSize.zw);
    ivec2 texel = clamp(ivec2(uv * _MainTex_TexelSize.zw), ivec2(0), size - 1);
    return dot(texelFetch(_MainTex, texel, 0).rgb, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0));
}
float Eye(float z) {
    float n = _Params.x, f = _Params.y;
    return 2.0 * n * f / (f + n - (z * 2.0 - 1.0) * (f - n));
}
float EyeAt(vec2 uv) { return Eye(Window(uv)); }
void main() {
    vec2 texel = _MainTex_TexelSize.xy;
    float z = Window(v_UV);
    if (z > 0.9999) { o_Color = vec4(1.0); return; }
    float d = Eye(z);
    // The surface's own slope, from the nearer neighbour on each axis, so that a floor or wall
    // seen at a slant does not shade itself.
    float l = EyeAt(v_UV - vec2(texel.x, 0.0)), r = EyeAt(v_UV + vec2(texel.x, 0.0));
    float b = EyeAt(v_UV - vec2(0.0, texel.y)), t = EyeAt(v_UV + vec2(0.0, texel.y));
    vec2 slope = vec2(abs(r - d) < abs(d - l) ? r - d : d - l, abs(t - d) < abs(d - b) ? t - d : d - b);
    float pixels = clamp(_Params.z * _Params.w / d, 2.0, 40.0);
    float occlusion = 0.0;
    for (int i = 0; i < 12; ++i) {
        float k = (float(i) + 0.5) / 12.0;
        float a = float(i) * 2.39996;
        vec2 step = vec2(cos(a), sin(a)) * sqrt(k) * pixels;
        float s = EyeAt(v_UV + step * texel);
        float delta = d + dot(slope, step) - s;
        occlusion += smoothstep(0.02, 0.08, delta) * (1.0 - smoothstep(_Params.z, 2.5 * _Params.z, delta));
    }
    o_Color = vec4(vec3(1.0 - occlusion / 12.0), 1.0);
}
)";

// The last pass: ambient occlusion, bloom and the colour grade over the picture.
const char* kPostCombine = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _AOTex;
uniform sampler2D _BloomTex;
uniform float _AOAmount;
uniform float _BloomIntensity;
uniform float _Grade;
out vec4 o_Color;
uniform float _Composite;  // 1: the picture lies over what other cameras drew, by its alpha
void main() {
    vec4 base = texture(_MainTex, v_UV);
    if (_Composite > 0.5 && base.a < 0.002) discard;
    // Drawn over clear, the colours are premultiplied by their alpha.
    vec3 c = _Composite > 0.5 ? base.rgb / base.a : base.rgb;
    c *= mix(1.0, texture(_AOTex, v_UV).r, _AOAmount);
    c += texture(_BloomTex, v_UV).rgb * _BloomIntensity;
    if (_Grade > 0.0) {
        // Warm, a touch more colourful, soft contrast.
        float l = dot(c, vec3(0.299, 0.587, 0.114));
        c = mix(vec3(l), c, 1.0 + 0.12 * _Grade);
        c *= mix(vec3(1.0), vec3(1.04, 1.0, 0.95), _Grade);
        vec3 s = clamp(c, 0.0, 1.0);
        c = mix(c, s * s * (3.0 - 2.0 * s), 0.22 * _Grade);
    }
    o_Color = _Composite > 0.5 ? vec4(c * base.a, base.a) : vec4(c, base.a);
}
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

std::string V(const char* body) {
    return std::string(kHeader) + body;
}

// The defaults describe a solid mesh: no blending, depth written, back faces culled. Its vertex
// body supplies UVs, colour, normal, world position and the direction to the eye, so a fragment
// may read any of these. zTest is not set here and keeps the ShaderPass default.
ShaderPass MeshPass(const char* fragment, BlendMode blend = BlendMode::Off, bool zWrite = true,
                    CullMode cull = CullMode::Back) {
    ShaderPass pass;
    pass.vertex = V(kMeshVertex);
    pass.fragment = V(fragment);
    pass.blend = blend;
    pass.zWrite = zWrite;
    pass.cull = cull;
    // The switch that the lit and unlit bodies test with #ifdef. Entries whose fragment has no
    // such block clear this list after the call.
    pass.keywords = {"_ALPHATEST_ON"};
    return pass;
}

// State for a quad that must cover the target whatever was drawn before: no culling, so its
// winding does not matter, and no depth test or write, so old depth neither hides the quad nor is
// changed by it.
ShaderPass ScreenPass(const char* fragment) {
    ShaderPass pass;
    pass.vertex = V(kBlitVertex);
    pass.fragment = V(fragment);
    pass.cull = CullMode::Off;
    pass.zTest = ZTest::Always;
    pass.zWrite = false;
    return pass;
}

// A full-screen pass laid over what the target holds, its colours premultiplied by alpha.
ShaderPass CompositePass(const char* fragment) {
    // Premultiplied blending adds the source as it is and keeps 1 - alpha of the target, so the
    // fragment must already have multiplied its colour by alpha. kPostCombine does so when
    // _Composite is 1: a colour of 0.8 at alpha 0.25 is written as 0.2 and joins 0.75 of what lies
    // below.
    ShaderPass pass = ScreenPass(fragment);
    pass.blend = BlendMode::Premultiplied;
    return pass;
}

// Depth is not written, or the clear corners of one quad would cut holes in those drawn behind it
// later. Culling is off so that a quad shows from either side.
ShaderPass ParticlePass(BlendMode blend) {
    ShaderPass pass;
    pass.vertex = V(kParticleVertex);
    pass.fragment = V(kParticleFragment);
    pass.blend = blend;
    pass.zWrite = false;
    pass.cull = CullMode::Off;
    return pass;
}

// The braces fill ShaderSource in order, and passes get no names, so a pass is known by its place
// in the list. Adding one in the middle shifts the ones behind it.
std::vector<ShaderSource> MakeSources() {
    std::vector<ShaderSource> s;
    s.push_back({"Tabbyvale/Lit",
                 {"Lit", "Diffuse", "Standard", "Legacy Shaders/Diffuse", "Mobile/Diffuse"},
                 RenderQueue::Geometry,
                 {MeshPass(kLitFragment)}});
    s.push_back({"Tabbyvale/Unlit",
                 {"Unlit", "Unlit/Texture", "Unlit/Color", "Mobile/Unlit"},
                 RenderQueue::Geometry,
                 {MeshPass(kUnlitFragment)}});
    // The same fragment as Unlit, so no light is applied under any of these names,
    // "Transparent/Diffuse" included. Leaving depth unwritten lets see-through surfaces show
    // behind one another, and both faces are drawn.
    s.push_back({"Tabbyvale/Transparent",
                 {"Transparent", "Unlit/Transparent", "Transparent/Diffuse"},
                 RenderQueue::Transparent,
                 {MeshPass(kUnlitFragment, BlendMode::Alpha, false, CullMode::Off)}});
    s.push_back({"Tabbyvale/Particles",
                 {"Particles", "Particles/Alpha Blended", "Mobile/Particles/Alpha Blended"},
                 RenderQueue::Transparent,
                 {ParticlePass(BlendMode::Alpha)}});
    {
        // Only the fragment is swapped, which works because it reads the same two inputs as
        // kParticleFragment. The particle colour counts for 15 percent: a red of 0 still leaves
        // 0.85 of the texture's red, while alpha applies in full.
        ShaderPass painted = ParticlePass(BlendMode::Alpha);
        painted.fragment = V(kPaintedParticleFragment);
        s.push_back({"Tabbyvale/ParticlesPainted",
                     {"Particles/Painted"},
                     RenderQueue::Transparent,
                     {painted}});
    }
    // Sums do not depend on order, so these particles need no sorting among themselves.
    s.push_back({"Tabbyvale/ParticlesAdditive",
                 {"Particles/Additive", "Mobile/Particles/Additive"},
                 RenderQueue::Transparent,
                 {ParticlePass(BlendMode::Additive)}});
    {
        ShaderPass ui = ParticlePass(BlendMode::Alpha);
        // Without a depth test the scene cannot hide the interface, and among UI quads the one
        // drawn last is on top.
        ui.zTest = ZTest::Always;
        s.push_back({"Tabbyvale/UI",
                     {"UI", "UI/Default", "Sprites/Default"},
                     RenderQueue::Transparent,
                     {ui}});
    }
    {
        ShaderPass blit = ScreenPass(kBlitFragment);
        s.push_back({"Tabbyvale/Blit", {"Blit", "Hidden/Blit"}, RenderQueue::Overlay, {blit}});
    }
    {
        ShaderPass black = MeshPass(kSilhouetteFragment);
        // Back faces count as well, so open or mirrored meshes still fill their outline.
        black.cull = CullMode::Off;
        black.keywords.clear();
        s.push_back({"Tabbyvale/BlackWhite",
                     {"BlackWhiteShader2", "BlackWhite", "Silhouette"},
                     RenderQueue::Geometry,
                     {black}});
    }
    {
        // The mesh drawn with this pass is the surface that receives the shadow, which is why it
        // needs v_World from the mesh vertex body. The output is a factor: a black texel with
        // _Color alpha 0.4 gives 0.6, so the surface keeps 60 percent of its light. The surface
        // has its depth already, so none is written.
        ShaderPass projector = MeshPass(kProjectorFragment, BlendMode::Multiply, false);
        projector.keywords.clear();
        s.push_back({"Tabbyvale/Projector",
                     {"Projector", "Projector/Multiply", "Projector/BlobShadow"},
                     RenderQueue::Transparent,
                     {projector}});
    }
    // Place 0 is the threshold, 1 and 2 are blurs and 3 combines. The two blurs are identical,
    // since kBloomBlur works on both axes at once and is not split into a horizontal and a
    // vertical half.
    s.push_back({"Tabbyvale/FastBloom",
                 {"FastBloom", "Hidden/FastBloom", "MobileBloom"},
                 RenderQueue::Overlay,
                 {ScreenPass(kBloomThreshold), ScreenPass(kBloomBlur), ScreenPass(kBloomBlur),
                  ScreenPass(kBloomCombine)}});
    {
        // The packing takes from each channel the part the next one carries, so 8-bit rounding
        // does not count it twice. A depth of 0.5 gives fractions 0.5, 0.5, 0.5 and is stored as
        // 127/255, 127/255, 0.5. Window in kAmbientOcclusion adds them back with weights 1, 1/255
        // and 1/65025 and gets 0.5. Blending or filtering would mix the channels separately and
        // ruin the value, so the pass stays unblended.
        ShaderPass depth = MeshPass(kDepthFragment);
        depth.cull = CullMode::Off;
        // This fragment does its own cut at alpha 0.5 on every material, so it has no variant to
        // switch on.
        depth.keywords.clear();
        s.push_back({"Tabbyvale/PostProcessingDepth",
                     {"Hidden/PostProcessingDepth"},
                     RenderQueue::Geometry,
                     {depth}});
    }
    // Place 0 is the occlusion, 1 the final combine and 2 the same combine blended over the
    // target, meant for _Composite = 1. The occlusion's reach shrinks with distance: for a radius
    // of 0.5 m and 600 pixels per metre, a surface at 10 m is sampled within 30 pixels, and one at
    // 3 m within 40 instead of 100 because of the clamp. Points less than 0.02 in front are
    // ignored, and those more than 2.5 radii in front fade out, so a near object casts no halo on
    // a far wall.
    s.push_back(
        {"Tabbyvale/PostProcessing",
         {"Hidden/PostProcessing"},
         RenderQueue::Overlay,
         {ScreenPass(kAmbientOcclusion), ScreenPass(kPostCombine), CompositePass(kPostCombine)}});
    // Ten taps plus the pixel itself make the 11 in the divisor. For a pixel at u = 1 with the
    // centre at 0.5 and an image of 1600 by 800, dir.x is -0.5, aspect 0.5 and dist 0.25, so a
    // _BlurStrength of 2 mixes in half of the blur. At the centre dir is 0 and the picture stays
    // sharp.
    s.push_back({"Tabbyvale/RadialBlur",
                 {"RadialBlur", "Hidden/RadialBlur"},
                 RenderQueue::Overlay,
                 {ScreenPass(kRadialBlur)}});
    return s;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. C++ guards the first call against a second thread.
const std::vector<ShaderSource>& BuiltinShaderSources() {
    static const std::vector<ShaderSource> sources = MakeSources();
    return sources;
}

}  // namespace tv
