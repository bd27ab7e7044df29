#pragma once
// Base of everything the engine names and destroys: scene objects, components and assets.

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Math.h"

namespace tv {

class ClassInfo;
class GameObject;
class Transform;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its scene object's name.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& GetClass() const;

    // Scene objects and components go at the end of the frame (after delaySeconds of game time
    // when given); other objects made with Own() go at the same moment. Calling it again, or on
    // nullptr, does nothing.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // At once, with OnDisable/OnDestroy; the caller must not touch the object afterwards.
    static void DestroyImmediate(Object* object);
    // A copy of the object with its whole hierarchy, components and field values; references
    // inside the copied hierarchy point to the copies. Awake/OnEnable run before this returns.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // Copies the component's scene object and returns the matching component of the copy.
    template <class T>
    static T* Instantiate(const T* original, Transform* parent = nullptr);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Runtime-made assets (materials, textures...) owned by the world until destroyed.
    template <class T, class... A>
    static T* Own(A&&... args) {
        auto object = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = object.get();
        Adopt(std::move(object));
        return raw;
    }
    static void Adopt(std::unique_ptr<Object> object);

    // Marked by Destroy, still alive until the end of the frame.
    bool isDestroying() const { return destroying_; }

    // The liveness cell Ref<T> watches: it points to the object until the object is gone.
    const std::shared_ptr<Object*>& LivenessCell() const { return cell_; }

protected:
    friend class World;
    bool destroying_ = false;  // Destroy() was called
    bool dying_ = false;       // its destruction is running

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<Object*> cell_;
};

}  // namespace tv
