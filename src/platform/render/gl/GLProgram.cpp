/*
 * Turns a vertex and a fragment source into a linked GL program with a table of its active
 * uniforms. The constructor compiles both stages, fixes the attribute slots, links, then asks the
 * driver for each uniform and sorts it by name and type. A failed compile or link throws
 * ShaderError with the driver's log, and the handles release what was made so far. A GL context
 * must be current for all of this.
 */
#include "platform/render/gl/GLProgram.h"

#include <string>
#include <string_view>
#include <utility>

namespace tv::gl {

namespace {

// The shaders are written for OpenGL 3.3 core; WebGL 2 takes the same text as OpenGL ES 3.0
// once the version line says so and the precisions are named.
std::string ForThisGL(const std::string& source) {
#ifdef __EMSCRIPTEN__
    constexpr std::string_view kDesktop = "#version 330 core\n";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Source that opens with anything else passes through unchanged.
    if (source.rfind(kDesktop, 0) == 0)
        return "#version 300 es\n"
               "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n" +
               source.substr(kDesktop.size());
#endif
    return source;
}

ShaderObject Compile(const std::string& name, GLenum stage, const std::string& glslSource) {
    ShaderObject shader(glCreateShader(stage));
    const std::string source = ForThisGL(glslSource);
    const char* text = source.c_str();
    glShaderSource(shader.Id(), 1, &text, nullptr);
    glCompileShader(shader.Id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Id(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader.Id(), GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating zero and is 0 when there is no log. Keeping
        // at least one zero byte gives an empty message in that case, and c_str() below stops at
        // the terminator.
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader.Id(), length, nullptr, log.data());
        const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw ShaderError("shader \"" + name + "\": " + stageName +
                          " stage does not compile: " + log.c_str());
    }
    return shader;
}

bool EndsWith(const std::string& s, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    // The size test must come first, because the unsigned subtraction would wrap around for a
    // string shorter than the suffix.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Engine names are matched first, whatever their type, and return without setting a property.
// Other uniforms become material properties chosen by GL type; a type without a branch, such as a
// mat4, keeps the kind it came with.
void Classify(UniformInfo& u) {
    static const std::pair<const char*, UniformKind> engine[] = {
        {"u_Model", UniformKind::Model},
        {"u_MVP", UniformKind::MVP},
        {"u_NormalMatrix", UniformKind::NormalMatrix},
        {"u_LightDir", UniformKind::LightDir},
        {"u_LightColor", UniformKind::LightColor},
        {"u_Ambient", UniformKind::Ambient},
        {"u_Projector", UniformKind::Projector},
        {"u_HasShadowTex", UniformKind::HasShadowTex},
        {"u_Time", UniformKind::Time},
    };
    for (const auto& [name, kind] : engine)
        if (u.name == name) {
            u.kind = kind;
            return;
        }
    u.property = u.name;
    if (u.type == GL_SAMPLER_2D) {
        u.kind = UniformKind::Texture;
    } else if (u.type == GL_FLOAT) {
        u.kind = UniformKind::Float;
    } else if (u.type == GL_FLOAT_VEC4) {
        if (EndsWith(u.name, "_ST")) {
            u.kind = UniformKind::TextureST;
            // The property is the texture the vector belongs to: "_MainTex_ST" has 11 characters,
            // and dropping 3 leaves "_MainTex".
            u.property = u.name.substr(0, u.name.size() - 3);
        } else if (EndsWith(u.name, "_TexelSize")) {
            u.kind = UniformKind::TexelSize;
            u.property = u.name.substr(0, u.name.size() - 10);
        } else {
            u.kind = UniformKind::Vector;
        }
    }
}

}  // namespace

GLProgram::GLProgram(const std::string& name, const std::string& vertexSource,
                     const std::string& fragmentSource)
    : name_(name) {
    // Both shader objects are needed only until the link. Their handles delete them when the
    // constructor ends, and GL holds back the actual removal while they are attached to the
    // program.
    const ShaderObject vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const ShaderObject fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    program_ = ProgramObject(glCreateProgram());
    glAttachShader(program_.Id(), vs.Id());
    glAttachShader(program_.Id(), fs.Id());
    // Fixed attribute slots so one vertex array layout serves every program.
    glBindAttribLocation(program_.Id(), 0, "a_Position");
    glBindAttribLocation(program_.Id(), 1, "a_Normal");
    glBindAttribLocation(program_.Id(), 2, "a_UV");
    glBindAttribLocation(program_.Id(), 3, "a_UV2");
    glBindAttribLocation(program_.Id(), 4, "a_Color");
    // Attribute bindings take effect only when the program is linked, so they have to be set
    // before this call.
    glLinkProgram(program_.Id());
    GLint ok = GL_FALSE;
    glGetProgramiv(program_.Id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_.Id(), GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program_.Id(), length, nullptr, log.data());
        throw ShaderError("shader \"" + name + "\": does not link: " + log.c_str());
    }
    GLint count = 0;
    glGetProgramiv(program_.Id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_.Id(), static_cast<GLuint>(i), sizeof buffer, &length, &size,
                           &type, buffer);
        UniformInfo info;
        info.name.assign(buffer, static_cast<size_t>(length));
        // The loop index numbers the active uniforms and is not a location, so the location has to
        // be looked up by name.
        info.location = glGetUniformLocation(program_.Id(), info.name.c_str());
        info.type = type;
        Classify(info);
        uniforms_.push_back(std::move(info));
    }
}

// Searches the table built at link time without calling GL. An unknown or optimised-out name gives
// -1, which the glUniform calls silently ignore.
GLint GLProgram::Location(const std::string& uniform) const {
    for (const UniformInfo& info : uniforms_)
        if (info.name == uniform) return info.location;
    return -1;
}

}  // namespace tv::gl
