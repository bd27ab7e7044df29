#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}

// The loading screen: the loading bar, then (with Data::splash) the branding splash, then the
// scene "Game". The bar's and the splash's tweens report their ends by name.
class LoaderScript : public tv::Behaviour {
    TV_CLASS(LoaderScript, tv::Behaviour)

public:
    // Seconds the splash shows when ShowSplashLoadLevelGame starts it.
    static constexpr float SPLASH_TIME = 3.9f;
    static constexpr const char* DEFAULT_HOME_PAGE_URL = "https://www.pemko.example/";

    void Awake() override;
    void Start() override;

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

private:
    static void pSetActive(const tv::Ref<tv::GameObject>& anObject, bool anActive);

    float pLoadingBarPercentage = 0.0f;
    // Sent back to the start-up scene: nothing else may run.
    bool pLeaving = false;
};
