#include "framework/LoaderScript.h"

#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/Languages.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UICamera.h"

TV_DEFINE_CLASS(LoaderScript) {
    c.Field("loaderCamera", &LoaderScript::loaderCamera);
    c.Field("backgroundPanel", &LoaderScript::backgroundPanel);
    c.Field("loaderPanel", &LoaderScript::loaderPanel);
    c.Field("splashPanel", &LoaderScript::splashPanel);
    c.Field("loadingBar", &LoaderScript::loadingBar);
    c.Field("homePageURL", &LoaderScript::homePageURL);
    c.Method("LoadingBarTweenDone", &LoaderScript::LoadingBarTweenDone);
    c.Method("SplashTweenDone", &LoaderScript::SplashTweenDone);
    c.Method("HideLoaderPanel", &LoaderScript::HideLoaderPanel);
    c.Method("ShowSplashLoadLevelGame", &LoaderScript::ShowSplashLoadLevelGame);
    c.Method("LoadlevelGame", &LoaderScript::LoadlevelGame);
    c.Method("OnButton", static_cast<void (LoaderScript::*)(tv::GameObject*)>(&LoaderScript::OnButton));
    c.Method("OpenURL", &LoaderScript::OpenURL);
}

void LoaderScript::pSetActive(const tv::Ref<tv::GameObject>& anObject, bool anActive) {
    if (tv::GameObject* const tObject = anObject.get()) tObject->SetActive(anActive);
}

void LoaderScript::Awake() {
    if (!tv::GameObject::Find("StartUp")) {
        Debug::LogWarning("LoaderScript cannot find StartUpCode. Switching to StartUp scene!");
        pLeaving = true;
        gameObject()->SetActive(false);
        tv::SceneManager::LoadScene("StartUp");
        return;
    }
    pSetActive(loaderCamera, true);
    pLoadingBarPercentage = 0.0f;
}

void LoaderScript::Start() {
    if (pLeaving) return;
    Languages::Init();
    pSetActive(loaderPanel, true);
}

void LoaderScript::LoadingBarTweenDone() {
    Debug::Log("LoaderScript LoadingBarTweenDone received.");
    pSetActive(loaderPanel, false);
    if (Data::splash) {
        // The splash panel's own tween reports SplashTweenDone.
        pSetActive(splashPanel, true);
    } else {
        LoadlevelGame();
    }
}

void LoaderScript::SplashTweenDone() {
    Debug::Log("LoaderScript SplashTweenDone received.");
    LoadlevelGame();
}

void LoaderScript::LoadlevelGame() {
    pSetActive(loaderPanel, false);
    pSetActive(splashPanel, false);
    pLoadingBarPercentage = 0.0f;
    tv::SceneManager::LoadScene("Game");
}

void LoaderScript::HideLoaderPanel() {
    pSetActive(loaderPanel, false);
    pSetActive(splashPanel, false);
    pLoadingBarPercentage = 0.0f;
}

void LoaderScript::ShowSplashLoadLevelGame() {
    pSetActive(loaderPanel, false);
    pSetActive(splashPanel, true);
    pLoadingBarPercentage = 0.0f;
    Invoke("LoadlevelGame", SPLASH_TIME);
}

void LoaderScript::OnButton(tv::GameObject* go) {
    if (!go) go = tv::UICamera::currentObject();
    if (!go) return;
    aButton = go;
    OnButton(go->name());
}

void LoaderScript::OnButton(const std::string& aButtonName) {
    Debug::Log("LoaderScript OnButton received: " + aButtonName);
    if (aButtonName == "BrandingButton") {
        OpenURL("BrandingURL");
    } else if (aButtonName == "BrandingSplashButton") {
        OpenURL("BrandingSplashURL");
    }
}

void LoaderScript::OpenURL(const std::string& url) {
    std::string tAddress = url;
    if (url.find('.') == std::string::npos) {
        tAddress = tv::Localization::Main().Get(url);
        if (tAddress == url) {
            Debug::Log("Could not find localization and url, using hardcoded one!!!");
            tAddress = homePageURL;
        }
    }
    Debug::Log("OpenURL called,  myEval: window.open('" + tAddress + "', '_blank');");
    // Only absolute http and https addresses reach the browser; the rest is logged there.
    tv::Application::OpenURL(tAddress);
}
