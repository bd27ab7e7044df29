#include "extensions/SceneObjectExtensions.h"

#include "platform/core/Transform.h"

namespace {

void CollectDepthFirst(tv::Transform* t, std::vector<tv::Transform*>& out)
{
    out.push_back(t);
    for (tv::Transform* child : t->children()) {
        CollectDepthFirst(child, out);
    }
}

} // namespace

void SceneObjectExtensions::SetChildrenActiveRecursively(tv::GameObject* object, bool theActive)
{
    RequireObject(object);
    // OnEnable/OnDisable run inside SetActive and may change the children.
    const std::vector<tv::Transform*> children = object->transform()->children();
    for (tv::Transform* child : children) {
        child->gameObject()->SetActive(theActive);
    }
}

void SceneObjectExtensions::SetLayerRecursively(tv::GameObject* object, int theLayer)
{
    RequireObject(object);
    std::vector<tv::Transform*> hierarchy;
    CollectDepthFirst(object->transform(), hierarchy);
    for (tv::Transform* t : hierarchy) {
        t->gameObject()->SetLayer(theLayer);
    }
}

std::vector<tv::GameObject*> SceneObjectExtensions::UnparentChildren(tv::GameObject* object, bool onlyMeshes)
{
    RequireObject(object);
    // Detaching changes the child lists being walked, so walk a copy.
    std::vector<tv::Transform*> hierarchy;
    CollectDepthFirst(object->transform(), hierarchy);
    std::vector<tv::GameObject*> detached;
    for (tv::Transform* t : hierarchy) {
        if (onlyMeshes && t->gameObject()->GetComponent("MeshFilter") == nullptr) {
            continue;
        }
        detached.push_back(t->gameObject());
        t->SetParent(nullptr);
    }
    return detached;
}

tv::GameObject* SceneObjectExtensions::Clone(const tv::GameObject* anObject, const tv::GameObject* aParent)
{
    if (anObject == nullptr) {
        return nullptr;
    }
    tv::GameObject* copy = tv::Object::Instantiate(anObject, aParent != nullptr ? aParent->transform() : nullptr);
    if (copy != nullptr) {
        copy->SetName(anObject->name());
    }
    return copy;
}
