/*
 * Answers size, mode and density queries from the current window, or from headless values when
 * there is none. SetResolution follows the same split, and SetFullScreen goes through it with the
 * present size.
 */
#include "platform/render/Screen.h"

#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Window.h"

namespace tv {

namespace {
int gHeadlessWidth = 1280, gHeadlessHeight = 720;
bool gHeadlessFullScreen = false;
}  // namespace

int Screen::width() {
    if (Window* w = Window::Current()) return w->DrawableSize().x;
    return gHeadlessWidth;
}

int Screen::height() {
    if (Window* w = Window::Current()) return w->DrawableSize().y;
    return gHeadlessHeight;
}

bool Screen::fullScreen() {
    if (Window* w = Window::Current()) return w->FullScreen();
    return gHeadlessFullScreen;
}

void Screen::SetFullScreen(bool on) {
    SetResolution(width(), height(), on);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // A size of zero or less changes nothing, not even the full-screen flag.
    if (width <= 0 || height <= 0) return;
    if (Window* w = Window::Current()) {
        w->SetResolution(width, height, fullScreen);
        return;
    }
    SetHeadlessSize(width, height);
    gHeadlessFullScreen = fullScreen;
}

Resolution Screen::currentResolution() {
    if (Window* w = Window::Current()) {
        const auto size = w->DisplayResolution();
        // Only the size comes from the display; the refresh rate is reported as 60 in both cases.
        return {size.x, size.y, 60};
    }
    return {gHeadlessWidth, gHeadlessHeight, 60};
}

float Screen::dpi() {
    if (Window* w = Window::Current()) return w->Dpi();
    return 96.0f;
}

void Screen::SetHeadlessSize(int width, int height) {
    gHeadlessWidth = width;
    gHeadlessHeight = height;
    // BeginFrame passes the new size to the null backend at once rather than at the next Draw.
    if (GraphicsDevice::IsNull()) GraphicsDevice::Backend().BeginFrame(width, height);
}

}  // namespace tv
