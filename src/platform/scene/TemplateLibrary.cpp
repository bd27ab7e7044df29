/*
 * Loads template hierarchies on demand and hands out the same root for a path until it is
 * destroyed. Get tries the cache first, then the asset folders, and tracks the paths being loaded
 * to stop endless nesting.
 */
#include "platform/scene/TemplateLibrary.h"

#include <map>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLoader.h"

namespace tv {

namespace {
std::map<std::string, Ref<GameObject>, std::less<>>& Cache() {
    static std::map<std::string, Ref<GameObject>, std::less<>> cache;
    return cache;
}

std::set<std::string>& Loading() {
    static std::set<std::string> loading;
    return loading;
}
}  // namespace

GameObject* TemplateLibrary::Get(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) {
        if (it->second) return it->second;
        cache.erase(it);  // the world was cleared since
    }
    const auto file = AssetPaths::Find(resourcePath + std::string(kSuffix));
    if (!file) return nullptr;
    // A path already in the set means its own load led back here, as when A holds B and B holds A.
    if (!Loading().insert(resourcePath).second) {
        throw SceneError(file->string(), "", "prefab", "the template contains itself");
    }
    GameObject* root = nullptr;
    try {
        root = SceneLoader::LoadTemplate(*file);
    } catch (...) {
        // Without this, the next request for a template that failed to load would be reported as
        // containing itself.
        Loading().erase(resourcePath);
        throw;
    }
    Loading().erase(resourcePath);
    cache[resourcePath] = root;
    return root;
}

void TemplateLibrary::Clear() {
    for (auto& [path, root] : Cache()) {
        if (root) World::Get().DestroyNow(root);
    }
    Cache().clear();
}

}  // namespace tv
