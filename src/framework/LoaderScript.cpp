/*
 * Shows a loading bar while it loads the assets named in the game scene's file, then switches to
 * that scene. Start collects one load step per asset, and Update runs the steps in short time
 * slices and moves the bar. When the bar is full, its tween, or Update itself without one, leads
 * to LoadingBarTweenDone, which goes to the splash panel or straight to LoadlevelGame. The
 * start-up object must exist before this scene runs; without it Awake sets pLeaving, which turns
 * off Start and Update, and loads the start-up scene instead.
 */
#include "framework/LoaderScript.h"

#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/Languages.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/resources/Resources.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UITweener.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <set>

namespace tabbyvale {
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
    // OnButton has two overloads, so the cast picks the one that takes the clicked object.
    c.Method("OnButton",
             static_cast<void (LoaderScript::*)(tv::GameObject*)>(&LoaderScript::OnButton));
    c.Method("OpenURL", &LoaderScript::OpenURL);
}

void LoaderScript::pSetActive(const tv::Ref<tv::GameObject>& anObject, bool anActive) {
    if (tv::GameObject* const tObject = anObject.get()) tObject->SetActive(anActive);
}

void LoaderScript::Awake() {
    if (!tv::GameObject::Find("StartUp")) {
        Debug::LogWarning("LoaderScript cannot find StartUpCode. Switching to StartUp scene!");
        // The scene change may not take effect at once, so the flag keeps Start and Update from
        // doing work in the meantime.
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
    // Comes before the panel is shown, so its texts have their language from the start.
    Languages::Init();
    pSetActive(loaderPanel, true);
    pSteps.clear();
    pStepsDone = 0;
    pBarSeconds = 0.0f;
    pBarReleased = false;
    pGatherGameAssets();
    // The bar follows the loading, not the clock: its tween waits until everything is loaded.
    if (tv::GameObject* const tBar = loadingBar.get())
        if (tv::UITweener* const tTween = tBar->GetComponent<tv::UITweener>()) {
            tTween->SetEnabled(false);
            tTween->SetFactor(0.0f);
        }
}

void LoaderScript::pGatherGameAssets() {
    const auto tFile = tv::AssetPaths::Find("Scenes/Game.scene.json");
    // Without the file there are no steps; Update then counts the loading as complete and only the
    // minimum showing time holds the bar.
    if (!tFile) return;
    std::ifstream tIn(*tFile);
    // The last argument turns exceptions off: broken text gives a discarded value, tested next.
    const nlohmann::json tScene = nlohmann::json::parse(tIn, nullptr, false);
    if (tScene.is_discarded()) return;  // the scene load reports it with the details
    std::set<std::string> tSeen;
    const auto tAdd = [&](const std::string& aKind, const std::string& aPath,
                          std::function<void()> aLoad) {
        // Kind and path together form the key, so a mesh used by ten objects gives one step, while
        // a mesh and a material with the same path give two.
        if (!aPath.empty() && tSeen.insert(aKind + ":" + aPath).second)
            pSteps.push_back(std::move(aLoad));
    };
    std::function<void(const nlohmann::json&, const std::string&)> tWalk =
        [&](const nlohmann::json& aNode, const std::string& aKey) {
            if (aNode.is_object()) {
                for (const auto& [tKey, tValue] : aNode.items()) tWalk(tValue, tKey);
            } else if (aNode.is_array()) {
                // Elements inherit the key of their array, so each string in a "materials" list is
                // still seen as a material.
                for (const nlohmann::json& tValue : aNode) tWalk(tValue, aKey);
            } else if (aNode.is_string()) {
                const std::string tPath = aNode.get<std::string>();
                if (aKey == "prefab") {
                    // The path is captured by value because the step runs from Update, after this
                    // function's locals are gone.
                    tAdd(aKey, tPath, [tPath] { (void)tv::TemplateLibrary::Get(tPath); });
                } else if (aKey == "mesh") {
                    // "Material" has 8 letters, so the size test asks for something before it:
                    // "floorMaterial" counts, a bare "Material" does not.
                    tAdd(aKey, tPath, [tPath] { (void)tv::MeshFilter::LoadMesh(tPath); });
                } else if (aKey == "materials" || (aKey.size() > 8 && aKey.ends_with("Material"))) {
                    tAdd("material", tPath,
                         [tPath] { (void)tv::Resources::Load<tv::Material>(tPath); });
                }
            }
        };
    tWalk(tScene, "");
}

void LoaderScript::Update() {
    // Steps run only while the loader panel is active, so hiding it also halts the loading.
    if (pLeaving || pBarReleased || !loaderPanel || !loaderPanel->activeSelf()) return;
    using Clock = std::chrono::steady_clock;
    const auto tUntil = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<float>(SLICE_SECONDS));
    while (pStepsDone < pSteps.size()) {
        try {
            // The index moves on before the call, so a step that throws is counted as done and not
            // tried again.
            pSteps[pStepsDone++]();
        } catch (const std::exception&) {
            // Bad content: loading the scene itself reports it with the file and the field.
        }
        // Tested after the step, so each frame finishes at least one even when that step alone
        // overruns the slice.
        if (Clock::now() >= tUntil) break;
    }
    // Unscaled time, so the bar also fills while the time scale is 0.
    pBarSeconds += tv::Time::unscaledDeltaTime();
    // No steps count as fully loaded, which also avoids dividing by 0. With 30 of 40 steps done
    // this is 0.75; if only half the minimum time has passed, the bar shows 0.5, or 50 percent.
    const float tLoaded =
        pSteps.empty() ? 1.0f : static_cast<float>(pStepsDone) / static_cast<float>(pSteps.size());
    // Never ahead of the loading, and never faster than the shortest showing.
    const float tShown = std::min(tLoaded, std::min(1.0f, pBarSeconds / MIN_BAR_SECONDS));
    pLoadingBarPercentage = tShown * 100.0f;
    tv::UITweener* const tTween = loadingBar ? loadingBar->GetComponent<tv::UITweener>() : nullptr;
    if (tTween) tTween->SetFactor(tShown);
    if (tShown < 1.0f) return;
    // Set before the hand-over so that the end of the bar is triggered once.
    pBarReleased = true;
    // Full: the tween ends in its next update and reports LoadingBarTweenDone as before.
    if (tTween)
        tTween->SetEnabled(true);
    else
        LoadingBarTweenDone();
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
    // Both panels are hidden because this is reached with or without a splash.
    pSetActive(loaderPanel, false);
    pSetActive(splashPanel, false);
    pLoadingBarPercentage = 0.0f;
    tv::SceneManager::LoadScene("Game");
}

void LoaderScript::HideLoaderPanel() {
    // Hides both panels without changing the scene; Update stops too, and steps not yet run stay
    // undone.
    pSetActive(loaderPanel, false);
    pSetActive(splashPanel, false);
    pLoadingBarPercentage = 0.0f;
}

void LoaderScript::ShowSplashLoadLevelGame() {
    pSetActive(loaderPanel, false);
    pSetActive(splashPanel, true);
    pLoadingBarPercentage = 0.0f;
    // The method is called by name, so renaming LoadlevelGame means changing this string and its
    // registration as well.
    Invoke("LoadlevelGame", SPLASH_TIME);
}

void LoaderScript::OnButton(tv::GameObject* go) {
    // A call without an object falls back to the one the interface camera is handling; with
    // neither, nothing happens.
    if (!go) go = tv::UICamera::currentObject();
    if (!go) return;
    aButton = go;
    OnButton(go->name());
}

void LoaderScript::OnButton(const std::string& aButtonName) {
    Debug::Log("LoaderScript OnButton received: " + aButtonName);
    // Both names passed on are localisation keys without a dot, which OpenURL turns into
    // addresses. Other buttons are only logged.
    if (aButtonName == "BrandingButton") {
        OpenURL("BrandingURL");
    } else if (aButtonName == "BrandingSplashButton") {
        OpenURL("BrandingSplashURL");
    }
}

void LoaderScript::OpenURL(const std::string& url) {
    std::string tAddress = url;
    // A dot marks a ready address; text without one is taken as a localisation key.
    if (url.find('.') == std::string::npos) {
        tAddress = tv::Localization::Main().Get(url);
        // Getting the key itself back means the table has no entry for it, so homePageURL steps
        // in.
        if (tAddress == url) {
            Debug::Log("Could not find localization and url, using hardcoded one!!!");
            tAddress = homePageURL;
        }
    }
    Debug::Log("OpenURL called,  myEval: window.open('" + tAddress + "', '_blank');");
    // Only absolute http and https addresses reach the browser; the rest is logged there.
    tv::Application::OpenURL(tAddress);
}
}  // namespace tabbyvale
