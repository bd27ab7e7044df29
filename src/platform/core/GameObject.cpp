/*
 * Builds scene objects, attaches their components, delivers messages by method name and searches
 * the hierarchy. The object owns its components, while the World creates the object, tracks its
 * components and works out activation. Parent and child links live in the Transforms, so walks go
 * from Transform to Transform and back through gameObject(). Calls into component code may destroy
 * objects or components, so those paths hold Ref handles and test them before going on.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace tv {

TV_DEFINE_CLASS(GameObject) {}

GameObject::GameObject(Passkey, std::string name, bool isTemplate) : template_(isTemplate) {
    SetName(std::move(name));
    // Wired up by hand because AttachComponent refuses a Transform. It goes in first, which the
    // destructor relies on to remove it last, and it counts as awoken from the start.
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->awoken_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components first (Transform last), while the object still answers gameObject().
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(std::string name) {
    return World::Get().CreateGameObject(std::move(name));
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be between 0 and 31, got {} for \"{}\"", layer, name());
        return;
    }
    layer_ = layer;
}

void GameObject::SetTag(std::string tag) {
    if (!ProjectSettings::Get().IsTag(tag)) {
        Log::Error("Tag: {} is not defined.", tag);
        return;
    }
    tag_ = std::move(tag);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // activeSelf_ is only this object's own wish. Under an inactive parent the object stays
    // inactive in the hierarchy even when the flag is true.
    World::Get().UpdateActivation(this);
}

Component* GameObject::AddComponent(std::string_view className) {
    const ClassInfo* info = ClassRegistry::Find(className);
    if (!info || !info->IsA(Component::StaticClass())) {
        Log::Error("AddComponent: \"{}\" is not a known component class (on \"{}\")", className,
                   name());
        return nullptr;
    }
    std::unique_ptr<Object> made = info->Create();
    if (!made) {
        Log::Error("AddComponent: \"{}\" cannot be created (abstract)", className);
        return nullptr;
    }
    // The static_cast relies on the IsA check above; release() hands the object over, so that just
    // one unique_ptr owns it.
    std::unique_ptr<Component> component(static_cast<Component*>(made.release()));
    return AttachComponent(std::move(component));
}

// Attaching comes first, so Awake can already use gameObject() and its sibling components. How far
// the steps after that go depends on the object: a template's component is only stored, one on a
// pending or inactive object is also registered with the world, and one on an active object gets
// Awake and is then enabled before the call returns.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("\"{}\" already has its Transform", name());
        return nullptr;
    }
    if (dying_) {
        Log::Error("AddComponent on \"{}\", which is being destroyed", name());
        return nullptr;
    }
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (template_) return raw;
    World& world = World::Get();
    world.RegisterComponent(raw);
    if (pending_ || !activeInHierarchy_) return raw;
    // Awake may destroy this component or its object. The Ref then turns null, enabling is skipped
    // and the caller gets null instead of a dangling pointer.
    Ref<Component> alive(raw);
    // Set before the call, so awoken() is already true inside Awake.
    raw->awoken_ = true;
    World::Guard(raw, "Awake", [raw] { raw->Awake(); });
    if (alive) world.EnableComponent(raw);
    return alive;
}

Component* GameObject::GetComponent(std::string_view className) const {
    const ClassInfo* info = ClassRegistry::Find(className);
    return info ? GetComponent(*info) : nullptr;
}

// Returns the first match in the order of attachment. IsA also accepts derived classes, so asking
// for Component itself yields the Transform.
Component* GameObject::GetComponent(const ClassInfo& type) const {
    for (const auto& c : components_) {
        if (c->GetClass().IsA(type)) return c.get();
    }
    return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& arg, bool requireReceiver) {
    if (!activeInHierarchy_ || template_) return false;
    // A called method may add or destroy components, which would upset a loop over components_.
    // The loop therefore runs over a copy: components added meanwhile are not called, and
    // destroyed ones are skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : components_) receivers.emplace_back(c.get());
    bool received = false;
    for (const auto& receiver : receivers) {
        Component* c = receiver;
        if (!c) continue;
        const MethodInfo* info = c->GetClass().FindMethod(method);
        if (!info) continue;
        // Having the method is what counts as receiving, even if the call then throws.
        received = true;
        World::Guard(c, method, [&] { info->invoke(*c, arg); });
    }
    if (!received && requireReceiver) {
        Log::Error("SendMessage {} has no receiver! (on \"{}\")", method, path());
    }
    return received;
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg,
                                  bool requireReceiver) {
    // Targets are gathered before the first call, parents ahead of their children, because a
    // receiver may reparent or destroy objects. Inactive ones are gathered too; SendMessage turns
    // them away when their turn comes.
    std::vector<Ref<GameObject>> targets;
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        targets.emplace_back(o);
        for (Transform* child : o->transform_->children()) collect(child->gameObject());
    };
    collect(this);
    bool received = false;
    for (const auto& target : targets) {
        // The call stands left of ||, as otherwise the first receiver would short-circuit the
        // rest. Passing false keeps single targets from logging; one error is logged below if
        // nobody received it.
        if (target) received = target->SendMessage(method, arg, false) || received;
    }
    if (!received && requireReceiver) {
        Log::Error("BroadcastMessage {} has no receiver! (on \"{}\")", method, path());
    }
}

void GameObject::SendMessageUpwards(std::string_view method, const MessageArg& arg,
                                    bool requireReceiver) {
    // Starts at this object and ends at the root. The chain is fixed before any call, so
    // reparenting by a receiver does not change who is asked.
    std::vector<Ref<GameObject>> targets;
    for (Transform* t = transform_; t; t = t->parent()) targets.emplace_back(t->gameObject());
    bool received = false;
    for (const auto& target : targets) {
        if (target) received = target->SendMessage(method, arg, false) || received;
    }
    if (!received && requireReceiver) {
        Log::Error("SendMessageUpwards {} has no receiver! (on \"{}\")", method, path());
    }
}

namespace {
// Empty parts are kept: "a/b" gives "a" and "b", "a/" gives "a" and an empty part. Even an empty
// path yields one part, so FindBelow can use parts.back(). The views point into the caller's
// string and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Does the object's chain of names end with parts (and, when anchored, start at a root)?
bool MatchesPath(const Transform* t, const std::vector<std::string_view>& parts, bool anchored) {
    // Compares from the last name upwards. For "Root/Child", t must be named Child and its parent
    // Root; t then stands on Root's parent, which has to be null if the path is anchored.
    for (size_t i = parts.size(); i-- > 0;) {
        if (!t || t->gameObject()->name() != parts[i]) return false;
        t = t->parent();
    }
    return !anchored || t == nullptr;
}

GameObject* FindBelow(Transform* t, const std::vector<std::string_view>& parts, bool anchored,
                      bool includeInactive) {
    GameObject* o = t->gameObject();
    // Objects below an inactive one are inactive in the hierarchy as well, so the entire branch
    // can be skipped.
    if (!includeInactive && !o->activeInHierarchy()) return nullptr;
    // Comparing the last name first spares most objects the walk up their parents.
    if (o->name() == parts.back() && MatchesPath(t, parts, anchored)) return o;
    for (Transform* child : t->children()) {
        if (GameObject* found = FindBelow(child, parts, anchored, includeInactive)) return found;
    }
    return nullptr;
}

GameObject* FindInWorld(std::string_view nameOrPath, bool includeInactive) {
    bool anchored = false;
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        anchored = true;
        nameOrPath.remove_prefix(1);
    }
    const auto parts = SplitPath(nameOrPath);
    for (Transform* root : World::Get().roots()) {
        if (GameObject* found = FindBelow(root, parts, anchored, includeInactive)) return found;
    }
    return nullptr;
}

// Visits parents before children, root by root. When fn returns true, every level of the recursion
// returns true and the walk ends; false means continue.
void VisitObjects(bool includeInactive, const std::function<bool(GameObject*)>& fn) {
    std::function<bool(Transform*)> visit = [&](Transform* t) {
        GameObject* o = t->gameObject();
        if (!includeInactive && !o->activeInHierarchy()) return false;
        if (fn(o)) return true;
        for (Transform* child : t->children()) {
            if (visit(child)) return true;
        }
        return false;
    };
    const auto roots = World::Get().roots();
    for (Transform* root : roots) {
        if (visit(root)) return;
    }
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return FindInWorld(nameOrPath, false);
}

GameObject* GameObject::FindIncludingInactive(std::string_view nameOrPath) {
    return FindInWorld(nameOrPath, true);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitObjects(false, [&](GameObject* o) {
        if (o->tag_ != tag) return false;
        found = o;
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitObjects(false, [&](GameObject* o) {
        if (o->tag_ == tag) out.push_back(o);
        return false;
    });
    return out;
}

// Puts each parent's name in front: "Self", then "Child/Self", then "Root/Child/Self".
std::string GameObject::path() const {
    std::string out = name();
    for (const Transform* t = transform_->parent(); t; t = t->parent()) {
        out = t->gameObject()->name() + "/" + out;
    }
    return out;
}

void GameObject::VisitHierarchy(bool includeInactive, void* context, Visitor visitor) const {
    VisitSubtree(includeInactive, context, visitor);
}

// Returns true once the visitor has asked to stop, which ends the loops of all callers above. The
// component and child lists are walked in place, so a visitor must not add or remove entries.
bool GameObject::VisitSubtree(bool includeInactive, void* context, Visitor visitor) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    for (const auto& c : components_) {
        if (visitor(context, c.get())) return true;
    }
    for (Transform* child : transform_->children()) {
        if (child->gameObject()->VisitSubtree(includeInactive, context, visitor)) return true;
    }
    return false;
}

// Activity is not checked here, so components on inactive parents are found too.
void GameObject::VisitParents(void* context, Visitor visitor) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components_) {
            if (visitor(context, c.get())) return;
        }
    }
}

void GameObject::VisitWorld(bool includeInactive, void* context, Visitor visitor) {
    VisitObjects(includeInactive, [&](GameObject* o) {
        for (const auto& c : o->components_) {
            if (visitor(context, c.get())) return true;
        }
        return false;
    });
}

}  // namespace tv
