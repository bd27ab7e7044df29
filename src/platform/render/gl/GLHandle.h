#pragma once

#ifdef __EMSCRIPTEN__
// WebGL 2: the OpenGL ES 3.0 names of the same calls.
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <utility>

namespace tv::gl {

// True while a GL context is current. Handles that outlive the context (static caches torn
// down after the window closed) must not call into GL any more.
bool ContextAlive();
void SetContextAlive(bool alive);
// Counts the contexts made so far; names from an earlier context are stale and never deleted.
unsigned ContextGeneration();

// Owns one GL object name; Delete is the matching glDelete* call.
template <void (*Delete)(GLuint)>
class GLHandle {
public:
    GLHandle() = default;
    explicit GLHandle(GLuint id) : id_(id), generation_(ContextGeneration()) {}
    ~GLHandle() { Reset(); }
    GLHandle(const GLHandle&) = delete;
    GLHandle& operator=(const GLHandle&) = delete;
    GLHandle(GLHandle&& other) noexcept
        : id_(std::exchange(other.id_, 0)), generation_(other.generation_) {}
    GLHandle& operator=(GLHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
            generation_ = other.generation_;
        }
        return *this;
    }

    GLuint Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_ != 0 && ContextAlive() && generation_ == ContextGeneration()) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
    unsigned generation_ = 0;
};

void DeleteBuffer(GLuint id);
void DeleteVertexArray(GLuint id);
void DeleteTexture(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);
void DeleteProgram(GLuint id);
void DeleteShader(GLuint id);

using Buffer = GLHandle<DeleteBuffer>;
using VertexArray = GLHandle<DeleteVertexArray>;
using TextureObject = GLHandle<DeleteTexture>;
using Framebuffer = GLHandle<DeleteFramebuffer>;
using Renderbuffer = GLHandle<DeleteRenderbuffer>;
using ProgramObject = GLHandle<DeleteProgram>;
using ShaderObject = GLHandle<DeleteShader>;

Buffer MakeBuffer();
VertexArray MakeVertexArray();
TextureObject MakeTexture();
Framebuffer MakeFramebuffer();
Renderbuffer MakeRenderbuffer();

}  // namespace tv::gl
