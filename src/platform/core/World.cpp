/*
 * Keeps scene and template objects in slot lists and drives their components through creation,
 * activation, frame callbacks and destruction. Objects and components remember their slot index,
 * so destruction only nulls the slot, and CompactLists closes the gaps later. Loops that run
 * callbacks walk by index or over Ref handles, because a callback may create, disable or destroy
 * what is being walked. Flags such as awoken_, enabledCalled_ and dying_ are set before the
 * callback they belong to, which keeps re-entrant calls from repeating it. Tree changes are
 * stamped on the root, so that cached look-ups can tell when they are stale.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/FatalError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace tv {

namespace {
// A component whose worldIndex_ holds this value has no slot in components_, so destruction must
// not index the list with it.
constexpr size_t kNoIndex = static_cast<size_t>(-1);

// Pre-order list of an object and everything below it, as handles: callbacks run while the list
// is walked may destroy any of them.
void CollectSubtree(GameObject* object, std::vector<Ref<GameObject>>& out) {
    // The parent goes in before its children; ActivateSubtree needs this order, since a child's
    // active flag is worked out from its parent's.
    out.emplace_back(object);
    for (Transform* child : object->transform()->children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

// Same order with plain pointers, for the final deletion pass. It is taken after the destroy
// callbacks have run, so children they added are in it.
void CollectSubtreeRaw(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform()->children()) {
        CollectSubtreeRaw(child->gameObject(), out);
    }
}
}  // namespace

World& World::Get() {
    static World world;
    return world;
}

World::World() = default;

GameObject* World::CreateGameObject(std::string name) {
    auto object = std::make_unique<GameObject>(GameObject::Passkey{}, std::move(name), false);
    GameObject* raw = object.get();
    // The index is the slot about to be filled: with three slots in use, nulls included, it is 3.
    // Destruction reaches the slot directly through it, so it must match the position in objects_.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    ++liveObjects_;
    roots_.push_back(raw->transform());
    NoteChangeIn(raw->transform());
    if (constructing()) {
        // While pending_ is set, activation changes flags but calls nothing; the outermost
        // ConstructionScope clears it and delivers the callbacks.
        raw->pending_ = true;
        constructed_.emplace_back(raw);
    }
    return raw;
}

GameObject* World::CreateTemplateObject(std::string name) {
    auto object = std::make_unique<GameObject>(GameObject::Passkey{}, std::move(name), true);
    GameObject* raw = object.get();
    raw->worldIndex_ = objects_.size();
    // Templates share objects_ with scene objects, so deletion and compaction work the same for
    // both, but they are left out of liveObjects_ and roots_.
    objects_.push_back(std::move(object));
    templateRoots_.push_back(raw->transform());
    return raw;
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(liveObjects_);
    for (const auto& object : objects_) {
        // A slot stays null from the destruction of its object until the next CompactLists.
        if (object && !object->template_) out.push_back(object.get());
    }
    return out;
}

size_t World::objectCount() const {
    return liveObjects_;
}

World::ConstructionScope::ConstructionScope() {
    ++World::Get().constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() noexcept(false) {
    World& world = World::Get();
    // Only the outermost scope goes on: with two open, the inner one takes the depth from 2 to 1
    // and returns, the outer one reaches 0.
    if (--world.constructionDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    built.reserve(world.constructed_.size());
    // The handles move to a local list before any Awake runs, because an Awake may open a scope of
    // its own and fill constructed_ again. pending_ is cleared on all of them first, so that an
    // Awake which activates another of the new objects gets that object's callbacks delivered.
    for (const auto& object : world.constructed_) {
        if (!object) continue;
        object->pending_ = false;
        built.push_back(object);
    }
    world.constructed_.clear();
    for (const auto& object : built) {
        // An earlier Awake may have destroyed this object. An inactive one is passed over here and
        // gets its Awake when it is first activated.
        if (object && object->activeInHierarchy()) world.AwakeAndEnable(object);
    }
}

// --- callbacks -----------------------------------------------------------------------------

void World::ReportException(const Component* component, std::string_view callback,
                            const char* what) {
    const std::string path = component->gameObject() ? component->gameObject()->path() : "";
    if (what) {
        Log::Error("Exception in {}.{} on \"{}\": {}", component->GetClass().name(), callback, path,
                   what);
    } else {
        Log::Error("Unknown exception in {}.{} on \"{}\"", component->GetClass().name(), callback,
                   path);
    }
}

void World::RegisterComponent(Component* component) {
    component->worldIndex_ = components_.size();
    components_.push_back(component);
    if (component->gameObject_) NoteChangeIn(component->gameObject_->transform_);
}

void World::NoteChangeIn(const Transform* transform) {
    // The counter is shared by all trees, so each change gets a new number and two trees never
    // receive the same stamp. Only the root is written, which makes a change cost one walk up the
    // parents.
    transform->root()->subtreeChangedAt_ = ++hierarchyVersion_;
}

uint64_t World::HierarchyVersionOf(const GameObject* object) const {
    // Meant for comparison with a value read earlier. The root is looked up afresh, so after a
    // move the answer comes from the new tree.
    return object->transform_->root()->subtreeChangedAt_;
}

void World::AwakeAndEnable(GameObject* object) {
    Ref<GameObject> alive(object);
    // The size is read again each turn, so components added by an Awake are reached too. Each
    // component gets Awake and then OnEnable before the next one gets its Awake.
    for (size_t i = 0; alive && i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        Ref<Component> component(c);
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard(c, "Awake", [c] { c->Awake(); });
        }
        // Awake may have destroyed the component or the object, or switched the object off, so all
        // three are tested again.
        if (component && alive && object->activeInHierarchy_) EnableComponent(c);
    }
}

void World::EnableComponent(Component* c) {
    GameObject* object = c->gameObject_;
    // enabledCalled_ pairs the callbacks: no second OnEnable without an OnDisable between. A
    // component not yet awoken is refused because AwakeAndEnable will call back here after its
    // Awake.
    if (c->enabledCalled_ || !c->awoken_ || c->dying_ || object->pending_ || object->template_) {
        return;
    }
    if (!object->activeInHierarchy_ || !c->IsEnabledSelf()) return;
    // Set before the call, so that a component which disables itself inside OnEnable still gets
    // its OnDisable.
    c->enabledCalled_ = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    // Cleared first, so that disabling it again from within OnDisable does nothing.
    c->enabledCalled_ = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

// --- activation ----------------------------------------------------------------------------

void World::UpdateActivation(GameObject* object) {
    const Transform* parent = object->transform_->parent_;
    // An object is active only if its own flag and its parent's resulting state both are:
    // activeSelf_ true under an inactive parent gives false. When the result is unchanged, the
    // subtree below needs no visit.
    const bool active = object->activeSelf_ && (!parent || parent->gameObject_->activeInHierarchy_);
    if (active == object->activeInHierarchy_) return;
    if (active) {
        ActivateSubtree(object);
    } else {
        DeactivateSubtree(object);
    }
}

void World::ActivateSubtree(GameObject* object) {
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    // Flags first, so that callbacks see the whole new state.
    std::vector<Ref<GameObject>> changed;
    for (const auto& o : subtree) {
        // The parent's flag is already final here, thanks to the pre-order list. A child with
        // activeSelf_ false stays inactive, and so does everything below it.
        const Transform* parent = o->transform_->parent_;
        const bool active = o->activeSelf_ && (!parent || parent->gameObject_->activeInHierarchy_);
        if (active && !o->activeInHierarchy_) {
            o->activeInHierarchy_ = true;
            changed.push_back(o);
        }
    }
    for (const auto& o : changed) {
        // Tested again because a callback on an earlier object may have destroyed this one or
        // switched it off.
        if (o && o->activeInHierarchy_ && !o->pending_ && !o->template_) AwakeAndEnable(o);
    }
}

void World::DeactivateSubtree(GameObject* object) {
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<GameObject>> changed;
    for (const auto& o : subtree) {
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            changed.push_back(o);
        }
    }
    for (const auto& o : changed) {
        if (!o || o->pending_ || o->template_) continue;
        // An OnDisable may destroy the object, hence the handle test on each turn. Only StopAll is
        // called here; CancelInvokes is left to destruction.
        for (size_t i = 0; o && i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            scheduler_.StopAll(c);
            DisableComponent(c);
        }
    }
}

std::vector<Transform*>& World::RootListOf(const GameObject* object) {
    return object->template_ ? templateRoots_ : roots_;
}

void World::OnParentChanged(Transform* transform, Transform* oldParent) {
    // Expects parent_ to hold the new parent already. The old tree is reached through oldParent
    // and the new one through the transform, so look-ups cached in either become stale.
    if (oldParent) NoteChangeIn(oldParent);
    NoteChangeIn(transform);
    GameObject* object = transform->gameObject_;
    auto& roots = RootListOf(object);
    // A null oldParent means it was in the root list. Moving from a parent to no parent only
    // appends; a root that stays a root is taken out and put back at the end.
    if (!oldParent) roots.erase(std::remove(roots.begin(), roots.end(), transform), roots.end());
    if (!transform->parent_) roots.push_back(transform);
    UpdateActivation(object);
}

void World::KeepAlive(GameObject* object) {
    Transform* root = object->transform_->root();
    // The flag goes on the root because DestroySceneObjects looks at roots only; the whole tree is
    // kept with it.
    root->gameObject_->keepAlive_ = true;
}

// --- destruction ---------------------------------------------------------------------------

void World::RequestDestroy(Object* object, float delaySeconds) {
    if (!object || object->dying_) return;
    if (auto* go = dynamic_cast<GameObject*>(object); go && go->template_) {
        Log::Error("Destroying a template is not allowed: \"{}\"", go->name());
        return;
    }
    if (auto* component = dynamic_cast<Component*>(object);
        component && component->gameObject_ && component->gameObject_->template_) {
        Log::Error("Destroying a component of a template is not allowed: \"{}\"",
                   component->gameObject_->name());
        return;
    }
    if (delaySeconds > 0.0f) {
        // The due time is absolute: a delay of 2 asked for at time 10 is due at 12. destroying_
        // stays unset, so an immediate request can still overtake the delayed one, whose cell is
        // then found empty and dropped.
        pendingDestroy_.push_back({object->LivenessCell(), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (object->destroying_) return;
    // Further requests for the same object are ignored from here on. The negative due time makes
    // the next RunDestruction take the entry whatever the clock says.
    object->destroying_ = true;
    pendingDestroy_.push_back({object->LivenessCell(), -1.0});
}

void World::DestroyNow(Object* object) {
    // dying_ stops re-entry, for instance when an OnDestroy destroys its own object again.
    if (!object || object->dying_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(component);
    } else {
        auto it = std::find_if(owned_.begin(), owned_.end(),
                               [&](const auto& o) { return o.get() == object; });
        if (it == owned_.end()) {
            Log::Warning("Destroy of \"{}\": the object is not owned by the world", object->name());
            return;
        }
        owned_.erase(it);
    }
}

void World::DestroyComponent(Component* c) {
    if (c->gameObject_) NoteChangeIn(c->gameObject_->transform_);
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("A Transform cannot be destroyed; destroy its object \"{}\" instead", c->name());
        return;
    }
    GameObject* object = c->gameObject_;
    // From here EnableComponent refuses the component and DestroyNow ignores it, so the callbacks
    // below cannot revive it or start a second destruction.
    c->dying_ = true;
    Ref<Component> alive(c);
    scheduler_.StopAll(c);
    scheduler_.CancelInvokes(c);
    DisableComponent(c);
    if (alive && c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    // A callback may have destroyed the whole object, and this component with it; the pointers
    // used below would then dangle.
    if (!alive) return;
    // Nulled rather than erased, so that a frame phase now walking components_ keeps its indices.
    if (c->worldIndex_ != kNoIndex) components_[c->worldIndex_] = nullptr;
    auto& list = object->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    NoteChangeIn(object->transform_);  // again: callbacks above may have looked
}

void World::DestroyGameObject(GameObject* root) {
    NoteChangeIn(root->transform_);
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(root, subtree);
    // The whole subtree is marked before any callback, so a callback can neither enable a part of
    // it again nor destroy one separately.
    for (const auto& o : subtree) {
        o->dying_ = true;
        for (const auto& c : o->components_) c->dying_ = true;
    }
    const bool callbacks = !root->template_;
    if (callbacks) {
        // All OnDisable calls come before the first OnDestroy, so no component is torn down while
        // others in the subtree are still enabled. Pending objects are skipped, having had no
        // callbacks yet.
        for (const auto& o : subtree) {
            if (!o || o->pending_) continue;
            for (size_t i = 0; o && i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                scheduler_.StopAll(c);
                scheduler_.CancelInvokes(c);
                DisableComponent(c);
            }
        }
        for (const auto& o : subtree) {
            if (!o) continue;
            for (size_t i = 0; o && i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                // Repeated because the callbacks since the first pass may have started new
                // routines or delayed calls.
                scheduler_.StopAll(c);
                scheduler_.CancelInvokes(c);
                if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        }
    }
    if (!subtree.front()) return;  // a callback destroyed it already

    Transform* rootTransform = root->transform_;
    Transform* const formerParent = rootTransform->parent_;
    if (Transform* parent = rootTransform->parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), rootTransform),
                       siblings.end());
        rootTransform->parent_ = nullptr;
        rootTransform->MarkChanged();
    } else {
        auto& roots = RootListOf(root);
        roots.erase(std::remove(roots.begin(), roots.end(), rootTransform), roots.end());
    }

    // Whatever hangs below it now, including children added by OnDestroy, goes with it.
    std::vector<GameObject*> doomed;
    CollectSubtreeRaw(root, doomed);
    // Children are deleted before their parents: a list of A, B, C is freed as C, B, A.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* o = *it;
        for (const auto& c : o->components_) {
            scheduler_.StopAll(c.get());
            scheduler_.CancelInvokes(c.get());
            if (c->worldIndex_ != kNoIndex) components_[c->worldIndex_] = nullptr;
        }
        if (!o->template_) --liveObjects_;
        objects_[o->worldIndex_].reset();
    }
    // Stamped once more after the removal, since a callback may have cached a look-up that still
    // included this subtree. The former parent lies outside it and is still alive.
    if (formerParent) NoteChangeIn(formerParent);
}

void World::Adopt(std::unique_ptr<Object> object) {
    if (object) owned_.push_back(std::move(object));
}

void World::DestroySceneObjects() {
    // Copied to handles first, because each DestroyNow edits roots_ and its callbacks may destroy
    // other roots in the list.
    std::vector<Ref<GameObject>> doomed;
    for (Transform* root : roots_) {
        if (!root->gameObject_->keepAlive_) doomed.emplace_back(root->gameObject_);
    }
    for (const auto& object : doomed) {
        if (object) DestroyNow(object);
    }
}

void World::Clear() {
    std::vector<Ref<GameObject>> all;
    for (Transform* root : roots_) all.emplace_back(root->gameObject_);
    for (Transform* root : templateRoots_) all.emplace_back(root->gameObject_);
    for (const auto& object : all) {
        if (object) DestroyNow(object);
    }
    // Objects made by OnDestroy callbacks above.
    while (!roots_.empty()) DestroyNow(roots_.front()->gameObject_);
    // Released after the scene objects, so that OnDestroy callbacks can still use what the world
    // owns.
    owned_.clear();
    pendingDestroy_.clear();
    scheduler_.Clear();
    constructed_.clear();
    constructionDepth_ = 0;
    CompactLists();
}

void World::RunDestruction() {
    const double now = Time::timeAsDouble();
    // Callbacks may ask for more destruction; that goes in the same frame.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& entry : pendingDestroy_) {
            if (!*entry.cell) continue;
            // With now at 12, entries due at -1 and 11.5 are taken and one due at 12.5 waits.
            if (entry.due < 0.0 || entry.due <= now) {
                due.push_back(entry);
            } else {
                later.push_back(entry);
            }
        }
        // Replaced before any object is destroyed, so requests made by the callbacks land in the
        // new list and are seen by the next pass.
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (const auto& entry : due) {
            // The cell is read again because an earlier entry of this pass may have taken the
            // object with it.
            if (Object* object = *entry.cell) DestroyNow(object);
        }
    }
    scheduler_.Compact();
    CompactLists();
}

void World::CompactLists() {
    size_t out = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        // Survivors slide down in order and take their new index at once: from A, null, B, the
        // object B moves from slot 2 to slot 1. Must not run while a phase is walking the lists by
        // index.
        objects_[i]->worldIndex_ = out;
        if (out != i) objects_[out] = std::move(objects_[i]);
        ++out;
    }
    objects_.resize(out);
    out = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        c->worldIndex_ = out;
        components_[out++] = c;
    }
    components_.resize(out);
}

// --- frame phases --------------------------------------------------------------------------

void World::RunStart() {
    // Components made by a Start run their own Start in this same pass.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // A component that is not enabled keeps started_ false and gets its Start in a later pass,
        // once it is enabled.
        if (!c || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
}

void World::RunUpdate() {
    // The count is fixed up front, so components created during this phase wait. The flags are
    // read at each turn, so one disabled by an earlier Update is skipped.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->enabledCalled_) continue;
        Guard(c, "Update", [c] { c->Update(); });
    }
}

void World::RunRoutines() {
    scheduler_.ResumeRoutines();
    scheduler_.RunInvokes();
}

void World::RunLateUpdate() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->enabledCalled_) continue;
        Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
}

void World::RunOnGUI() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->enabledCalled_) continue;
        Guard(c, "OnGUI", [c] { c->OnGUI(); });
    }
}

void World::RunEndOfFrameRoutines() {
    scheduler_.ResumeEndOfFrameRoutines();
}

void World::StepFrame() {
    Time::BeginFrame();
    // Start comes first, so a component enabled before the frame gets Start and its first Update
    // together, while one created during Update starts next frame. Destruction comes last, so an
    // object with a deferred request still goes through the phases before it.
    RunStart();
    RunUpdate();
    RunRoutines();
    RunLateUpdate();
    RunOnGUI();
    RunEndOfFrameRoutines();
    RunDestruction();
}

void World::SendApplicationPause(bool paused) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // started_ is not asked for, so a component enabled but still waiting for its Start is
        // told as well.
        if (!c || !c->enabledCalled_) continue;
        Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void World::SendApplicationQuit() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Having been awoken is enough, so disabled components also hear of the quit.
        if (!c || !c->awoken_) continue;
        Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

}  // namespace tv
