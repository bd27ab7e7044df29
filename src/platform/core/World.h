#pragma once
// Every live scene object, in creation order, and the frame phases that call their components.
// There is one world; the engine drives it, tests may drive it directly and Clear() it.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FatalError.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"

namespace tv {

class Component;
class GameObject;
class Object;
class Transform;

class World {
public:
    static World& Get();

    // --- objects -----------------------------------------------------------------------------
    GameObject* CreateGameObject(std::string name);
    // Part of a template asset: owned here, but outside the scene (no callbacks, not found).
    GameObject* CreateTemplateObject(std::string name);
    const std::vector<Transform*>& roots() const { return roots_; }
    const std::vector<Transform*>& templateRoots() const { return templateRoots_; }
    // Every live scene object in creation order (templates excluded).
    std::vector<GameObject*> objects() const;
    size_t objectCount() const;

    // While a construction scope is open, new objects and components get no callbacks; when the
    // outermost scope closes, every object built in it gets Awake/OnEnable (if active), roots
    // first, depth-first. Scene loads and template copies use it so that references between
    // the new objects are set before any Awake runs.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope() noexcept(false);  // a FatalError from Awake passes through
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };
    bool constructing() const { return constructionDepth_ > 0; }

    // --- destruction -------------------------------------------------------------------------
    void RequestDestroy(Object* object, float delaySeconds);
    void DestroyNow(Object* object);
    void Adopt(std::unique_ptr<Object> object);
    // Destroys every root not kept alive (scene change).
    void DestroySceneObjects();
    // Destroys everything, templates and owned assets too, and drops every routine and delayed
    // call. Time is left alone.
    void Clear();

    // --- frame phases (the engine calls these in order) ---------------------------------------
    void RunStart();
    void RunUpdate();
    void RunRoutines();  // timed routines, then delayed calls
    void RunLateUpdate();
    void RunOnGUI();
    void RunEndOfFrameRoutines();
    void RunDestruction();  // deferred and due delayed destruction
    void SendApplicationPause(bool paused);
    // One whole frame of the world alone, without engine systems (tests of single modules).
    void StepFrame();
    void SendApplicationQuit();

    Scheduler& scheduler() { return scheduler_; }

    // Calls fn on the component, catching and logging any exception as "<what> in
    // <Class>.<callback> on <path>". Returns false when it threw.
    template <class F>
    static bool Guard(const Component* component, std::string_view callback, F&& fn) {
        try {
            fn();
            return true;
        } catch (const FatalError&) {
            throw;
        } catch (const std::exception& e) {
            ReportException(component, callback, e.what());
        } catch (...) {
            ReportException(component, callback, nullptr);
        }
        return false;
    }
    // The log line for an exception a guarded callback threw (what: null when unknown).
    static void ReportException(const Component* component, std::string_view callback,
                                const char* what);

    // --- used by GameObject / Component / Transform --------------------------------------------
    void RegisterComponent(Component* component);
    void OnParentChanged(Transform* transform, Transform* oldParent);
    void UpdateActivation(GameObject* object);
    void EnableComponent(Component* component);   // OnEnable if it should be enabled now
    void DisableComponent(Component* component);  // OnDisable if it was enabled
    void KeepAlive(GameObject* object);
    std::vector<Transform*>& RootListOf(const GameObject* object);

    // Changes whenever an object or component is added to or removed from the tree the object
    // is in, or an object moves into or out of it: what was found by walking that tree is still
    // right while this stays the same.
    uint64_t HierarchyVersionOf(const GameObject* object) const;

private:
    World();
    void ActivateSubtree(GameObject* object);
    void DeactivateSubtree(GameObject* object);
    void AwakeAndEnable(GameObject* object);
    void DestroyGameObject(GameObject* object);
    void DestroyComponent(Component* component);
    void CompactLists();
    void NoteChangeIn(const Transform* transform);  // in the tree it is part of

    std::vector<std::unique_ptr<GameObject>> objects_;  // nulls are compacted at frame end
    std::vector<Component*> components_;                // creation order, nulls compacted
    std::vector<Transform*> roots_;
    std::vector<Transform*> templateRoots_;
    std::vector<std::unique_ptr<Object>> owned_;
    std::vector<Ref<GameObject>> constructed_;
    int constructionDepth_ = 0;

    struct PendingDestroy {
        std::shared_ptr<Object*> cell;
        double due;  // game time; < 0: at the end of this frame
    };
    std::vector<PendingDestroy> pendingDestroy_;
    Scheduler scheduler_;
    size_t liveObjects_ = 0;
    uint64_t hierarchyVersion_ = 1;
};

}  // namespace tv
