#pragma once

#include "platform/core/EngineSystem.h"

#include <memory>
#include <string>

namespace tv {

class Texture2D;
class Window;

struct RenderOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
    bool visible = true;
    // --screenshot FRAME:PATH: the frame (counted from 0) whose image is written as a PNG.
    int screenshotFrame = -1;
    std::string screenshotPath;
};

// "FRAME:PATH" -> frame and path; throws std::invalid_argument with what was expected.
void ParseScreenshotOption(const std::string& text, RenderOptions& options);

// Opens the window (or the headless screen), renders every enabled camera by depth each frame,
// writes the requested screenshot, and shows the frame.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(RenderOptions options);
    ~RenderSystem() override;

    std::string_view Name() const override { return "render"; }
    bool IsRenderer() const override { return !options_.headless; }
    // Throws DisplayError (exit status 2) when the window or GL 3.3 cannot be had.
    void OnStartup() override;
    void OnRender() override;
    void OnEndOfFrame() override;
    void OnShutdown() override;

    // The screen as it is now (after the scene and the GUI), bottom row first.
    static std::unique_ptr<Texture2D> CaptureScreen();
    static bool WritePNG(const Texture2D& texture, const std::string& path);

    // Tests that look at a few chosen frames of a long run switch the per-frame drawing off and
    // call Draw() for the frames they read; the game logic runs the same either way.
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // Renders every enabled camera by depth into the screen.
    void Draw();
    // Frustum and projector culling, the draw ordering, backdrop pairs and the leaner shader
    // variants, on by default; off draws everything in the order renderers exist, each camera on
    // its own, with the full shaders (for comparing pictures).
    static void SetCullingAndOrdering(bool on);

    Window* window() const { return window_.get(); }
    // Camera pairs the last Draw() drew as a backdrop and what covers it
    // (Camera::RenderBackdropPair).
    int backdropPairsDrawn() const { return backdropPairs_; }
    int framesRendered() const { return frame_; }

private:
    RenderOptions options_;
    std::unique_ptr<Window> window_;
    int frame_ = 0;
    int backdropPairs_ = 0;
    bool drawEveryFrame_ = true;
};

}  // namespace tv
