#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "tools/Modes.h"

namespace tv {
class Canvas;
class CanvasScaler;
class GameObject;
class RenderTexture;
}  // namespace tv
namespace tabbyvale {
class MultipleScreenShotData;
class PemkoCanvasScaler;

// Store screenshots on developer keys: Left Shift + Tab picks the mode, SysReq (Print Screen)
// captures every shot of the mode's list, composing the scene with the canvas and the interface
// toolkit, into PNG files under "ScreenShots" next to the data folder. Time stands still and the
// dynamic resolution is off while it works; everything is put back afterwards, also when a shot
// fails. Keys and calls are ignored while a capture runs.
class PemkoScreenCapture : public tv::Behaviour {
    TV_CLASS(PemkoScreenCapture, tv::Behaviour)

public:
    static PemkoScreenCapture* instance() { return Instance.get(); }
    static inline tv::Ref<tv::GameObject> parentObject;
    static inline std::string className = "PemkoScreenCapture";
    static inline std::string classLogName = "[PemkoScreenCapture] ";
    static inline bool initialized = false;
    static inline Modes currentMode = Modes::Default;
    static inline bool isBusy = false;
    static inline float timeScale = 1.0f;
    static inline bool hasRescale = false;
    static inline bool shouldReset = false;
    static inline tv::Ref<tv::CanvasScaler> canvasScaler;
    static inline tv::Ref<PemkoCanvasScaler> pemkoCanvasScaler;

    tv::RenderTexture* rt1 = nullptr;
    tv::RenderTexture* rt2 = nullptr;
    tv::RenderTexture* rt3 = nullptr;
    float showCurrentModeDuration = 1.0f;
    float showCurrentModeSourceDuration = 1.0f;
    bool showCurrentMode = false;

    static void Initialize();

    // A capture (or the all-mobile pair of them) is running.
    static bool busy() { return isBusy || pAllMobileRunning; }

    static void TakeCurrentModeScreenShot();
    static void TakeScreenShot();
    static void TakeScreenShots(Modes aMode);
    static void TakeScreenShots(Modes aMode, const std::string& aDataFileName);
    static void TakeScreenShots(Modes aMode, const std::string& aDataPath,
                                const std::string& aDataFileName);
    static void TakeAllMobileScreenShots();

    static std::string GetScreenShotPath();
    static std::string GetScreenShotPath(Modes aMode);
    static std::string GetScreenShotPath(Modes aMode, const std::string& aTag);
    static std::string GetFileName();
    static std::string GetFileName(const std::string& aPath, const std::string& aTag,
                                   bool getUnique);

    static void SetStates();
    static void ResetStates();
    static PemkoCanvasScaler* SwitchToPemkoCanvasScaler(tv::Canvas* aCanvas);
    static void RestoreCanvasScaler();

    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    class CaptureSession;

    tv::Coroutine TakeScreenShotsRoutine(std::shared_ptr<MultipleScreenShotData> aData);
    tv::Coroutine TakeAllMobileScreenShotsRoutine();
    // Starts the capture routine on the tool's object; false when there is no tool.
    static bool StartCapture(std::shared_ptr<MultipleScreenShotData> aData);
    void ReleaseTextures();

    static inline tv::Ref<PemkoScreenCapture> Instance;
    static inline bool pAllMobileRunning = false;
};
}  // namespace tabbyvale
