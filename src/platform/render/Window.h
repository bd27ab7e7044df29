#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/FatalError.h"

union SDL_Event;
struct SDL_Window;

namespace tv {

// The window or its GL context could not be made. The game exits with `exitStatus`.
class DisplayError : public FatalError {
public:
    explicit DisplayError(const std::string& message, int exitStatus = 2)
        : FatalError(message), exitStatus_(exitStatus) {}
    int ExitStatus() const { return exitStatus_; }

private:
    int exitStatus_;
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
    bool visible = true;
    int samples = 4;  // multi-sampling of the window's own frames; fewer (none) where unavailable
    std::string title = "Tabbyvale";
};

// The SDL window with its OpenGL 3.3 core context. One exists at a time; the input system
// pumps SDL's events and hands the window its own ones through HandleEvent.
class Window {
public:
    // Throws DisplayError when there is no display or no OpenGL 3.3 core context.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The open window, or null (headless runs, or before the window exists).
    static Window* Current();

    // The system clipboard while a window is open; a headless run keeps the text in the process,
    // so the game behaves the same.
    static void SetClipboardText(const std::string& text);
    static std::string GetClipboardText();

    // Resize, close and focus events; returns true when the event was the window's.
    bool HandleEvent(const SDL_Event& event);
    void SwapBuffers();

    glm::ivec2 Size() const;          // in window coordinates
    glm::ivec2 DrawableSize() const;  // in pixels (differs from Size on high-DPI displays)
    glm::ivec2 DisplayResolution() const;
    float Dpi() const;
    bool FullScreen() const;
    // Full screen at the display mode closest to width x height, or back to a window of that size.
    void SetResolution(int width, int height, bool fullScreen);
    void SetVSync(bool on);
    bool VSync() const { return vsync_; }
    bool CloseRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }
    bool HasFocus() const { return focused_; }
    void SetCursorVisible(bool visible);
    void SetCursorLocked(bool locked);
    const std::string& GLVersion() const { return glVersion_; }
    const std::string& GLRenderer() const { return glRenderer_; }
    const std::string& GLVendor() const { return glVendor_; }
    // Samples per pixel of the window's own frames (1: not multi-sampled).
    int Samples() const { return samples_; }
    SDL_Window* Handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = true;
    bool closeRequested_ = false;
    bool focused_ = true;
    std::string glVersion_, glRenderer_, glVendor_;
    int samples_ = 1;
};

}  // namespace tv
