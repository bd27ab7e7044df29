/*
 * Runs the rendering side of the frame loop: it picks a backend, draws the cameras, saves one
 * requested screenshot and presents the picture. Startup installs a null backend or a window with
 * an OpenGL one, and shutdown returns to the null backend. Within a frame OnRender has to come
 * before OnEndOfFrame, which reads the finished screen, presents it, ages the pooled render
 * textures and counts the frame.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace tv {

void ParseScreenshotOption(const std::string& text, RenderOptions& options) {
    const size_t colon = text.find(':');
    // The first colon splits the text and both sides must be non-empty, so a path may hold further
    // colons: 5:a:b.png gives frame 5 and path a:b.png.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size())
        throw std::invalid_argument(
            "--screenshot expects FRAME:PATH (for example 59:shot.png), got \"" + text + "\"");
    size_t used = 0;
    int frame = -1;
    try {
        frame = std::stoi(text.substr(0, colon), &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The prefix is a whole number only if stoi read up to the colon. For 5x:a.png used is 1 but
    // the colon sits at 2, so it is refused; -1:a.png parses fully and fails the sign test.
    if (used != colon || frame < 0)
        throw std::invalid_argument(
            "--screenshot expects a frame number of 0 or more before ':', got \"" + text + "\"");
    options.screenshotFrame = frame;
    options.screenshotPath = text.substr(colon + 1);
}

RenderSystem::RenderSystem(RenderOptions options) : options_(std::move(options)) {}

RenderSystem::~RenderSystem() {
    OnShutdown();
}

void RenderSystem::OnStartup() {
    if (options_.headless) {
        Screen::SetHeadlessSize(options_.width, options_.height);
        GraphicsDevice::UseNull(options_.width, options_.height);
        return;
    }
    WindowOptions window;
    window.width = options_.width;
    window.height = options_.height;
    window.fullScreen = options_.fullScreen;
    window.vsync = options_.vsync;
    window.visible = options_.visible;
    window_ = std::make_unique<Window>(window);
    GraphicsDevice::UseOpenGL(*window_);
}

void RenderSystem::SetCullingAndOrdering(bool on) {
    Camera::SetCullingAndOrdering(on);
}

void RenderSystem::OnRender() {
    if (drawEveryFrame_) Draw();
}

void RenderSystem::Draw() {
    RenderBackend& backend = GraphicsDevice::Backend();
    backend.BeginFrame(Screen::width(), Screen::height());
    // The screen starts black each frame; cameras that clear only depth draw over it.
    backend.SetRenderTarget(nullptr);
    backend.Clear(true, true, Color::black);
    const std::vector<Camera*> cameras = Camera::allCameras();
    backdropPairs_ = 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        // A drawn pair uses up two cameras, hence the extra step of i. When the pair is refused,
        // camera i renders alone and camera i + 1 may still lead the next pair.
        if (i + 1 < cameras.size() && Camera::RenderBackdropPair(*cameras[i], *cameras[i + 1])) {
            ++backdropPairs_;
            ++i;
            continue;
        }
        cameras[i]->Render();
    }
    RenderTexture::SetActive(nullptr);
    backend.SetRenderTarget(nullptr);
}

std::unique_ptr<Texture2D> RenderSystem::CaptureScreen() {
    const int w = Screen::width(), h = Screen::height();
    auto image = std::make_unique<Texture2D>(w, h, TextureFormat::RGB24);
    std::vector<uint8_t> rgba;
    GraphicsDevice::Backend().ReadPixels(nullptr, 0, 0, w, h, rgba);
    std::vector<uint8_t>& pixels = image->RawPixels();
    // Storage is four bytes a pixel even for RGB24, so the RGBA read-back fits as it is; only the
    // alpha bytes must be set to 255.
    pixels = std::move(rgba);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    image->Apply();
    return image;
}

bool RenderSystem::WritePNG(const Texture2D& texture, const std::string& path) {
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Written beside and renamed, so a reader never sees half a file.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        if (!out.good() || png.empty()) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

void RenderSystem::OnEndOfFrame() {
    // The capture comes before Present, since OpenGL leaves the back buffer undefined after a
    // swap. The default screenshotFrame of -1 never matches, as frame_ starts at 0.
    if (frame_ == options_.screenshotFrame && !options_.screenshotPath.empty()) {
        const auto image = CaptureScreen();
        if (WritePNG(*image, options_.screenshotPath))
            Log::Info("screenshot of frame {} written to {}", frame_, options_.screenshotPath);
        else
            Log::Error("screenshot of frame {} could not be written to {}", frame_,
                       options_.screenshotPath);
    }
    if (drawEveryFrame_) GraphicsDevice::Backend().Present();
    RenderTexture::CollectTemporaries();
    ++frame_;
}

void RenderSystem::OnShutdown() {
    if (!window_) return;
    // Moves the device off OpenGL while the window still exists. A second call returns early
    // because window_ is empty by then, so the destructor can follow an explicit shutdown.
    GraphicsDevice::UseNull(Screen::width(), Screen::height());
    window_.reset();
}

}  // namespace tv
