#pragma once

namespace tv {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

// The drawing surface: the window's size in pixels, or the headless screen's.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static void SetFullScreen(bool on);
    static void SetResolution(int width, int height, bool fullScreen);
    // The display's own mode, next to the window's size.
    static Resolution currentResolution();
    static float dpi();
    static void SetHeadlessSize(int width, int height);  // the null backend's screen
};

}  // namespace tv
