#pragma once

#include <memory>

namespace tv {

class RenderBackend;
class Window;

// Which backend draws: the null one until a window makes the OpenGL one current.
class GraphicsDevice {
public:
    static RenderBackend& Backend();
    static bool IsNull();
    // OpenGL on the window's context (the window must outlive it until UseNull or shutdown).
    static void UseOpenGL(Window& window);
    // Headless: screen of the given size as a CPU image.
    static void UseNull(int screenWidth = 1280, int screenHeight = 720);
};

}  // namespace tv
