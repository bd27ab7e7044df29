#pragma once

#include <memory>
#include <string>

#include "framework/GameState.h"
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

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        tv::Ref<tv::GameObject> parentObject;
        std::string className = "PemkoScreenCapture";
        std::string classLogName = "[PemkoScreenCapture] ";
        bool initialized = false;
        Modes currentMode = Modes::Default;
        bool isBusy = false;
        float timeScale = 1.0f;
        bool hasRescale = false;
        bool shouldReset = false;
        tv::Ref<tv::CanvasScaler> canvasScaler;
        tv::Ref<PemkoCanvasScaler> pemkoCanvasScaler;
        tv::Ref<PemkoScreenCapture> Instance;
        bool pAllMobileRunning = false;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit tv::Ref<tv::GameObject>& parentObject = pState.value.parentObject;
    static inline constinit std::string& className = pState.value.className;
    static inline constinit std::string& classLogName = pState.value.classLogName;
    static inline constinit bool& initialized = pState.value.initialized;
    static inline constinit Modes& currentMode = pState.value.currentMode;
    static inline constinit bool& isBusy = pState.value.isBusy;
    static inline constinit float& timeScale = pState.value.timeScale;
    static inline constinit bool& hasRescale = pState.value.hasRescale;
    static inline constinit bool& shouldReset = pState.value.shouldReset;
    static inline constinit tv::Ref<tv::CanvasScaler>& canvasScaler = pState.value.canvasScaler;
    static inline constinit tv::Ref<PemkoCanvasScaler>& pemkoCanvasScaler =
        pState.value.pemkoCanvasScaler;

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

    static inline constinit tv::Ref<PemkoScreenCapture>& Instance = pState.value.Instance;
    static inline constinit bool& pAllMobileRunning = pState.value.pAllMobileRunning;
};
}  // namespace tabbyvale
