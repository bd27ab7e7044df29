#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace tv {

enum class BlendMode { Off, Alpha, Additive, Multiply, Premultiplied };
enum class CullMode { Back, Front, Off };
enum class ZTest { LessEqual, Always };

// One draw of a shader: GLSL 330 sources and the fixed-function state around them.
struct ShaderPass {
    std::string vertex;
    std::string fragment;
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    ZTest zTest = ZTest::LessEqual;
    bool zWrite = true;
    // Keywords this pass is compiled with when a material enables them (#define KEYWORD).
    std::vector<std::string> keywords;
};

struct ShaderSource {
    std::string name;
    std::vector<std::string> aliases;
    int renderQueue = 2000;
    std::vector<ShaderPass> passes;
};

// Render queues: opaque geometry first, then alpha-tested, then transparent back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

// A built-in shader found by name. The GPU programs are made on first use by the backend.
class Shader : public Object {
public:
    explicit Shader(ShaderSource source);

    // By name or alias ("Tabbyvale/Lit", "Diffuse", "Shaders/BlackWhiteShader2", ...); a path
    // prefix is ignored. Null when unknown.
    static Shader* Find(const std::string& name);
    static std::vector<std::string> BuiltinNames();

    int renderQueue() const { return source_.renderQueue; }
    int passCount() const { return static_cast<int>(source_.passes.size()); }
    const ShaderPass& Pass(int index) const { return source_.passes[static_cast<size_t>(index)]; }
    const ShaderSource& Source() const { return source_; }
    std::shared_ptr<void>& GpuCache() const { return gpu_; }

private:
    ShaderSource source_;
    mutable std::shared_ptr<void> gpu_;
};

// The sources of the built-in shaders (shaders/*.cpp).
const std::vector<ShaderSource>& BuiltinShaderSources();

}  // namespace tv
