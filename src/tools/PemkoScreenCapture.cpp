/*
 * Captures the game at sizes other than the screen's and writes the pictures as PNG files. A key
 * press or a static call builds a shot list, StartCapture hands it to a coroutine on the tool's
 * object, and the coroutine renders each shot in up to three passes: the scene, the canvas over
 * it, then the widget toolkit over both. Each pass shows the previous result as a background
 * picture. A CaptureSession records what a run changes and undoes it on destruction, while static
 * flags keep runs from overlapping. Initialize has to come first, since captures run on the object
 * it creates.
 */
#include "tools/PemkoScreenCapture.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "extensions/TransformExtensions.h"
#include "framework/Debug.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RawImage.h"
#include "platform/ui/canvas/RectTransform.h"
#include "rendering/CameraRescaleScript.h"
#include "tools/MultipleScreenShotData.h"
#include "tools/PemkoCanvasScaler.h"
#include "tools/PemkoScreenCaptureUtils.h"
#include "tools/ScreenShotData.h"

namespace tabbyvale {
TV_DEFINE_CLASS(PemkoScreenCapture) {
    c.Field("showCurrentModeSourceDuration", &PemkoScreenCapture::showCurrentModeSourceDuration);
}

namespace {
// The game's camera clears depth only, over a sky camera: whatever the screen shows beneath it
// belongs in the shot too, or the sky comes out black.
void RenderCamerasBeneath(tv::Camera& aCamera, tv::RenderTexture* aTarget) {
    // A camera that clears to a colour or skybox covers whatever lies beneath it, so the others
    // need no rendering.
    if (aCamera.clearFlags != tv::CameraClearFlags::Depth &&
        aCamera.clearFlags != tv::CameraClearFlags::Nothing) {
        return;
    }
    for (tv::Camera* tOther : tv::Camera::allCameras()) {
        // For a camera at depth 0, one at depth -1 is rendered and one at depth 1 is not. Cameras
        // with a target of their own do not draw to the screen and are left out.
        if (tOther == &aCamera || tOther->depth >= aCamera.depth || tOther->targetTexture.get())
            continue;
        // Sends the camera back to the screen even if Render throws. Null is the right value to
        // restore because cameras with a target were skipped above.
        struct ScreenAgain {
            tv::Camera* camera;
            ~ScreenAgain() { camera->targetTexture = nullptr; }
        } tScreenAgain{tOther};
        tOther->targetTexture = aTarget;
        tOther->Render();
    }
}

}  // namespace

// What one capture run changed, put back when the run ends however it ends: normally, by an
// error in a shot, or by the routine being stopped with its object.
class PemkoScreenCapture::CaptureSession {
public:
    // SetStates comes before the flag: if it throws, the destructor does not run, and isBusy would
    // otherwise stay set and block later captures.
    explicit CaptureSession(PemkoScreenCapture& aTool) : tool(&aTool) {
        SetStates();
        isBusy = true;
    }
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    ~CaptureSession() {
        // An exception leaving a destructor would end the program, so it is logged here. The flag
        // is cleared afterwards in either case, so a failed restore cannot block the next capture.
        try {
            Finish();
        } catch (const std::exception& e) {
            Debug::LogError(classLogName + "Restoring after the capture failed: " + e.what());
        }
        isBusy = false;
    }

    // What these behaviours add to the picture is already in the background from the first render;
    // left enabled, they could apply it a second time. Each one's state is recorded before it is
    // switched off, so those that were already off stay off later.
    void DisableCameraBehaviours() {
        for (tv::Behaviour* tBehaviour : cam->gameObject()->GetComponents<tv::Behaviour>()) {
            if (tBehaviour == cam.get()) continue;  // it still has to render
            behaviourStates.emplace_back(tBehaviour, tBehaviour->enabled());
            tBehaviour->SetEnabled(false);
        }
    }

    void RestoreCameraBehaviours() {
        for (auto& [tBehaviour, tEnabled] : behaviourStates) {
            // A behaviour may have been destroyed while the routine waited for the end of the
            // frame.
            if (tBehaviour.get()) tBehaviour->SetEnabled(tEnabled);
        }
        behaviourStates.clear();
    }

    // An overlay canvas is drawn straight to the screen and not by a camera, so it has to move
    // into camera space to reach a render texture. The saved settings come from the routine, which
    // records them once before the first shot.
    void CanvasToCameraSpace() {
        canvasInCameraSpace = true;
        canvas->renderMode = tv::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = cam.get();
        // Just beyond the near plane, so the canvas is not clipped and little of the scene can
        // come in front of it: a near plane of 0.3 gives a distance of 0.33.
        canvas->planeDistance = 1.1f * cam->nearClipPlane;
    }

    // Called after each canvas pass and again from Finish; the flag makes the second call do
    // nothing unless the pass was cut short.
    void CanvasBack() {
        if (!canvasInCameraSpace) return;
        canvasInCameraSpace = false;
        if (!canvas.get()) return;
        canvas->renderMode = canvasMode;
        canvas->worldCamera = canvasWorldCamera.get();
        canvas->planeDistance = canvasPlaneDistance;
    }

    // Saves the clear settings on each call, so ToolkitClearBack must run before the next call, or
    // black would be saved as the original.
    void ToolkitClearToBlack() {
        toolkitClearSaved = true;
        toolkitClearFlags = toolkitCamera->clearFlags;
        toolkitBackground = toolkitCamera->backgroundColor;
        toolkitCamera->clearFlags = tv::CameraClearFlags::SolidColor;
        toolkitCamera->backgroundColor = tv::Color::black;
    }

    void ToolkitClearBack() {
        if (!toolkitClearSaved) return;
        toolkitClearSaved = false;
        if (!toolkitCamera.get()) return;
        toolkitCamera->clearFlags = toolkitClearFlags;
        toolkitCamera->backgroundColor = toolkitBackground;
    }

    // References are held as Ref because scene objects can be destroyed while the routine waits;
    // Finish tests get() before using them.
    tv::Ref<PemkoScreenCapture> tool;
    tv::Ref<tv::Camera> cam;
    // Set once the camera's values are recorded. Without it Finish would write the defaults below
    // into the camera.
    bool camStateSaved = false;
    bool camMSAA = false;
    tv::Ref<tv::RenderTexture> camTarget;
    tv::Ref<tv::Canvas> canvas;
    tv::RenderMode canvasMode = tv::RenderMode::ScreenSpaceOverlay;
    tv::Ref<tv::Camera> canvasWorldCamera;
    float canvasPlaneDistance = 100.0f;
    bool canvasInCameraSpace = false;
    tv::Ref<PemkoCanvasScaler> scaler;
    // True when the run added the scaler itself; a scaler that was already on the canvas is only
    // reset, not removed.
    bool scalerSwitched = false;
    // True when the run added the canvas layer to the camera's culling mask, so a layer the camera
    // already drew is not taken away.
    bool layerAdded = false;
    int canvasLayer = 0;
    tv::Ref<tv::GameObject> backgroundHolder;
    tv::Ref<tv::GameObject> toolkitHolder;
    tv::Ref<tv::UIRoot> root;
    tv::Ref<tv::Camera> toolkitCamera;
    tv::Ref<tv::RenderTexture> toolkitTarget;
    bool toolkitClearSaved = false;
    tv::CameraClearFlags toolkitClearFlags = tv::CameraClearFlags::Skybox;
    tv::Color toolkitBackground;
    std::vector<std::pair<tv::Ref<tv::Behaviour>, bool>> behaviourStates;

private:
    // Undoes whatever the run got as far as changing, each part guarded by a flag or a live
    // reference, so it also works after an early exit. The time scale comes back last, when the
    // scene is in its old state.
    void Finish() {
        RestoreCameraBehaviours();
        CanvasBack();
        ToolkitClearBack();
        if (tool.get()) tool->ReleaseTextures();
        if (backgroundHolder.get()) tv::Object::DestroyImmediate(backgroundHolder.get());
        if (toolkitHolder.get()) tv::Object::DestroyImmediate(toolkitHolder.get());
        if (cam.get() && camStateSaved) {
            cam->targetTexture = camTarget.get();
            cam->allowMSAA = camMSAA;
            if (layerAdded) cam->cullingMask &= ~(1u << canvasLayer);
        }
        tv::RenderTexture::SetActive(nullptr);
        if (toolkitCamera.get()) toolkitCamera->targetTexture = toolkitTarget.get();
        if (scaler.get()) {
            scaler->ResetScreenSize();
            if (scalerSwitched) RestoreCanvasScaler();
        }
        isBusy = false;
        ResetStates();
    }
};

// Does nothing on repeated calls. OnDestroy clears the flag, so the tool can be created again
// after its object is gone.
void PemkoScreenCapture::Initialize() {
    if (initialized) return;
    className = "PemkoScreenCapture";
    classLogName = "[" + className + "] ";
    parentObject = PemkoScreenCaptureUtils::CreateManagerObject(className);
    DontDestroyOnLoad(parentObject.get());
    initialized = true;
}

void PemkoScreenCapture::Awake() {
    Instance = this;
    Debug::Log(classLogName + "Available...");
}

void PemkoScreenCapture::OnDestroy() {
    ReleaseTextures();
    initialized = false;
    // Another object may have become the instance in the meantime, and its registration must stay.
    if (Instance.get() == this) Instance = nullptr;
}

// Called after each shot, at the end of a run and on destruction. Clearing each pointer keeps a
// texture from being released twice.
void PemkoScreenCapture::ReleaseTextures() {
    for (tv::RenderTexture** tTexture : {&rt1, &rt2, &rt3}) {
        if (*tTexture) tv::RenderTexture::ReleaseTemporary(*tTexture);
        *tTexture = nullptr;
    }
}

void PemkoScreenCapture::Update() {
    // A mode change during a capture would only confuse what the label says is being taken.
    if (!busy() && tv::Input::GetKey(tv::KeyCode::LeftShift) &&
        tv::Input::GetKeyUp(tv::KeyCode::Tab)) {
        // Acts on the release of Tab, so holding the keys moves on by one mode only.
        currentMode = NextMode(currentMode);
        showCurrentMode = true;
        showCurrentModeDuration = showCurrentModeSourceDuration;
    }
    if (tv::Input::GetKeyUp(tv::KeyCode::SysReq)) TakeCurrentModeScreenShot();
    if (showCurrentMode) {
        // Unscaled time, because a capture sets the time scale to 0 and the label would never run
        // out.
        showCurrentModeDuration -= tv::Time::unscaledDeltaTime();
        if (showCurrentModeDuration <= 0.0f) showCurrentMode = false;
    }
}

void PemkoScreenCapture::OnGUI() {
    if (showCurrentMode) tv::GUI::Box(tv::Rect(0.0f, 0.0f, 128.0f, 20.0f), ModeName(currentMode));
}

// --- starting captures ---------------------------------------------------------------------------

void PemkoScreenCapture::TakeCurrentModeScreenShot() {
    switch (currentMode) {
        case Modes::iOS:
        case Modes::Android:
            TakeScreenShots(currentMode);
            break;
        case Modes::AllMobile:
            TakeAllMobileScreenShots();
            break;
        default:
            TakeScreenShot();
            break;
    }
}

void PemkoScreenCapture::TakeScreenShot() {
    // Default mode loads no list, so the path and name stay empty.
    TakeScreenShots(Modes::Default, "", "");
}

void PemkoScreenCapture::TakeScreenShots(Modes aMode) {
    TakeScreenShots(aMode, "Data/", ModeName(aMode));
}

void PemkoScreenCapture::TakeScreenShots(Modes aMode, const std::string& aDataFileName) {
    TakeScreenShots(aMode, "Data/", aDataFileName);
}

void PemkoScreenCapture::TakeScreenShots(Modes aMode, const std::string& aDataPath,
                                         const std::string& aDataFileName) {
    // A second run would save time scale 0 as the time to restore and share the textures.
    if (busy()) return;
    std::shared_ptr<MultipleScreenShotData> tData;
    // The mobile modes load a list, such as "Data/iOS", and Default makes a list of one shot.
    // AllMobile is refused here because it has a routine of its own that runs the two lists in
    // turn.
    if (aMode == Modes::Android || aMode == Modes::iOS) {
        tData = MultipleScreenShotData::Load(aDataPath + aDataFileName);
        if (!tData) return;
        tData->UpdatePaths(aMode, true);
    } else if (aMode == Modes::Default) {
        ScreenShotData tShot;
        tShot.Initialize();
        tData = MultipleScreenShotData::CreateInstance(tShot);
    } else {
        return;
    }
    StartCapture(std::move(tData));
}

// The list is handed over as a shared pointer so that it lives as long as the coroutine, which
// goes on after this call returns.
bool PemkoScreenCapture::StartCapture(std::shared_ptr<MultipleScreenShotData> aData) {
    PemkoScreenCapture* tTool = instance();
    if (!tTool) {
        Debug::LogError(classLogName +
                        "No capture without the tool's object; call Initialize first");
        return false;
    }
    tTool->StartCoroutine(tTool->TakeScreenShotsRoutine(std::move(aData)));
    return true;
}

void PemkoScreenCapture::TakeAllMobileScreenShots() {
    if (busy()) return;
    PemkoScreenCapture* tTool = instance();
    if (!tTool) return;
    tTool->StartCoroutine(tTool->TakeAllMobileScreenShotsRoutine());
}

tv::Coroutine PemkoScreenCapture::TakeAllMobileScreenShotsRoutine() {
    // The guard below works with a null pointer because shared_ptr calls its deleter even then;
    // unique_ptr would not.
    pAllMobileRunning = true;
    // Cleared however the routine ends: finished, stopped, or destroyed with its object.
    const std::shared_ptr<void> tRunning(nullptr, [](void*) { pAllMobileRunning = false; });
    for (const Modes tMode : {Modes::iOS, Modes::Android}) {
        std::shared_ptr<MultipleScreenShotData> tData =
            MultipleScreenShotData::Load("Data/" + ModeName(tMode));
        // A list that fails to load is already logged and does not keep the other one from being
        // captured.
        if (!tData) continue;
        tData->UpdatePaths(tMode, true);
        // The wait that follows relies on the capture having set isBusy by the time this returns.
        // If no capture started, the flag is clear and the loop moves on.
        StartCapture(std::move(tData));
        while (isBusy) co_await tv::NextFrame{};
    }
}

// --- paths and names -----------------------------------------------------------------------------

std::string PemkoScreenCapture::GetScreenShotPath() {
    return GetScreenShotPath(Modes::Default, "");
}

std::string PemkoScreenCapture::GetScreenShotPath(Modes aMode) {
    return GetScreenShotPath(aMode, "");
}

// Returns a folder path ending in a slash, so callers can append a file name directly, and creates
// the folder. With a data folder of /data/game, iOS and the tag 640x480 give
// /data/game/ScreenShots/iOS/640x480/. Default mode adds no folder of its own.
std::string PemkoScreenCapture::GetScreenShotPath(Modes aMode, const std::string& aTag) {
    // Inside the game's own data folder: its parent is shared with every other program.
    std::filesystem::path tData =
        std::filesystem::absolute(tv::Application::persistentDataPath()).lexically_normal();
    // A path such as "/data/game/" has no file name part; its parent_path is "/data/game", which
    // drops the trailing slash.
    if (!tData.has_filename() && tData.has_parent_path()) tData = tData.parent_path();
    const std::string tBase = tData.string();
    std::string tFolder = tBase + "/ScreenShots/";
    if (aMode == Modes::Android || aMode == Modes::iOS) tFolder += ModeName(aMode) + "/";
    const std::string tPath = tFolder + aTag + "/";
    PemkoScreenCaptureUtils::CheckAndCreateDirectory(tPath);
    return tPath;
}

std::string PemkoScreenCapture::GetFileName() {
    return GetFileName("", "", false);
}

std::string PemkoScreenCapture::GetFileName(const std::string& aPath, const std::string& aTag,
                                            bool getUnique) {
    std::string tName = "Vostrelle";
    if (!aTag.empty()) tName += " " + aTag;
    // A unique name needs a folder to look in, so getUnique has no effect with an empty path. The
    // counter is applied before the extension is added.
    if (!aPath.empty() && getUnique)
        tName = PemkoScreenCaptureUtils::GetUniqueCountedFileName(aPath, tName, 1);
    return tName + ".png";
}

// --- states --------------------------------------------------------------------------------------

void PemkoScreenCapture::SetStates() {
    // Time stands still during a run so that the passes of a shot, which are spread over several
    // frames, show the same moment.
    timeScale = tv::Time::timeScale();
    tv::Time::SetTimeScale(0.0f);
    shouldReset = true;
    if (tv::Camera* tMain = tv::Camera::main()) {
        CameraRescaleScript* tRescale = tMain->GetComponent<CameraRescaleScript>();
        hasRescale = tRescale != nullptr;
        // Removed immediately, so the component is gone before the routine reads and changes the
        // camera.
        if (tRescale) DestroyImmediate(tRescale);
    }
}

void PemkoScreenCapture::ResetStates() {
    // The flag keeps a call without a matching SetStates from applying a time scale that was never
    // saved.
    if (shouldReset) tv::Time::SetTimeScale(timeScale);
    shouldReset = false;
    if (hasRescale) {
        if (tv::Camera* tMain = tv::Camera::main())
            tMain->gameObject()->AddComponent<CameraRescaleScript>();
    }
    hasRescale = false;
}

PemkoCanvasScaler* PemkoScreenCapture::SwitchToPemkoCanvasScaler(tv::Canvas* aCanvas) {
    // Looked up before the new scaler is added: PemkoCanvasScaler is itself a CanvasScaler and
    // could be found instead.
    tv::CanvasScaler* tOwn = aCanvas->GetComponent<tv::CanvasScaler>();
    canvasScaler = tOwn;
    auto* tScaler = aCanvas->gameObject()->AddComponent<PemkoCanvasScaler>();
    // Defaults for a canvas without a scaler; otherwise CopySettings replaces them, and the
    // canvas's own scaler is switched off so that two do not set the scale.
    tScaler->uiScaleMode = tv::ScaleMode::ScaleWithScreenSize;
    tScaler->referenceResolution = {1920.0f, 1080.0f};
    tScaler->screenMatchMode = tv::ScreenMatchMode::MatchWidthOrHeight;
    tScaler->matchWidthOrHeight = 1.0f;
    tScaler->referencePixelsPerUnit = 100.0f;
    if (tOwn) {
        tScaler->CopySettings(*tOwn);
        tOwn->SetEnabled(false);
    }
    pemkoCanvasScaler = tScaler;
    tScaler->OverrideScreenSize(tv::Screen::width(), tv::Screen::height());
    return tScaler;
}

void PemkoScreenCapture::RestoreCanvasScaler() {
    // The replacement goes before the canvas's own scaler is enabled, so the two are not active
    // together.
    if (PemkoCanvasScaler* tScaler = pemkoCanvasScaler.get()) DestroyImmediate(tScaler);
    pemkoCanvasScaler = nullptr;
    if (tv::CanvasScaler* tOwn = canvasScaler.get()) tOwn->SetEnabled(true);
    canvasScaler = nullptr;
}

// --- the capture ---------------------------------------------------------------------------------

tv::Coroutine PemkoScreenCapture::TakeScreenShotsRoutine(
    std::shared_ptr<MultipleScreenShotData> aData) {
    // Created before anything else changes. It lives in the coroutine's frame, so its destructor
    // also runs on co_return, on an exception and when the routine is stopped at a co_await.
    CaptureSession tSession(*this);
    tv::Camera* tCam = tv::Camera::main();
    if (!tCam) {
        Debug::LogError(classLogName + "No main camera to capture");
        co_return;
    }
    tSession.cam = tCam;
    tSession.camMSAA = tCam->allowMSAA;
    tSession.camTarget = tCam->targetTexture.get();
    tSession.camStateSaved = true;
    tCam->allowMSAA = true;

    // Only the first canvas and the first toolkit root are captured, and a pass is left out when
    // its object is missing or inactive. The toolkit's camera is looked for on the root's first
    // child.
    tv::Canvas* tCanvas = tv::Canvas::list().empty() ? nullptr : tv::Canvas::list().front();
    const bool tCanvasPass = tCanvas && tCanvas->isActiveAndEnabled();
    tv::UIRoot* tRoot = tv::UIRoot::list().empty() ? nullptr : tv::UIRoot::list().front();
    tv::Camera* tToolkitCamera = nullptr;
    if (tRoot && tRoot->isActiveAndEnabled() && tRoot->transform()->childCount() > 0) {
        tToolkitCamera = tRoot->transform()->GetChild(0)->gameObject()->GetComponent<tv::Camera>();
    }
    const bool tToolkitPass = tToolkitCamera != nullptr;

    if (tCanvasPass) {
        tSession.canvas = tCanvas;
        tSession.canvasMode = tCanvas->renderMode;
        tSession.canvasWorldCamera = tCanvas->worldCamera.get();
        tSession.canvasPlaneDistance = tCanvas->planeDistance;
        PemkoCanvasScaler* tScaler = tCanvas->GetComponent<PemkoCanvasScaler>();
        if (!tScaler) {
            tScaler = SwitchToPemkoCanvasScaler(tCanvas);
            tSession.scalerSwitched = true;
        }
        tSession.scaler = tScaler;
        tSession.canvasLayer = tCanvas->gameObject()->layer();
        // The mask has one bit per layer: layer 5 gives 32. Without it the camera would not draw
        // the canvas once that is in camera space.
        const uint32_t tBit = 1u << tSession.canvasLayer;
        if ((tCam->cullingMask & tBit) == 0) {
            tCam->cullingMask |= tBit;
            tSession.layerAdded = true;
        }
        tv::GameObject* tHolder = tv::GameObject::Create("BackgroundHolder");
        // Stored straight away, so the object is destroyed with the session even if a later step
        // throws.
        tSession.backgroundHolder = tHolder;
        tHolder->SetLayer(tSession.canvasLayer);
        TransformExtensions::ResetToParent(tHolder->transform(), tCanvas->gameObject());
        // Siblings are drawn in order, so as the first one the background picture lies beneath the
        // rest of the canvas.
        tHolder->transform()->SetAsFirstSibling();
        tHolder->AddComponent<tv::RectTransform>()->Stretch();
        tHolder->AddComponent<tv::RawImage>();
    }
    tv::UITexture* tToolkitTexture = nullptr;
    if (tToolkitPass) {
        tSession.root = tRoot;
        tSession.toolkitCamera = tToolkitCamera;
        tSession.toolkitTarget = tToolkitCamera->targetTexture.get();
        tv::Transform* tCameraTransform = tToolkitCamera->transform();
        // The widgets sit below the camera's first child; a bare camera takes the texture itself.
        tv::GameObject* tParent = tCameraTransform->childCount() > 0
                                      ? tCameraTransform->GetChild(0)->gameObject()
                                      : tToolkitCamera->gameObject();
        tv::GameObject* tHolder = tv::GameObject::Create("ToolkitBackgroundHolder");
        tSession.toolkitHolder = tHolder;
        tHolder->SetLayer(tParent->layer());
        TransformExtensions::ResetToParent(tHolder->transform(), tParent);
        tHolder->transform()->SetAsLastSibling();
        tToolkitTexture = tHolder->AddComponent<tv::UITexture>();
    }

    const int tMaxSize = tv::SystemInfo::maxTextureSize();
    for (ScreenShotData& tShot : aData->screenShotData) {
        const int w = tShot.width, h = tShot.height;
        const std::string tTag = std::to_string(w) + "x" + std::to_string(h);
        // A bad size costs only its own shot; the rest of the list is still captured.
        if (w <= 0 || h <= 0 || w > tMaxSize || h > tMaxSize) {
            Debug::LogError(classLogName + "Skipped " + tTag + ": sizes run from 1 to " +
                            std::to_string(tMaxSize));
            continue;
        }
        // Lays the canvas out for the shot instead of the screen: with a reference height of 1080
        // matched fully on height, a 1440-high shot scales by 1.33.
        if (tCanvasPass) tSession.scaler->OverrideScreenSize(w, h);

        rt1 = tv::RenderTexture::GetTemporary(w, h, 24, tv::RenderTextureFormat::Default, 8);
        rt1->SetName("Background");
        // Has to come before the main camera's own render, which then draws over these pictures
        // without clearing their colour.
        RenderCamerasBeneath(*tCam, rt1);
        tCam->targetTexture = rt1;
        tCam->Render();

        tv::Texture2D tImage(w, h, tv::TextureFormat::RGB24, false);
        // Tracks the latest full picture, which the toolkit pass uses as its background whether or
        // not there was a canvas pass.
        tv::RenderTexture* tComposed = rt1;
        if (tCanvasPass) {
            tSession.backgroundHolder->GetComponent<tv::RawImage>()->texture = rt1;
            // From here the scene camera is in a temporary state across a wait. If the routine is
            // stopped there, the session's Finish puts it back.
            tSession.DisableCameraBehaviours();
            tSession.CanvasToCameraSpace();
            rt2 = tv::RenderTexture::GetTemporary(w, h, 24);
            rt2->SetName("Background+Canvas");
            tCam->targetTexture = rt2;
            tCam->Render();
            co_await tv::WaitForEndOfFrame{};
            tv::RenderTexture::SetActive(rt2);
            tImage.ReadPixels(tv::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), 0,
                              0);
            tSession.RestoreCameraBehaviours();
            // Detached before rt2 is released below. The camera's original target comes back when
            // the session ends.
            tCam->targetTexture = nullptr;
            tSession.CanvasBack();
            tComposed = rt2;
        } else {
            tv::RenderTexture::SetActive(rt1);
            tImage.ReadPixels(tv::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), 0,
                              0);
        }

        if (tToolkitPass) {
            rt3 = tv::RenderTexture::GetTemporary(w, h, 24);
            rt3->SetName("ToolkitTotal");
            // A low depth puts the picture behind the toolkit's widgets.
            tToolkitTexture->depth = -99;
            tToolkitTexture->mainTexture = tComposed;
            tToolkitTexture->MakePixelPerfect();
            tToolkitTexture->transform()->SetLocalPosition({0.0f, 0.0f, 500.0f});
            // Our widgets take their size from their dimensions, so the full-screen size goes
            // there rather than into the scale.
            const int tActiveHeight = tRoot->activeHeight();
            // The toolkit measures in units of its active height, so the width follows from the
            // shot's proportions: 2048x1024 with an active height of 768 gives 1536x768.
            tToolkitTexture->SetDimensions(
                static_cast<int>(static_cast<float>(w) / static_cast<float>(h) *
                                 static_cast<float>(tActiveHeight)),
                tActiveHeight);
            tToolkitTexture->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            tSession.ToolkitClearToBlack();
            tToolkitCamera->targetTexture = rt3;
            tToolkitCamera->Render();
            co_await tv::WaitForEndOfFrame{};
            tSession.ToolkitClearBack();
            tv::RenderTexture::SetActive(rt3);
            // Overwrites what the earlier pass read into the image, since rt3 holds all the layers
            // together.
            tImage.ReadPixels(tv::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), 0,
                              0);
            // The holder is used again for the next shot and must not keep pointing at a texture
            // that is about to be released.
            tToolkitTexture->mainTexture = nullptr;
        }
        tImage.Apply();
        // Nothing may stay active when the textures go back to the pool. The pixels are already in
        // tImage, so encoding no longer needs them.
        tv::RenderTexture::SetActive(nullptr);
        ReleaseTextures();

        const std::vector<uint8_t> tPng = tImage.EncodeToPNG();
        // Exclusive creation: a file that appears meanwhile moves the counter on.
        bool tWritten = false;
        for (int tAttempt = 0; tAttempt < 100 && !tWritten; ++tAttempt) {
            // The name is worked out anew on each attempt, so a file that has just taken the
            // previous name is counted.
            tShot.fileName = GetFileName(tShot.path, tTag, true);
            tWritten = PemkoScreenCaptureUtils::WriteNewFile(tShot.path + tShot.fileName, tPng);
            std::error_code tError;
            // When the write failed and no such file exists, the name was not the problem, and
            // further attempts would fail in the same way. The error_code form keeps exists from
            // throwing.
            if (!tWritten && !std::filesystem::exists(tShot.path + tShot.fileName, tError)) break;
        }
        if (tWritten) {
            Debug::Log(classLogName + "Saved " + tShot.path + tShot.fileName);
        } else {
            Debug::LogError(classLogName + "Could not write " + tShot.path + tShot.fileName);
        }
    }
}
}  // namespace tabbyvale
