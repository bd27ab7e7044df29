#pragma once

#include "platform/render/gl/GLHandle.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tv::gl {

// A compile or link failure, with the program's name, the stage and the driver's log.
class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the renderer sets a uniform from, decided once when the program is linked.
enum class UniformKind {
    Model,
    MVP,
    NormalMatrix,
    LightDir,
    LightColor,
    Ambient,
    Projector,
    HasShadowTex,
    Time,
    Texture,    // a sampler2D: the material's texture of the same name
    Float,      // the material's float
    TextureST,  // vec4 NAME_ST: the tiling and offset of texture NAME
    TexelSize,  // vec4 NAME_TexelSize: 1 / size and size of texture NAME
    Vector,     // vec4: the material's colour or vector
    Unused,     // of a type the renderer does not set
};

struct UniformInfo {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
    UniformKind kind = UniformKind::Unused;
    std::string property;  // the material property it reads (without _ST or _TexelSize)
};

// A linked vertex + fragment program with its active uniforms listed once after linking.
class GLProgram {
public:
    // Throws ShaderError naming `name` when a stage does not compile or the program does not link.
    GLProgram(const std::string& name, const std::string& vertexSource,
              const std::string& fragmentSource);

    GLuint Id() const { return program_.Id(); }
    const std::string& Name() const { return name_; }
    const std::vector<UniformInfo>& Uniforms() const { return uniforms_; }
    GLint Location(const std::string& uniform) const;

private:
    std::string name_;
    ProgramObject program_;
    std::vector<UniformInfo> uniforms_;
};

}  // namespace tv::gl
