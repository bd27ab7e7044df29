// Object::Instantiate and DontDestroyOnLoad: copying a hierarchy with its components and fields.

#include <typeinfo>
#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Cloning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace tv {

namespace {

// Tells field copying where a reference should point: to the copy when its target was cloned in
// the same operation, otherwise to the same object as before. Null has no entry and so stays null.
class CloneMap : public CopyContext {
public:
    std::unordered_map<const Object*, Object*> copies;

    Object* Remap(Object* original) const override {
        const auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    }
};

// Walks from the concrete class up through its bases, so inherited fields are copied too. Target
// and source must have the same concrete type, which CloneTree checks before it records a pair.
void CopyFields(const ClassInfo* info, Component& target, const Component& source,
                const CopyContext& context) {
    for (; info; info = info->base()) {
        for (const FieldInfo& field : info->fields()) field.copy(target, source, context);
    }
}

// First pass of a copy: builds objects, transforms and components depth first, but leaves the
// reflected fields alone. A field may refer to something later in the tree, so fields can only be
// remapped once the map is complete. The caller does that from the pairs collected here.
GameObject* CloneTree(const GameObject* original, CloneMap& map,
                      std::vector<std::pair<Component*, const Component*>>& pairs,
                      bool asTemplate) {
    World& world = World::Get();
    GameObject* copy = asTemplate ? world.CreateTemplateObject(original->name())
                                  : world.CreateGameObject(original->name());
    copy->SetLayer(original->layer());
    copy->SetTag(original->tag());
    copy->SetStatic(original->isStatic());
    copy->SetActive(original->activeSelf());
    map.copies[original] = copy;
    map.copies[original->transform()] = copy->transform();

    const Transform* from = original->transform();
    Transform* to = copy->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());

    const auto& components = original->components();
    // Slot 0 is skipped because the new object already has its transform, mapped and filled in
    // above.
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* source = components[i].get();
        const ClassInfo& info = source->GetClass();
        std::unique_ptr<Object> made = info.Create();
        const Object* const madeObject = made.get();
        // A class without its own table inherits GetClass from a base, so Create would build the
        // base type. Comparing the dynamic types catches that before the casts and field copies
        // rely on a match.
        if (!madeObject || typeid(*madeObject) != typeid(*source)) {
            Log::Error(
                "Instantiate of \"{}\": its {} is not registered with a class table of its own "
                "(TV_DEFINE_CLASS) and "
                "is left out of the copy",
                original->path(), typeid(*source).name());
            continue;
        }
        std::unique_ptr<Component> component(static_cast<Component*>(made.release()));
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            behaviour->SetEnabled(static_cast<const Behaviour*>(source)->enabled());
        }
        Component* attached = copy->AttachComponent(std::move(component));
        // A component that was not attached gets no map entry and no pair, so references to it are
        // left pointing at the source.
        if (!attached) continue;
        map.copies[source] = attached;
        pairs.emplace_back(attached, source);
    }
    for (const Transform* child : from->children()) {
        GameObject* childCopy = CloneTree(child->gameObject(), map, pairs, asTemplate);
        childCopy->transform()->SetParent(to, false);
    }
    return copy;
}

}  // namespace

GameObject* CopyHierarchy(const GameObject* original, bool asTemplate) {
    // Callbacks of the copy wait for the scope's end: every field and reference is in place
    // before the first Awake.
    World::ConstructionScope scope;
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    GameObject* copy = CloneTree(original, map, pairs, asTemplate);
    // Parents come before their children in the pairs. When OnCopy runs, the component's own
    // fields are set, but components later in the list still lack theirs.
    for (const auto& [target, source] : pairs) {
        CopyFields(&source->GetClass(), *target, *source, map);
        // Named copies: older compilers (the fuzzing build's clang) cannot capture bindings.
        Component* const copied = target;
        const Component* const from = source;
        World::Guard(copied, "OnCopy", [&] { copied->OnCopy(*from, map); });
    }
    return copy;
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    // All of the copy's Awake/OnEnable happen before this returns.
    World::ConstructionScope scope;
    GameObject* copy = CopyHierarchy(original, false);
    copy->SetName(original->name() + "(Clone)");
    Transform* t = copy->transform();
    // Under a new parent the copied local values are kept. A copy without a parent takes the
    // original's world values instead, so copying a child of scale 3 under a parent of scale 2
    // gives a root of scale 6.
    if (parent) {
        t->SetParent(parent, false);
    } else {
        t->SetLocalPosition(original->transform()->position());
        t->SetLocalRotation(original->transform()->rotation());
        t->SetLocalScale(original->transform()->lossyScale());
    }
    return copy;
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    // This scope outlasts the one in the call below, so the callbacks see the requested position
    // and rotation.
    World::ConstructionScope scope;
    GameObject* copy = Instantiate(original, parent);
    // Set after parenting, and replaces the placement chosen by the inner call; the scale from
    // that call stays.
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    return copy;
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // A component stands for the object it sits on, so either kind of pointer may be passed.
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject();
    }
    if (!go) return;  // assets are not part of a scene anyway
    if (go->transform()->parent()) {
        Log::Warning(
            "DontDestroyOnLoad only works for root objects; keeping \"{}\" alive through "
            "its root",
            go->path());
    }
    World::Get().KeepAlive(go);
}

}  // namespace tv
