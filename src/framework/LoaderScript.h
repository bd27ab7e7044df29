#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// The loading screen: the loading bar, then (with Data::splash) the branding splash, then the
// scene "Game". The bar's and the splash's tweens report their ends by name.
class LoaderScript : public tv::Behaviour {
    TV_CLASS(LoaderScript, tv::Behaviour)

public:
    // Seconds the splash shows when ShowSplashLoadLevelGame starts it.
    static constexpr float SPLASH_TIME = 3.9f;
    static constexpr const char* DEFAULT_HOME_PAGE_URL = "https://www.pemko.example/";

    // The bar stays at least this long, so that a fast load does not flash it.
    static constexpr float MIN_BAR_SECONDS = 0.3f;
    // Loading work done per frame, so that the bar keeps drawing while it fills.
    static constexpr float SLICE_SECONDS = 0.008f;

    void Awake() override;
    void Start() override;
    // Loads a slice of the game scene's assets and shows the share loaded on the bar; once all
    // are loaded (and the bar has shown for MIN_BAR_SECONDS), lets the bar's tween end.
    void Update() override;

    void LoadingBarTweenDone();
    void SplashTweenDone();
    void HideLoaderPanel();
    void ShowSplashLoadLevelGame();
    void LoadlevelGame();
    // A button's press; with null, the button the interface camera is reporting.
    void OnButton(tv::GameObject* go);
    void OnButton(const std::string& aButtonName);
    // An address, or a localisation key naming one.
    void OpenURL(const std::string& url);

    // Set in the scene.
    tv::Ref<tv::GameObject> loaderCamera;
    tv::Ref<tv::GameObject> backgroundPanel;
    tv::Ref<tv::GameObject> loaderPanel;
    tv::Ref<tv::GameObject> splashPanel;
    tv::Ref<tv::GameObject> loadingBar;
    // The maker's home page, opened when a branding key has no entry.
    std::string homePageURL = DEFAULT_HOME_PAGE_URL;

    tv::Ref<tv::GameObject> aButton;

    float loadingBarPercentage() const { return pLoadingBarPercentage; }
    // Assets of the game scene to load while the bar shows, and how many are loaded.
    size_t assetsToLoad() const { return pSteps.size(); }
    size_t assetsLoaded() const { return pStepsDone; }

private:
    static void pSetActive(const tv::Ref<tv::GameObject>& anObject, bool anActive);

    // One load per asset the "Game" scene names (templates, meshes, materials).
    void pGatherGameAssets();

    float pLoadingBarPercentage = 0.0f;
    std::vector<std::function<void()>> pSteps;
    size_t pStepsDone = 0;
    float pBarSeconds = 0.0f;
    bool pBarReleased = false;
    // Sent back to the start-up scene: nothing else may run.
    bool pLeaving = false;
};
}  // namespace tabbyvale
