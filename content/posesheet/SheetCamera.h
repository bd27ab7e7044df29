#pragma once
// A small studio for one cell of the sheet: a camera, a sun, a floor patch, and a render target
// drawn at twice the cell's size so that the pasted cell is smoothed.

#include <memory>

#include "platform/core/Math.h"

namespace tv {
class Camera;
class GameObject;
class RenderTexture;
class Texture2D;
}  // namespace tv

class SheetCamera {
public:
    static constexpr int kSupersample = 2;
    // The only layer the camera draws: loaded templates are drawn by the engine too, wherever
    // they were authored, so what a cell shows is moved onto this layer.
    static constexpr int kLayer = 30;
    static void Show(tv::GameObject* object);

    explicit SheetCamera(int cellSize);
    ~SheetCamera();

    void LookFrom(const tv::Vector3& eye, const tv::Vector3& target, float fieldOfView = 30.0f);
    void ShowFloor(bool show);
    // Renders what is in the world now; the image is kSupersample times the cell size.
    const tv::Texture2D& Render();

private:
    int size_;
    tv::Camera* camera_ = nullptr;
    tv::GameObject* floor_ = nullptr;
    tv::RenderTexture* target_ = nullptr;
    std::unique_ptr<tv::Texture2D> image_;
};
