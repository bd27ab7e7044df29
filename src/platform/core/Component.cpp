/*
 * Gives a component its view of the object it sits on and its access to timed work. Name, tag,
 * transform and activity are read through gameObject_, which is null until GameObject attaches the
 * component, so these getters have an answer for that case too. Coroutines and delayed calls are
 * not kept here: they go to the World's scheduler with this component as their owner, and
 * stopping, cancelling and querying use the same owner to find them again.
 */
#include "platform/core/Component.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace tv {

TV_DEFINE_CLASS(Component) {}

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

// Once attached, this renames the object itself, so its other components report the new name as
// well.
void Component::SetName(std::string name) {
    if (gameObject_) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

const std::string& Component::tag() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return this->tag() == tag;
}

bool Component::isActiveAndEnabled() const {
    // A template's components only describe what a copy will hold: they never draw, sound or act.
    return gameObject_ && !gameObject_->isTemplate() && gameObject_->activeInHierarchy() &&
           IsEnabledSelf();
}

bool Component::SendMessage(std::string_view method, const MessageArg& arg,
                            bool requireReceiver) const {
    return gameObject_ && gameObject_->SendMessage(method, arg, requireReceiver);
}

// Takes over the routine. When it is refused, the parameter's destructor destroys the suspended
// frame and the caller gets an empty handle, whose done() is true. The component's own enabled
// flag is not checked, only the object's state.
RoutineHandle Component::StartCoroutine(Coroutine routine) {
    if (!routine.valid()) return {};
    if (!gameObject_ || !gameObject_->activeInHierarchy() || gameObject_->isTemplate()) {
        Log::Warning("Coroutine couldn't be started because the game object \"{}\" is inactive!",
                     name());
        return {};
    }
    return RoutineHandle(World::Get().scheduler().Start(this, std::move(routine)));
}

RoutineHandle Component::StartCoroutine(std::string_view method, const MessageArg& arg) {
    const MethodInfo* info = GetClass().FindMethod(method);
    if (!info) {
        Log::Error("Coroutine '{}' couldn't be started: {} has no such method", method,
                   GetClass().name());
        return {};
    }
    Scheduler& scheduler = World::Get().scheduler();
    // The method is called through the generic invoke, so a new routine is recognised by the
    // scheduler's last started one changing during the call. If the method starts nothing, or
    // throws before it does, both values are equal and an empty handle is returned.
    const auto before = scheduler.lastStarted();
    World::Guard(this, method, [&] { info->invoke(*this, arg); });
    auto started = scheduler.lastStarted();
    if (started == before) return {};
    return RoutineHandle(std::move(started));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    // A handle from another component is ignored, as is an empty one.
    if (routine.state() && routine.state()->owner == this) {
        World::Get().scheduler().Stop(routine.state());
    }
}

void Component::StopAllCoroutines() {
    World::Get().scheduler().StopAll(this);
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    if (!GetClass().FindMethod(method)) {
        Log::Error("Trying to Invoke method: {}.{} couldn't be called.", GetClass().name(), method);
        return;
    }
    // The due time is absolute: at game time 10 with a delay of 2.5 the call is due at 12.5. A
    // repeat time of 0 stands for a single call, which is why InvokeRepeating refuses 0.
    World::Get().scheduler().AddInvoke(this, std::string(method),
                                       Time::timeAsDouble() + delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    if (repeatSeconds <= 0.0f) {
        Log::Error("InvokeRepeating of {}.{}: the repeat time must be greater than 0",
                   GetClass().name(), method);
        return;
    }
    if (!GetClass().FindMethod(method)) {
        Log::Error("Trying to Invoke method: {}.{} couldn't be called.", GetClass().name(), method);
        return;
    }
    World::Get().scheduler().AddInvoke(this, std::string(method),
                                       Time::timeAsDouble() + delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
    World::Get().scheduler().CancelInvokes(this);
}

void Component::CancelInvoke(std::string_view method) {
    // An empty name cancels nothing; cancelling everything is left to the overload without a name.
    if (method.empty()) return;
    World::Get().scheduler().CancelInvokes(this, method);
}

bool Component::IsInvoking() const {
    return World::Get().scheduler().IsInvoking(this);
}

bool Component::IsInvoking(std::string_view method) const {
    if (method.empty()) return false;
    return World::Get().scheduler().IsInvoking(this, method);
}

}  // namespace tv
