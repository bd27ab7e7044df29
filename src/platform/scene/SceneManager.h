#pragma once
// The scene list ("Scenes/SceneList.json": { "scenes": ["StartUp", ...] }, build index = place
// in the list, file "Scenes/<name>.scene.json") and scene changes. A requested load happens at
// the end of the frame: every object not kept alive is destroyed, then the new scene is built.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"

namespace tv {

class SceneManager {
public:
    // Unknown scenes are logged and ignored. The last request of a frame wins.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    // In the list and its file present.
    static bool CanStreamedLevelBeLoaded(std::string_view name);
    static bool CanStreamedLevelBeLoaded(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    static const std::vector<std::string>& SceneNames();

    // --- the engine's side -------------------------------------------------------------------
    // Reads the scene list from the asset folders (again). A broken list throws SceneError.
    static void LoadSceneList();
    static bool HasPendingLoad();
    // The name of the scene a load was asked for, or "" when none is pending.
    static std::string PendingSceneName();
    // Performs the requested load, if any. A broken scene file throws SceneError.
    static void LoadPendingScene();
    // Replaces the current scene at once.
    static void LoadSceneNow(std::string_view name);
    static void LoadSceneNow(int buildIndex);
    // Called after every scene load with the new active scene.
    static void AddSceneLoadedListener(std::function<void(const Scene&)> listener);
    // Forgets the active scene, the request and the listeners (tests).
    static void Reset();
};

}  // namespace tv
