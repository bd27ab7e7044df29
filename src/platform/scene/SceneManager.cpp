/*
 * Keeps the scene list and changes scenes in two steps. LoadScene only checks the request and
 * records a build index; LoadPendingScene later hands that index to LoadSceneNow, which clears the
 * world, builds the new scene and calls the listeners. LoadSceneNow can also be called directly to
 * skip the wait. The static methods share one State, and the list is read when it is first needed.
 */
#include "platform/scene/SceneManager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLoader.h"

namespace tv {

namespace {
constexpr const char* kSceneList = "Scenes/SceneList.json";

struct State {
    std::vector<std::string> names;
    bool listLoaded = false;
    Scene active;
    // Build index of the requested load; a later request overwrites it, so no queue builds up.
    std::optional<int> pending;
    std::vector<std::function<void(const Scene&)>> listeners;
};

State& Current() {
    static State state;
    return state;
}

// Reading through here spares callers from loading the list first; after Reset the next call reads
// the file again.
const std::vector<std::string>& Names() {
    if (!Current().listLoaded) SceneManager::LoadSceneList();
    return Current().names;
}

// Exact, case-sensitive match; a name listed twice gives the first index, an unknown one -1.
int IndexOf(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SceneFile(const std::string& name) {
    return "Scenes/" + name + ".scene.json";
}
}  // namespace

void SceneManager::LoadSceneList() {
    State& s = Current();
    // Set before the file is looked up, so a missing list is logged once and then counts as empty
    // instead of being searched for on every call.
    s.listLoaded = true;
    s.names.clear();
    const auto file = AssetPaths::Find(kSceneList);
    if (!file) {
        Log::Error("No scene list {} in the asset folders", kSceneList);
        return;
    }
    std::ifstream in(*file);
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        for (const auto& name : json.at("scenes")) s.names.push_back(name.get<std::string>());
    } catch (const std::exception& e) {
        throw SceneError(file->string(), "", "scenes", e.what());
    }
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been added to the scene list",
                   name);
        return;
    }
    Current().pending = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index {} couldn't be loaded: the scene list has {} scenes",
                   buildIndex, sceneCountInBuildSettings());
        return;
    }
    Current().pending = buildIndex;
}

bool SceneManager::CanStreamedLevelBeLoaded(std::string_view name) {
    const int index = IndexOf(name);
    return index >= 0 && CanStreamedLevelBeLoaded(index);
}

bool SceneManager::CanStreamedLevelBeLoaded(int buildIndex) {
    const auto& names = Names();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) return false;
    return AssetPaths::Find(SceneFile(names[static_cast<size_t>(buildIndex)])).has_value();
}

Scene SceneManager::GetActiveScene() {
    return Current().active;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Names().size());
}

const std::vector<std::string>& SceneManager::SceneNames() {
    return Names();
}

bool SceneManager::HasPendingLoad() {
    return Current().pending.has_value();
}

std::string SceneManager::PendingSceneName() {
    const State& s = Current();
    if (!s.pending) return {};
    const std::vector<std::string>& names = Names();
    const auto index = static_cast<std::size_t>(*s.pending);
    // The list may have been read again since the request and be shorter now.
    return index < names.size() ? names[index] : std::string();
}

void SceneManager::LoadPendingScene() {
    State& s = Current();
    if (!s.pending) return;
    const int index = *s.pending;
    // Cleared before the load, so a request made while the scene is being built, or by a listener,
    // stays pending for the next call.
    s.pending.reset();
    LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        throw SceneError(kSceneList, "", "scenes", "no scene \"" + std::string(name) + "\"");
    }
    LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(int buildIndex) {
    const auto& names = Names();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        throw SceneError(kSceneList, "", "scenes",
                         "no scene with build index " + std::to_string(buildIndex));
    }
    const std::string name = names[static_cast<size_t>(buildIndex)];
    const auto file = AssetPaths::Find(SceneFile(name));
    // Both checks come before anything is destroyed, so a bad index or a missing file throws with
    // the current scene untouched.
    if (!file) throw SceneError(SceneFile(name), "", "", "the scene file is missing");
    World::Get().DestroySceneObjects();
    State& s = Current();
    // Set before building, so Awake and OnEnable already get the new scene from GetActiveScene.
    s.active = Scene{name, buildIndex};
    SceneLoader::LoadScene(*file);
    // A copy, because a listener may add another, which could reallocate the vector during the
    // loop; the added one is first called after the next load.
    const auto listeners = s.listeners;
    for (const auto& listener : listeners) listener(s.active);
}

void SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    Current().listeners.push_back(std::move(listener));
}

void SceneManager::Reset() {
    State& s = Current();
    s.active = Scene{};
    s.pending.reset();
    s.listeners.clear();
    s.listLoaded = false;
    s.names.clear();
}

}  // namespace tv
