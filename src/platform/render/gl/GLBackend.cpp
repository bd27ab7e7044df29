/*
 * Draws meshes with materials through OpenGL and keeps GPU copies of meshes, textures, render
 * targets and shader programs. Each asset carries its copy in its own GpuCache slot; CacheOf
 * replaces one made in an earlier context, and version numbers tell when contents must go up
 * again. Draw ties this together: it fetches the programs and resolved uniform values from
 * Binding, uploads a stale mesh, sets the pass state and uniforms, then issues the call. target_
 * is the current render target, and multi-sampled targets are resolved into their plain texture
 * before being sampled or read.
 */
#include "platform/render/gl/GLBackend.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GLProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace tv::gl {

// The GPU copy of one mesh. version is the Mesh::Version() it was uploaded from and generation is
// the context it belongs to. count is the number of indices left after Upload dropped bad
// triangles, so it can be smaller than the mesh's own list, or zero.
struct MeshCache {
    VertexArray vao;
    Buffer vertices;
    Buffer indices;
    uint64_t version = 0;
    unsigned generation = 0;
    GLsizei count = 0;
};

// The GPU copy of one Texture2D. version is the ContentVersion() last uploaded. Filter and wrap
// modes are not recorded, because UploadTexture sets them on each call.
struct TextureCache {
    TextureObject texture;
    uint64_t version = 0;
    unsigned generation = 0;
};

// The GL objects behind one render texture. fbo draws into color, the texture that others sample.
// The ms members are made only for more than one sample: drawing then goes to msFbo, and
// needsResolve stays true until Resolve copies the result into fbo. Size, samples and depthBits
// hold the values asked for, which Target compares to decide on a rebuild.
struct TargetCache {
    Framebuffer fbo;
    TextureObject color;
    Renderbuffer depth;
    Framebuffer msFbo;
    Renderbuffer msColor;
    Renderbuffer msDepth;
    int width = 0, height = 0, samples = 1, depthBits = 0;
    unsigned generation = 0;
    bool needsResolve = false;
};

// A uniform's value as a material gives it, found once per material change.
struct UniformSlot {
    // May be null, in which case Draw binds the clear or white texture according to clearFallback.
    Ref<Texture> texture;
    bool clearFallback = false;  // no texture: transparent rather than white
    float value = 0.0f;
    Vector4 vector{1.0f};
};

// What one material draws with through one shader: the program of each pass (its keywords
// chosen) and the values of the uniforms it reads from the material, in the program's order.
struct MaterialBinding {
    uint64_t version = 0;
    bool lean = true;                        // made with the render system's savings on
    std::vector<const GLProgram*> programs;  // null where the pass does not compile
    // The outer index is the pass. A pass that did not compile keeps an empty list.
    std::vector<std::vector<UniformSlot>> slots;
};

// The programs and bindings of one shader. Bindings point into programs with raw pointers; these
// stay valid because the map owns each program through a unique_ptr and no entry is erased while
// the cache lives.
struct ProgramCache {
    std::map<std::string, std::unique_ptr<GLProgram>> programs;  // by pass and keywords
    std::unordered_map<int, MaterialBinding> bindings;           // by material instance
    unsigned generation = 0;
};

namespace {

// OpenGL 3.3 takes the depth range as doubles; WebGL 2 (OpenGL ES 3) only as floats.
void SetDepthRange(float aNear, float aFar) {
#ifdef __EMSCRIPTEN__
    glDepthRangef(aNear, aFar);
#else
    glDepthRange(aNear, aFar);
#endif
}

}  // namespace

namespace {

// Returns the T held in the slot, making a new one when the slot is empty or was filled under
// another context. The cast is unchecked, so a given slot must only be used with one cache type.
// Replacing the slot ends any reference taken from it earlier.
template <class T>
T& CacheOf(std::shared_ptr<void>& slot) {
    auto* existing = static_cast<T*>(slot.get());
    if (!existing || existing->generation != ContextGeneration()) {
        auto fresh = std::make_shared<T>();
        fresh->generation = ContextGeneration();
        // shared_ptr<void> remembers how to destroy the T it was made from, so the GL wrappers
        // inside are still released properly.
        slot = fresh;
        existing = fresh.get();
    }
    return *existing;
}

// Packs the mesh into one interleaved buffer of 14 floats (56 bytes) per vertex and sends it up
// with the checked indices. Attribute lists may be shorter than the vertex list: a missing normal
// becomes up, a missing uv zero, a missing uv2 the vertex's uv, and a missing colour white.
void Upload(const Mesh& mesh, MeshCache& cache) {
    if (!cache.vao) {
        cache.vao = MakeVertexArray();
        cache.vertices = MakeBuffer();
        cache.indices = MakeBuffer();
    }
    const size_t n = mesh.vertices.size();
    std::vector<float> data;
    data.reserve(n * 14);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.vertices[i];
        const Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        const Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
        const Vector2 t2 = i < mesh.uv2.size() ? mesh.uv2[i] : t;
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white;
        data.insert(data.end(),
                    {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, t2.x, t2.y, c.r, c.g, c.b, c.a});
    }
    // The vertex array records the attribute layout and the index buffer binding, so it is bound
    // before both are set. Draw then needs to bind only the vertex array.
    glBindVertexArray(cache.vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, cache.vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_DYNAMIC_DRAW);
    const GLsizei stride = 14 * sizeof(float);
    const GLint sizes[5] = {3, 3, 2, 2, 4};
    // Counted in floats: the five attributes start at 0, 3, 6, 8 and 10.
    size_t offset = 0;
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
    // Indices that point past the vertices would read out of the buffer: drop such triangles.
    std::vector<uint32_t> indices;
    // The loop below also leaves out an incomplete last triangle: 7 indices give two triangles.
    indices.reserve(mesh.triangles.size());
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        if (mesh.triangles[i] < n && mesh.triangles[i + 1] < n && mesh.triangles[i + 2] < n)
            indices.insert(indices.end(),
                           {mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]});
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cache.indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_DYNAMIC_DRAW);
    cache.count = static_cast<GLsizei>(indices.size());
    cache.version = mesh.Version();
}

// Sets blending, culling and depth state for each pass in full, so a pass does not depend on what
// the previous draw left behind.
void ApplyState(const ShaderPass& pass) {
    switch (pass.blend) {
        case BlendMode::Off:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage builds up in the target: 0.5 drawn over
            // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would leave 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Only colour is added; the alpha factors keep what the target already has.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
    if (pass.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // The test stays on even for ZTest::Always, because GL writes no depth while the test is
    // disabled.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(pass.zTest == ZTest::Always ? GL_ALWAYS : GL_LEQUAL);
    glDepthMask(pass.zWrite ? GL_TRUE : GL_FALSE);
}

// Images that are white with only their alpha varying (the interface's font fields, baked
// glyphs) sample the same from a one-channel texture swizzled to (1, 1, 1, r): a quarter of
// the memory in the driver.
// Of the bound texture. WebGL 2 always reads red, green, blue, alpha.
void SetSwizzle(GLint r, GLint g, GLint b, GLint a) {
#ifdef __EMSCRIPTEN__
    (void)r, (void)g, (void)b, (void)a;
#else
    const GLint swizzle[4] = {r, g, b, a};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
}

bool IsWhiteWithAlpha(const std::vector<uint8_t>& rgba) {
    // The AND of three bytes is 255 only if each of them is 255. The first pixel that is not white
    // ends the scan, so most coloured images cost little here.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if ((rgba[i] & rgba[i + 1] & rgba[i + 2]) != 255) return false;
    return !rgba.empty();
}

// Looks up by name what one uniform needs from the material, so that Draw does not have to. Kinds
// that depend on the draw itself, such as Model or Time, get an untouched slot, which keeps slots
// and uniforms in step by index.
UniformSlot ResolveSlot(const UniformInfo& u, const Material& material) {
    UniformSlot slot;
    switch (u.kind) {
        case UniformKind::HasShadowTex:
            slot.value = material.GetTexture("_ShadowTex") ? 1.0f : 0.0f;
            break;
        case UniformKind::Texture:
            slot.texture = material.GetTexture(u.property);
            slot.clearFallback = u.property == "_Texture2";
            break;
        case UniformKind::Float:
            // An unset _Cutoff reads as 0.5, any other unset float as 0.
            slot.value = material.HasFloat(u.property) ? material.GetFloat(u.property)
                                                       : (u.property == "_Cutoff" ? 0.5f : 0.0f);
            break;
        case UniformKind::TextureST:
            slot.vector = material.GetTextureST(u.property);
            break;
        case UniformKind::TexelSize:
            slot.texture = material.GetTexture(u.property);
            break;
        case UniformKind::Vector:
            // With neither a colour nor a vector set, the slot keeps its four ones, which is
            // opaque white for a colour.
            if (material.HasColor(u.property) || material.HasVector(u.property))
                slot.vector = material.GetVector(u.property);
            break;
        default:
            break;
    }
    return slot;
}

}  // namespace

// Needs the window's context to be current, since it sets GL state that the rest of the class
// relies on. It also builds the quad that Blit draws.
GLBackend::GLBackend(Window& window) : window_(window) {
    const glm::ivec2 size = window.DrawableSize();
    screenWidth_ = size.x;
    screenHeight_ = size.y;
    // The game's space is left-handed and the view matrix mirrors z, so fronts wind clockwise.
    glFrontFace(GL_CW);
    // Pixel rows are tightly packed. A one-channel image 5 pixels wide has rows of 5 bytes, where
    // GL's default alignment of 4 would step 8 bytes per row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    auto quad = std::make_shared<Mesh>();
    // These corners span clip space, so with identity matrices the quad fills the viewport.
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad->triangles = {0, 1, 2, 0, 2, 3};
    quad->FillMissingAttributes();
    blitQuad_ = quad;
}

// Only stores the size, at least 1x1. It takes effect on the viewport when
// SetRenderTarget(nullptr) is called next.
void GLBackend::BeginFrame(int screenWidth, int screenHeight) {
    screenWidth_ = std::max(screenWidth, 1);
    screenHeight_ = std::max(screenHeight, 1);
}

// Returns the GL objects of a render texture, and rebuilds them all when its size, sample count or
// depth no longer match. A rebuild loses the old contents and leaves framebuffer 0 bound, so
// callers bind the framebuffer they want after this call.
TargetCache& GLBackend::Target(RenderTexture& texture) {
    TargetCache& t = CacheOf<TargetCache>(texture.GpuCache());
    const int samples = std::max(1, texture.antiAliasing);
    if (t.fbo && t.width == texture.width() && t.height == texture.height() &&
        t.samples == samples && t.depthBits == texture.depth)
        return t;
    t = TargetCache();
    // The reset above cleared this too; without the right generation CacheOf would treat the entry
    // as stale.
    t.generation = ContextGeneration();
    t.width = texture.width();
    t.height = texture.height();
    t.samples = samples;
    t.depthBits = texture.depth;
    t.color = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, t.color.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The filter is read only while building, so a later change of filterMode alone does not reach
    // the texture.
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.fbo = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color.Id(), 0);
    // Any depth above 0 gets the same 24-bit depth with 8-bit stencil.
    if (t.depthBits > 0) {
        t.depth = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth.Id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  t.depth.Id());
    }
    if (t.samples > 1) {
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Only the storage is capped; t.samples keeps the number asked for. If a request for 8
        // were stored as 4, the comparison at the top would fail on each call and rebuild the
        // target.
        const int s = std::min(t.samples, static_cast<int>(maxSamples));
        t.msFbo = MakeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo.Id());
        t.msColor = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, t.msColor.Id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, t.width, t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  t.msColor.Id());
        if (t.depthBits > 0) {
            t.msDepth = MakeRenderbuffer();
            glBindRenderbuffer(GL_RENDERBUFFER, t.msDepth.Id());
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, t.width,
                                             t.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      t.msDepth.Id());
        }
    }
    // This examines the framebuffer bound last: msFbo for a multi-sampled target, otherwise fbo.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render texture {} ({}x{}, {} samples) is not a complete framebuffer",
                   texture.name(), t.width, t.height, t.samples);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

// Copies the multi-sampled colour into the plain texture, if the target has been bound for drawing
// since the last copy. Depth is not copied.
void GLBackend::Resolve(RenderTexture& texture) {
    TargetCache& t = Target(texture);
    if (!t.msFbo || !t.needsResolve) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msFbo.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo.Id());
    // Both rectangles have the same size because GL does not scale a multi-sampled blit.
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Cleared before RebindTarget, which sets it again when this texture is still the drawing
    // target, as more may be drawn into it.
    t.needsResolve = false;
    RebindTarget();
}

void GLBackend::RebindTarget() {
    // The drawing target again, keeping the viewport a camera may have narrowed.
    if (!target_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    TargetCache& t = Target(*target_);
    glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo ? t.msFbo.Id() : t.fbo.Id());
    if (t.msFbo) t.needsResolve = true;
}

// Makes a render texture, or the window when null, the place later draws go to. The viewport is
// reset to the whole target, so a camera with a smaller rectangle must call SetViewport
// afterwards.
void GLBackend::SetRenderTarget(RenderTexture* target) {
    target_ = target;
    if (!target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SetViewport(0, 0, screenWidth_, screenHeight_);
        return;
    }
    target->Create();
    TargetCache& t = Target(*target);
    if (t.msFbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo.Id());
        // Marked when bound rather than at each draw, so Resolve copies after any use as a target.
        t.needsResolve = true;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.Id());
    }
    SetViewport(0, 0, t.width, t.height);
}

void GLBackend::SetViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    // glClear ignores the viewport, so the scissor rectangle follows it for Clear to use. The test
    // itself stays off here.
    glScissor(x, y, width, height);
}

void GLBackend::Clear(bool color, bool depth, const Color& value) {
    if (!color && !depth) return;
    GLbitfield bits = 0;
    if (color) {
        // Write masks apply to glClear as well. A preceding pass with zWrite off would otherwise
        // turn the depth clear below into nothing.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(value.r, value.g, value.b, value.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    // Only the viewport: cameras with a pixel rectangle clear their own part.
    glEnable(GL_SCISSOR_TEST);
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
    if (target_) target_->MarkRendered();
}

// Finds or compiles the variant of a pass that fits the material's keywords. The key joins the
// pass number and the define lines, so materials with the same choices share a program. An
// exception from compiling leaves the cache as it was and goes up to Binding.
const GLProgram& GLBackend::Program(const Shader& shader, int pass, const Material& material) {
    ProgramCache& cache = CacheOf<ProgramCache>(shader.GpuCache());
    const ShaderPass& source = shader.Pass(pass);
    std::string defines;
    // Walks the pass's own keyword list, so the same set of enabled keywords gives the same text
    // and key, whatever order the material enabled them in.
    for (const std::string& keyword : source.keywords)
        if (material.IsKeywordEnabled(keyword)) defines += "#define " + keyword + "\n";
    // Samples of textures a material leaves unset read constant white or clear: left out (with
    // the other savings of the render system's switch).
    const bool lean = Camera::cullingAndOrdering();
    // The define is added only where the fragment source mentions it; other shaders would just
    // compile the same program twice under two keys.
    if (lean && source.fragment.find("TV_NO_MAINTEX") != std::string::npos &&
        !material.GetTexture("_MainTex"))
        defines += "#define TV_NO_MAINTEX\n";
    if (lean && source.fragment.find("TV_NO_TEXTURE2") != std::string::npos &&
        !material.GetTexture("_Texture2"))
        defines += "#define TV_NO_TEXTURE2\n";
    const std::string key = std::to_string(pass) + "|" + defines;
    auto it = cache.programs.find(key);
    if (it != cache.programs.end()) return *it->second;
    auto inject = [&](const std::string& text) {
        // GLSL wants #version before anything else, so the defines go in after the first line.
        // Text without a line break is passed on unchanged.
        const size_t eol = text.find('\n');
        return eol == std::string::npos ? text
                                        : text.substr(0, eol + 1) + defines + text.substr(eol + 1);
    };
    const std::string name = shader.name() + " pass " + std::to_string(pass);
    auto program =
        std::make_unique<GLProgram>(name, inject(source.vertex), inject(source.fragment));
    return *cache.programs.emplace(key, std::move(program)).first->second;
}

// Returns the programs and uniform values for a material, rebuilt only when the material's
// version, the lean setting or the pass count has changed. Draw calls this each time, so the
// unchanged case has to stay cheap. The reference is for immediate use: a later call may clear the
// table.
const MaterialBinding& GLBackend::Binding(const Shader& shader, const Material& material) {
    ProgramCache& cache = CacheOf<ProgramCache>(shader.GpuCache());
    // Materials come and go (instances, replacements); a full table starts again.
    if (cache.bindings.size() > 4096) cache.bindings.clear();
    // A new material gets an empty entry here, and its zero passes fail the size test below.
    MaterialBinding& binding = cache.bindings[material.GetInstanceID()];
    const bool lean = Camera::cullingAndOrdering();
    if (binding.version == material.version() && binding.lean == lean &&
        binding.programs.size() == static_cast<size_t>(shader.passCount()))
        return binding;
    // Recorded before compiling, so a pass that fails is not compiled again on each draw. Its
    // program stays null until the material or the lean setting changes.
    binding.version = material.version();
    binding.lean = lean;
    binding.programs.assign(static_cast<size_t>(shader.passCount()), nullptr);
    binding.slots.assign(static_cast<size_t>(shader.passCount()), {});
    for (int pass = 0; pass < shader.passCount(); ++pass) {
        const GLProgram* program = nullptr;
        try {
            program = &Program(shader, pass, material);
        } catch (const ShaderError& e) {
            // Report once per shader; the object is simply not drawn.
            static std::set<std::string> reported;
            if (reported.insert(e.what()).second) Log::Error("{}", e.what());
            continue;
        }
        binding.programs[static_cast<size_t>(pass)] = program;
        std::vector<UniformSlot>& slots = binding.slots[static_cast<size_t>(pass)];
        slots.reserve(program->Uniforms().size());
        // One slot per uniform, in the same order, is what lets Draw pair them by index.
        for (const UniformInfo& u : program->Uniforms()) slots.push_back(ResolveSlot(u, material));
    }
    return binding;
}

// Leaves the texture bound on the active unit, which BindTexture depends on. Pixels go up only
// when the content version has changed; filter and wrap are set on each call, so a change to them
// needs no new upload.
void GLBackend::UploadTexture(Texture2D& texture) {
    TextureCache& cache = CacheOf<TextureCache>(texture.GpuCache());
    if (!cache.texture) cache.texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, cache.texture.Id());
    if (cache.version != texture.ContentVersion()) {
        const Texture2D& image = texture;  // reading only, which keeps the pixels releasable
        const std::vector<uint8_t>& rgba = image.RawPixels();
#ifdef __EMSCRIPTEN__
        // WebGL 2 has no texture swizzle, so alpha-only images go up as RGBA like the rest.
        constexpr bool kAlphaOnly = false;
#else
        constexpr bool kAlphaOnly = true;
#endif
        if (kAlphaOnly && IsWhiteWithAlpha(rgba)) {
            std::vector<uint8_t> alpha(rgba.size() / 4);
            // Alpha is the last of each four bytes: alpha[2] comes from rgba[11].
            for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width(), image.height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, alpha.data());
            SetSwizzle(GL_ONE, GL_ONE, GL_ONE, GL_RED);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, rgba.data());
            // The swizzle belongs to the texture object, so it has to be put back when an image
            // that went up as one channel has since gained colour.
            SetSwizzle(GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA);
        }
        // The smaller levels are computed from the level just uploaded, so this must come after
        // it.
        if (texture.mipmap()) glGenerateMipmap(GL_TEXTURE_2D);
        cache.version = texture.ContentVersion();
        // The driver has its own copy now; an unedited image can be decoded again if read.
        texture.ReleaseCpuPixels();
    }
    const bool point = texture.filterMode == FilterMode::Point;
    // The mipmap filter is used only where levels were generated; without them GL treats the
    // texture as incomplete. Point filtering reads the full-size level alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (texture.mipmap() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Makes a texture ready for sampling on the given unit. It must not be null, because anything that
// is not a render texture is taken as a Texture2D and dereferenced; Draw puts in White or Clear
// beforehand.
void GLBackend::BindTexture(Texture* texture, int unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (texture && texture->IsRenderTexture()) {
        auto& rt = static_cast<RenderTexture&>(*texture);
        Resolve(rt);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, Target(rt).color.Id());
        return;
    }
    UploadTexture(*static_cast<Texture2D*>(texture));
}

// Draws one pass of a mesh into the bound target. Nothing is drawn when the shader is missing, the
// pass is out of range or did not compile, or the mesh has no vertices or no valid triangle.
void GLBackend::Draw(const Mesh& mesh, const Matrix4& model, const Material& material, int pass,
                     const DrawContext& context) {
    const Shader* shader = material.shader();
    if (!shader || pass < 0 || pass >= shader->passCount() || mesh.vertices.empty()) return;
    const MaterialBinding& binding = Binding(*shader, material);
    const GLProgram* program = binding.programs[static_cast<size_t>(pass)];
    if (!program) return;
    MeshCache& cache = CacheOf<MeshCache>(mesh.GpuCache());
    if (cache.version != mesh.Version() || !cache.vao) Upload(mesh, cache);
    if (cache.count == 0) return;

    ApplyState(shader->Pass(pass));
    glUseProgram(program->Id());
    // Texture uniforms take units from 0 upwards in the program's order, and each sampler is told
    // its number.
    int unit = 0;
    const std::vector<UniformInfo>& uniforms = program->Uniforms();
    const std::vector<UniformSlot>& slots = binding.slots[static_cast<size_t>(pass)];
    for (size_t i = 0; i < uniforms.size(); ++i) {
        const UniformInfo& u = uniforms[i];
        const UniformSlot& slot = slots[i];
        switch (u.kind) {
            case UniformKind::Model:
                glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model));
                break;
            case UniformKind::MVP: {
                // Read from right to left: the vertex goes through model, then view, then
                // projection.
                const Matrix4 mvp = context.projection * context.view * model;
                glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(mvp));
                break;
            }
            case UniformKind::NormalMatrix: {
                // The inverse transpose keeps normals perpendicular to surfaces under uneven
                // scale: stretching x by 2 halves the normal's x.
                const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
                glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(normal));
                break;
            }
            case UniformKind::LightDir:
                glUniform3fv(u.location, 1, glm::value_ptr(context.lightDirection));
                break;
            case UniformKind::LightColor:
                glUniform4fv(u.location, 1, glm::value_ptr(context.lightColor.ToVector()));
                break;
            case UniformKind::Ambient:
                glUniform4fv(u.location, 1, glm::value_ptr(context.ambient.ToVector()));
                break;
            case UniformKind::Projector:
                glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(context.projector));
                break;
            case UniformKind::Time:
                glUniform1f(u.location, context.time);
                break;
            case UniformKind::Texture: {
                Texture* texture = slot.texture.get();
                if (!texture)
                    texture = slot.clearFallback ? Texture2D::Clear() : Texture2D::White();
                BindTexture(texture, unit);
                glUniform1i(u.location, unit);
                ++unit;
                break;
            }
            case UniformKind::HasShadowTex:
            case UniformKind::Float:
                glUniform1f(u.location, slot.value);
                break;
            case UniformKind::TexelSize: {
                // Holds 1/width, 1/height, width, height: a 256x128 texture gives 0.00390625,
                // 0.0078125, 256, 128. The size is read at draw time, so a resized texture needs
                // no new binding. Without a texture the value is four ones.
                Vector4 value(1.0f);
                if (const Texture* t = slot.texture.get())
                    value = {1.0f / static_cast<float>(t->width()),
                             1.0f / static_cast<float>(t->height()), static_cast<float>(t->width()),
                             static_cast<float>(t->height())};
                glUniform4fv(u.location, 1, glm::value_ptr(value));
                break;
            }
            case UniformKind::TextureST:
            case UniformKind::Vector:
                glUniform4fv(u.location, 1, glm::value_ptr(slot.vector));
                break;
            case UniformKind::Unused:
                break;
        }
    }
    if (context.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(context.scissorRect[0], context.scissorRect[1], context.scissorRect[2],
                  context.scissorRect[3]);
    }
    if (context.behindEverything) {
        // Puts each fragment at depth 1, the far end, so with GL_LEQUAL it shows only where
        // nothing nearer has been drawn. The depth settings here replace those of ApplyState and
        // so have to follow it.
        SetDepthRange(1.0f, 1.0f);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }
    glBindVertexArray(cache.vao.Id());
    // The null pointer means offset 0 in the index buffer recorded by the vertex array.
    glDrawElements(GL_TRIANGLES, cache.count, GL_UNSIGNED_INT, nullptr);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    // ApplyState does not touch the depth range, so it is restored here; the depth function and
    // mask are set again by the next draw.
    if (context.behindEverything) SetDepthRange(0.0f, 1.0f);
    if (context.scissor) glDisable(GL_SCISSOR_TEST);
    if (target_) target_->MarkRendered();
}

// Draws the source over the whole destination, or the window when that is null. A negative pass
// runs the material's passes in order, any other value just that one. The destination remains the
// render target afterwards.
void GLBackend::Blit(Texture* source, RenderTexture* destination, const Material& material,
                     int pass) {
    // The material is shared: borrow its _MainTex for the draw and put it back.
    auto& m = const_cast<Material&>(material);
    Texture* previous = m.GetTexture("_MainTex");
    const bool hadMain = m.HasTexture("_MainTex");
    m.SetTexture("_MainTex", source);
    SetRenderTarget(destination);
    DrawContext identity;
    const int passes = material.passCount();
    for (int p = 0; p < passes; ++p)
        if (pass < 0 || p == pass) Draw(*blitQuad_, Matrix4(1.0f), material, p, identity);
    if (hadMain)
        m.SetTexture("_MainTex", previous);
    else
        m.SetTexture("_MainTex", nullptr);
}

// Reads a rectangle of a render texture or of the window as RGBA bytes, bottom row first. The
// buffer is resized to fit, so 10x4 pixels give 160 bytes, and a width or height of 0 or less
// gives an empty one.
void GLBackend::ReadPixels(RenderTexture* source, int x, int y, int width, int height,
                           std::vector<uint8_t>& rgba) {
    // Negative sizes are raised to 0 before the cast, which would otherwise turn them into huge
    // unsigned numbers.
    rgba.assign(
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4, 0);
    if (width <= 0 || height <= 0) return;
    if (source) {
        Resolve(*source);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Target(*source).fbo.Id());
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // The window has to be read before Present, since the back buffer's contents are undefined
        // after a swap.
        glReadBuffer(GL_BACK);
    }
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Reading bound another framebuffer, so the current drawing target is put back without
    // touching the viewport.
    RebindTarget();
}

void GLBackend::Present() {
    window_.SwapBuffers();
}

std::string GLBackend::DeviceVersion() const {
    return "OpenGL " + window_.GLVersion();
}
std::string GLBackend::DeviceName() const {
    return window_.GLRenderer();
}
std::string GLBackend::DeviceVendor() const {
    return window_.GLVendor();
}
int GLBackend::MaxTextureSize() const {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

}  // namespace tv::gl
