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

struct UniformInfo {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
};

// A linked vertex + fragment program with its active uniforms listed once after linking.
class GLProgram {
public:
    // Throws ShaderError naming `name` when a stage does not compile or the program does not link.
    GLProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);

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
