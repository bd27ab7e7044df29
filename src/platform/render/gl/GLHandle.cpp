/*
 * Makes and deletes GL object names for the owning handles, and keeps the two values that tell a
 * handle whether its name still belongs to the current context.
 */
#include "platform/render/gl/GLHandle.h"

namespace tv::gl {

namespace {
bool gContextAlive = false;
unsigned gGeneration = 0;
}  // namespace

bool ContextAlive() {
    return gContextAlive;
}
void SetContextAlive(bool alive) {
    // Only a change from false to true counts as a new context. Calls with true, true leave the
    // generation at 1, while true, false, true bring it to 2, after which handles made under 1
    // drop their names without deleting them.
    if (alive && !gContextAlive) ++gGeneration;
    gContextAlive = alive;
}
unsigned ContextGeneration() {
    return gGeneration;
}

void DeleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void DeleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void DeleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
void DeleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void DeleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
void DeleteProgram(GLuint id) {
    glDeleteProgram(id);
}
void DeleteShader(GLuint id) {
    glDeleteShader(id);
}

Buffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
VertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}
TextureObject MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return TextureObject(id);
}
Framebuffer MakeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return Framebuffer(id);
}
Renderbuffer MakeRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return Renderbuffer(id);
}

}  // namespace tv::gl
