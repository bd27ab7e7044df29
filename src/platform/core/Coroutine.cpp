/*
 * Passes coroutine frames from owner to owner and records what a suspended routine waits for. A
 * Coroutine destroys its frame unless Release gives it away, and each await_suspend writes a Wait
 * into the promise of the routine being suspended, for the engine to check later.
 */
#include "platform/core/Coroutine.h"

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace tv {

Coroutine Coroutine::promise_type::get_return_object() {
    return Coroutine(Handle::from_promise(*this));
}

Coroutine::Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

// Leaves this object empty, so the caller becomes responsible for destroying the frame.
Coroutine::Handle Coroutine::Release() {
    return std::exchange(handle_, {});
}

bool Coroutine::Awaiter::await_suspend(Handle outer) {
    RoutineState* parent = outer.promise().state;
    Component* owner = parent ? parent->owner : nullptr;
    if (!owner) return false;  // the outer routine is being stopped
    started = World::Get().scheduler().Start(owner, std::move(routine), true);
    // Start has already run the inner routine to its first wait. If it ended there, returning
    // false lets the outer one continue without suspending.
    if (started->finished) return false;
    parent->child = started;
    auto& wait = outer.promise().wait;
    wait.kind = Wait::Kind::Routine;
    wait.routine = started;
    return true;
}

bool RoutineHandle::done() const {
    return !state_ || state_->finished;
}

// state_ is not null here: await_ready returns done(), which is true for an empty handle, so
// co_await skips this call.
void RoutineHandle::await_suspend(Coroutine::Handle outer) const {
    auto& wait = outer.promise().wait;
    wait.kind = Coroutine::Wait::Kind::Routine;
    wait.routine = state_;
}

namespace {
// until is an absolute time on the clock that kind names: WaitForSeconds{1.5f} at game time 10
// stores 11.5. Kinds without a deadline leave it at 0.
void SetWait(Coroutine::Handle h, Coroutine::Wait::Kind kind, double until = 0.0) {
    auto& wait = h.promise().wait;
    wait.kind = kind;
    wait.until = until;
    wait.setInFrame = Time::frameCount();
}
}  // namespace

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    SetWait(h, Coroutine::Wait::Kind::GameTime, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    SetWait(h, Coroutine::Wait::Kind::RealTime, Time::realtimeAsDouble() + seconds);
}

void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const {
    SetWait(h, Coroutine::Wait::Kind::EndOfFrame);
}

void NextFrame::await_suspend(Coroutine::Handle h) const {
    SetWait(h, Coroutine::Wait::Kind::NextFrame);
}

void WaitUntil::await_suspend(Coroutine::Handle h) const {
    SetWait(h, Coroutine::Wait::Kind::Until);
    h.promise().wait.condition = condition;
}

}  // namespace tv
