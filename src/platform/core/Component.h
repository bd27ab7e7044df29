#pragma once
// Something attached to a scene object. The engine calls the virtual callbacks at fixed moments:
//   Awake      when created (AddComponent, a template copy, a scene load) on an active object,
//              or on the first activation otherwise; exactly once
//   OnEnable   each time it becomes active and enabled (right after Awake the first time)
//   Start      once, at the start of the first frame in which it is active and enabled
//   Update / LateUpdate / OnGUI   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled, and before OnDestroy
//   OnDestroy  when destroyed, if Awake ran
// Every call is guarded: an exception is logged and the frame goes on.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Coroutine.h"
#include "platform/core/MessageArg.h"
#include "platform/core/Object.h"

namespace tv {

class Collider;
class CopyContext;
class GameObject;
class Transform;

class Component : public Object {
    TV_CLASS(Component, Object)

public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Behaviours override this; other components are always enabled.
    virtual bool IsEnabledSelf() const { return true; }
    // Active in the hierarchy and enabled, and not part of a template.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    bool SendMessage(std::string_view method, const MessageArg& arg = {},
                     bool requireReceiver = false) const;

    // --- lifecycle ---------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    // After Instantiate has copied the registered fields into this copy of source: copy any
    // further state here (references through context.Remap).
    virtual void OnCopy(const Component& source, const CopyContext& context) {
        (void)source;
        (void)context;
    }

    // --- timed routines ----------------------------------------------------------------------
    // Runs the routine up to its first wait. On an inactive object it is not started (logged).
    RoutineHandle StartCoroutine(Coroutine routine);
    // A registered method that returns Coroutine, by name.
    RoutineHandle StartCoroutine(std::string_view method, const MessageArg& arg = {});
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // --- delayed calls by method name (game time) ---------------------------------------------
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Engine bookkeeping, read by the world and the tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    int routineCount_ = 0;        // live routines, so stopping them is cheap when there are none
    size_t worldIndex_ = static_cast<size_t>(-1);
    friend struct RoutineState;
    friend class Scheduler;
};

}  // namespace tv

#include "platform/core/GameObject.h"
