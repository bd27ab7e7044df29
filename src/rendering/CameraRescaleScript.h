#pragma once

#include <array>
#include <string_view>

#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/CameraBehaviour.h"

namespace tv {
class Camera;
class RenderTexture;
}  // namespace tv

namespace tabbyvale {
// Renders its camera into a smaller off-screen image and copies that to the screen afterwards,
// so slow devices draw fewer pixels. In Rescale mode the size follows the measured frame rate,
// one step of rescaleStep at a time.
class CameraRescaleScript : public tv::CameraBehaviour {
    TV_CLASS(CameraRescaleScript, tv::CameraBehaviour)

public:
    enum class Modes { DownSample = 0, Rescale = 1 };
    enum class DownSamples { Full = 0, Half = 1, Quarter = 2, Eighth = 3 };
    enum class ResizeMode { None = 0, Down = 1, Up = 2 };

    Modes mode = Modes::Rescale;
    int width = 0;
    int height = 0;
    DownSamples downSample = DownSamples::Half;
    float rescaleStep = 0.1f;
    int rescaleIterations = 0;
    int maxRescaleIterations = 5;
    int targetFrameRate = 45;
    bool debug = false;
    int forcedFrameRate = 60;

    void Awake() override;
    void OnPreRender() override;
    void OnPostRender() override;

    ResizeMode ShouldResize();
    void GetSize(ResizeMode aResizeMode);

    // Read by tests and tools.
    float dynamicRescaleDelayLeft() const { return dynamicRescaleDelay; }
    tv::Vector2 currentSize() const { return size; }
    tv::RenderTexture* currentTexture() const { return _rt; }

private:
    std::array<float, 4> downSampleMultipliers{1.0f, 0.5f, 0.25f, 0.125f};
    float dynamicRescaleDelay = 1.0f;
    float sourceDynamicRescaleDelay = 1.0f;
    tv::RenderTexture* _rt = nullptr;
    tv::Vector2 size{0.0f};
    tv::Vector2 sourceSize{0.0f};
    tv::Ref<tv::Camera> _camera;
};
}  // namespace tabbyvale

namespace tv {
template <class E>
struct EnumNames;
template <>
struct EnumNames<tabbyvale::CameraRescaleScript::Modes> {
    static constexpr std::array<std::string_view, 2> names{"DownSample", "Rescale"};
};
template <>
struct EnumNames<tabbyvale::CameraRescaleScript::DownSamples> {
    static constexpr std::array<std::string_view, 4> names{"Full", "Half", "Quarter", "Eighth"};
};
}  // namespace tv
