/*
 * Owns the current render backend through a single pointer. UseOpenGL and UseNull replace it and
 * destroy the previous one, so a reference from Backend() must not be kept across a switch.
 */
#include "platform/render/GraphicsDevice.h"

#include "platform/render/NullBackend.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GLBackend.h"

namespace tv {

namespace {
std::unique_ptr<RenderBackend>& Current() {
    static std::unique_ptr<RenderBackend> backend;
    return backend;
}
}  // namespace

RenderBackend& GraphicsDevice::Backend() {
    // Guarantees an object for the dereference below when no backend was chosen.
    if (!Current()) Current() = std::make_unique<NullBackend>(1280, 720);
    return *Current();
}

bool GraphicsDevice::IsNull() {
    return Backend().IsNull();
}

void GraphicsDevice::UseOpenGL(Window& window) {
    Current() = std::make_unique<gl::GLBackend>(window);
}

void GraphicsDevice::UseNull(int screenWidth, int screenHeight) {
    Current() = std::make_unique<NullBackend>(screenWidth, screenHeight);
}

}  // namespace tv
