/*
 * Walks the live hierarchy from each root and lists every object in one flat JSON array, parents
 * before children. Nesting shows only in the paths.
 */
#include "platform/scene/SceneDump.h"

#include <functional>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace tv {

nlohmann::json SceneDump::ToJson() {
    nlohmann::json objects = nlohmann::json::array();
    // A std::function, because a lambda cannot call itself by name. It captures by reference,
    // which is fine as it does not outlive this call.
    std::function<void(const Transform*)> visit = [&](const Transform* t) {
        const GameObject* o = t->gameObject();
        nlohmann::json components = nlohmann::json::array();
        for (const auto& c : o->components()) components.push_back(c->GetClass().name());
        objects.push_back({{"path", o->path()},
                           {"layer", o->layer()},
                           {"layerName", LayerMask::LayerToName(o->layer())},
                           {"tag", o->tag()},
                           {"active", o->activeSelf()},
                           {"activeInHierarchy", o->activeInHierarchy()},
                           {"components", components}});
        for (const Transform* child : t->children()) visit(child);
    };
    for (const Transform* root : World::Get().roots()) visit(root);
    return {{"scene", SceneManager::GetActiveScene().name}, {"objects", objects}};
}

}  // namespace tv
