#pragma once
// A scene object: a name, a layer, a tag, an active flag, a Transform (always its first
// component) and further components. The world owns every scene object; pointers stay valid
// until the object is destroyed (use Ref<T> to notice that).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/ClassMacros.h"
#include "platform/core/Component.h"
#include "platform/core/MessageArg.h"
#include "platform/core/Object.h"
#include "platform/core/TypeMatchCache.h"

namespace tv {

class Transform;

// dynamic_cast<T*>(component), answered from a per-class table after the first time. Only for
// targets a static_cast can reach (Component or classes derived from it without a virtual base);
// anything else, an interface say, is cast the plain way.
template <class T>
inline TypeMatchCache gComponentCastCache;

template <class T>
T* ComponentCast(Component* component) {
    if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
        if (!component) return nullptr;
        const std::type_info& type = typeid(*component);
        TypeMatchCache& cache = gComponentCastCache<T>;
        switch (cache.Find(type)) {
            case TypeMatchCache::Answer::Yes:
                return static_cast<T*>(component);
            case TypeMatchCache::Answer::No:
                return nullptr;
            case TypeMatchCache::Answer::Unknown:
                break;
        }
        T* const found = dynamic_cast<T*>(component);
        cache.Store(type, found != nullptr);
        return found;
    } else {
        return dynamic_cast<T*>(component);
    }
}

class GameObject final : public Object {
    TV_CLASS(GameObject, Object)

public:
    // A new active root object in the world, with a Transform.
    static GameObject* Create(std::string name = "New Game Object");

    ~GameObject() override;

    Transform* transform() const { return transform_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0-31; other values are logged and ignored
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);  // an undefined tag is logged and ignored
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Marked as never moving in its scene file: its meshes are batched with the room's.
    bool isStatic() const { return isStatic_; }
    void SetStatic(bool isStatic) { isStatic_ = isStatic; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // OnEnable/OnDisable follow the active-in-hierarchy state of every object below.
    void SetActive(bool active);

    // --- components --------------------------------------------------------------------------
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AttachComponent(std::make_unique<T>()));
    }
    // By registered class name; null (logged) for an unknown class.
    Component* AddComponent(std::string_view className);
    // Takes ownership; Awake/OnEnable run before this returns when the object is active.
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = ComponentCast<T>(c.get())) return found;
        }
        return nullptr;
    }
    // By class name, this class or a class derived from it.
    Component* GetComponent(std::string_view className) const;
    Component* GetComponent(const ClassInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* found = ComponentCast<T>(c.get())) out.push_back(found);
        }
        return out;
    }
    // This object first, then its children depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* result = nullptr;
        VisitHierarchy(includeInactive, [&](Component* c) {
            result = ComponentCast<T>(c);
            return result != nullptr;
        });
        return result;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](Component* c) {
            if (auto* found = ComponentCast<T>(c)) out.push_back(found);
            return false;
        });
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        T* result = nullptr;
        VisitParents([&](Component* c) {
            result = ComponentCast<T>(c);
            return result != nullptr;
        });
        return result;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- messages by name --------------------------------------------------------------------
    // Calls the method on every component of this object that has it (disabled ones too).
    // Inactive objects get nothing. Returns whether some component received it; without one,
    // requireReceiver logs an error.
    bool SendMessage(std::string_view method, const MessageArg& arg = {},
                     bool requireReceiver = false);
    // This object and every object below it.
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          bool requireReceiver = false);
    // This object and its parents.
    void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                            bool requireReceiver = false);

    // --- finding -----------------------------------------------------------------------------
    // An active object by name, or by path "Root/Child/Grandchild" (a leading "/" anchors the
    // first name at a root). Template objects are never found.
    static GameObject* Find(std::string_view nameOrPath);
    // The same over every object, active or not.
    static GameObject* FindIncludingInactive(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);  // active objects only
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* result = nullptr;
        VisitWorld(includeInactive, [&](Component* c) {
            result = ComponentCast<T>(c);
            return result != nullptr;
        });
        return result;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        VisitWorld(includeInactive, [&](Component* c) {
            if (auto* found = ComponentCast<T>(c)) out.push_back(found);
            return false;
        });
        return out;
    }

    // "Root/Child/Self".
    std::string path() const;
    // Part of a template (an asset loaded by Resources): never updated, found or awoken.
    bool isTemplate() const { return template_; }

    // Used by the world and the scene loader.
    struct Passkey {
    private:
        friend class World;
        Passkey() = default;
    };
    GameObject(Passkey, std::string name, bool isTemplate);

private:
    friend class World;
    friend class Transform;
    friend class Component;

    // Visitors stop when the callback returns true. The callback is passed as a plain function
    // and its context: these walks run many times a frame.
    using Visitor = bool (*)(void* context, Component* component);
    template <class F>
    static Visitor VisitorOf() {
        return [](void* context, Component* c) -> bool { return (*static_cast<F*>(context))(c); };
    }
    template <class F>
    void VisitHierarchy(bool includeInactive, F&& fn) const {
        using Fn = std::remove_reference_t<F>;
        VisitHierarchy(includeInactive, const_cast<void*>(static_cast<const void*>(&fn)),
                       VisitorOf<Fn>());
    }
    template <class F>
    void VisitParents(F&& fn) const {
        using Fn = std::remove_reference_t<F>;
        VisitParents(const_cast<void*>(static_cast<const void*>(&fn)), VisitorOf<Fn>());
    }
    template <class F>
    static void VisitWorld(bool includeInactive, F&& fn) {
        using Fn = std::remove_reference_t<F>;
        VisitWorld(includeInactive, const_cast<void*>(static_cast<const void*>(&fn)),
                   VisitorOf<Fn>());
    }
    void VisitHierarchy(bool includeInactive, void* context, Visitor visitor) const;
    bool VisitSubtree(bool includeInactive, void* context, Visitor visitor) const;
    void VisitParents(void* context, Visitor visitor) const;
    static void VisitWorld(bool includeInactive, void* context, Visitor visitor);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool isStatic_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool pending_ = false;    // being built by a load or copy: callbacks wait until it is done
    bool keepAlive_ = false;  // root survives scene loads
    size_t worldIndex_ = static_cast<size_t>(-1);
};

// --- Component templates that need GameObject ------------------------------------------------

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

template <class T>
T* Object::Instantiate(const T* original, Transform* parent) {
    if (!original) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return Instantiate(static_cast<const GameObject*>(original), parent);
    } else {
        const GameObject* source = original->gameObject();
        const auto& components = source->components();
        size_t index = 0;
        while (index < components.size() && components[index].get() != original) ++index;
        GameObject* copy = Instantiate(source, parent);
        if (!copy || index >= copy->components().size()) return nullptr;
        return dynamic_cast<T*>(copy->components()[index].get());
    }
}

}  // namespace tv

// Most users of a scene object also move it.
#include "platform/core/Transform.h"
