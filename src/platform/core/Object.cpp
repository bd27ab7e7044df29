/*
 * Gives each object a number and a shared cell that points back to it. The destructor nulls the
 * cell, so handles still sharing it read null afterwards. Destruction requests and ownership are
 * passed on to the World.
 */
#include "platform/core/Object.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"

namespace tv {

namespace {
// Starts at 1, so the first object made gets 1.
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), cell_(std::make_shared<Object*>(this)) {}

Object::~Object() {
    *cell_ = nullptr;
}

const ClassInfo& Object::StaticClass() {
    static const ClassInfo info("Object", nullptr, nullptr);
    return info;
}

const ClassInfo& Object::GetClass() const {
    return StaticClass();
}

void Object::Destroy(Object* object, float delaySeconds) {
    World::Get().RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    World::Get().DestroyNow(object);
}

void Object::Adopt(std::unique_ptr<Object> object) {
    World::Get().Adopt(std::move(object));
}

}  // namespace tv
