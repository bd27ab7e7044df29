/*
 * Runs coroutines and delayed method calls on behalf of components. Start takes a coroutine to its
 * first suspension; after that the two frame passes ask IsReady about the wait kept in its promise
 * and hand it to Resume, which also handles errors, completion and whoever awaits it. Readiness is
 * judged by the frame count and clocks in Time, so Time has to advance between passes for timed
 * waits to end. Ended routines and spent calls stay listed as flagged entries until Compact or
 * Clear, so the lists can be walked by index meanwhile.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/FatalError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace tv {

// Covers a frame that never reached Finish or Clear; both null the handle after destroying it, so
// it is not destroyed twice.
RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

std::shared_ptr<RoutineState> Scheduler::Start(Component* owner, Coroutine routine, bool nested) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->nested = nested;
    // An empty coroutine yields a state that is already finished and never enters the list or the
    // owner's count.
    if (!state->handle) {
        state->finished = true;
        return state;
    }
    state->handle.promise().state = state.get();
    ++owner->routineCount_;
    routines_.push_back(state);
    lastStarted_ = state;
    Resume(state);
    return state;
}

// The argument must refer to a shared_ptr outside routines_, because the routine may start others
// and make that vector reallocate. The callers pass local copies.
void Scheduler::Resume(const std::shared_ptr<RoutineState>& routine) {
    if (routine->finished || routine->running) return;
    auto& promise = routine->handle.promise();
    promise.wait = {};
    routine->running = true;
    routine->handle.resume();
    routine->running = false;
    if (promise.error) {
        const Component* owner = routine->owner;
        // Taken out of the promise first, because Finish destroys the promise along with the
        // frame.
        std::exception_ptr error = promise.error;
        promise.error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const FatalError&) {
            // A fatal error ends the routine and travels on to the caller without resuming
            // waiters; other exceptions are logged and go no further.
            Finish(routine);
            throw;
        } catch (const std::exception& e) {
            Log::Error("Exception in a timed routine of {} on \"{}\": {}",
                       owner ? owner->GetClass().name() : "?",
                       owner && owner->gameObject() ? owner->gameObject()->path() : "", e.what());
        } catch (...) {
            Log::Error("Unknown exception in a timed routine of {}",
                       owner ? owner->GetClass().name() : "?");
        }
        promise.error = nullptr;
        Finish(routine);
        ResumeWaitersOf(routine.get());
        return;
    }
    if (routine->handle.done() || routine->stopRequested) {
        Finish(routine);
        ResumeWaitersOf(routine.get());
    }
}

// Works up a chain by recursion: if A awaits B and B awaits C, the end of C resumes B, and if B
// then ends, its own Resume call resumes A.
void Scheduler::ResumeWaitersOf(const RoutineState* finished) {
    // Whoever awaits a routine carries on in the same frame it ends.
    std::vector<std::shared_ptr<RoutineState>> waiters;
    for (const auto& r : routines_) {
        // A finished routine has no frame left, so its promise must not be read.
        if (r->finished || r->running) continue;
        const auto& wait = r->handle.promise().wait;
        if (wait.kind == Coroutine::Wait::Kind::Routine && wait.routine.get() == finished) {
            waiters.push_back(r);
        }
    }
    // Resumed only after the search, since resuming can add to routines_ and invalidate the loop
    // above.
    for (const auto& r : waiters) Resume(r);
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& routine) {
    if (routine->finished) return;
    // Set before anything is destroyed, so a nested call for the same routine returns at once.
    routine->finished = true;
    // Stop clears the owner of a running routine after lowering the count, so the count drops once
    // per routine.
    if (routine->owner) {
        --routine->owner->routineCount_;
        routine->owner = nullptr;
    }
    // An inner routine ends with its parent only if it was started as nested.
    if (auto child = std::move(routine->child); child && child->nested) Stop(child);
    if (routine->handle) {
        routine->handle.destroy();
        routine->handle = {};
    }
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& routine) {
    if (!routine || routine->finished) return;
    if (routine->running) {
        // It is on the stack: end it when it next suspends.
        routine->stopRequested = true;
        if (routine->owner) {
            --routine->owner->routineCount_;
            routine->owner = nullptr;
        }
        return;
    }
    Finish(routine);
}

void Scheduler::StopAll(Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    // Copy: stopping a routine may stop others.
    std::vector<std::shared_ptr<RoutineState>> owned;
    for (const auto& r : routines_) {
        if (r->owner == owner && !r->finished) owned.push_back(r);
    }
    for (const auto& r : owned) Stop(r);
}

// End-of-frame waits are ready only in the end-of-frame pass, and the other kinds only in the
// normal pass.
bool Scheduler::IsReady(const RoutineState& routine, bool endOfFrame) const {
    const auto& wait = routine.handle.promise().wait;
    using Kind = Coroutine::Wait::Kind;
    if (wait.kind == Kind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // A wait set in frame 5 fails in frame 5 (5 > 5) and can pass in frame 6, so even a
    // zero-second wait lasts until a later frame.
    const bool laterFrame = Time::frameCount() > wait.setInFrame;
    switch (wait.kind) {
        case Kind::None:
        case Kind::NextFrame:
            return laterFrame;
        case Kind::GameTime:
            return laterFrame && Time::timeAsDouble() >= wait.until;
        case Kind::RealTime:
            return laterFrame && Time::realtimeAsDouble() >= wait.until;
        case Kind::Routine:
            return !wait.routine || wait.routine->finished;
        case Kind::Until:
            if (!laterFrame) return false;
            try {
                return !wait.condition || wait.condition();
            } catch (const std::exception& e) {
                Log::Error("Exception in the condition of a timed routine: {}", e.what());
                // A condition that throws counts as met, so the routine carries on instead of
                // logging the same error every frame.
                return true;
            }
        case Kind::EndOfFrame:
            break;
    }
    return false;
}

void Scheduler::ResumeRoutines() {
    // Routines started during the pass lie beyond this count and are first checked in a later
    // pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> r = routines_[i];
        if (!r->finished && !r->running && IsReady(*r, false)) Resume(r);
    }
}

void Scheduler::ResumeEndOfFrameRoutines() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> r = routines_[i];
        if (!r->finished && !r->running && IsReady(*r, true)) Resume(r);
    }
}

void Scheduler::AddInvoke(Component* owner, std::string method, double due, float repeat) {
    invokes_.push_back(InvokeEntry{owner, std::move(method), due, repeat});
}

void Scheduler::CancelInvokes(Component* owner, std::string_view method) {
    for (auto& entry : invokes_) {
        if (entry.owner == owner && (method.empty() || entry.method == method)) {
            // Only flagged, because this may be called from a method that RunInvokes is calling.
            entry.cancelled = true;
        }
    }
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == owner && (method.empty() || e.method == method);
    });
}

void Scheduler::RunInvokes() {
    const double now = Time::timeAsDouble();
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > now) continue;
        // Copied because the called method may add entries and move the vector's storage.
        const InvokeEntry entry = invokes_[i];
        if (entry.repeat > 0.0f) {
            invokes_[i].due += entry.repeat;
            // Keeps the rhythm when possible and drops missed calls otherwise. With due 10.0 and
            // repeat 0.5, now 10.2 gives 10.5, but now 11.3 gives 11.8.
            if (invokes_[i].due <= now) invokes_[i].due = now + entry.repeat;
        } else {
            // Spent before the call, so IsInvoking no longer counts it while the method runs.
            invokes_[i].cancelled = true;
        }
        Component* owner = entry.owner;
        const MethodInfo* method = owner->GetClass().FindMethod(entry.method);
        if (!method) continue;
        World::Guard(owner, entry.method, [&] { method->invoke(*owner, MessageArg{}); });
    }
    Compact();
}

void Scheduler::Compact() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& r) { return r->finished; }),
                    routines_.end());
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled; }),
                   invokes_.end());
}

void Scheduler::Clear() {
    // Moved out first, so destructors run by destroying a frame find an empty list.
    auto routines = std::move(routines_);
    routines_.clear();
    for (const auto& r : routines) {
        // A frame that is executing cannot be destroyed; Resume finishes it once it suspends.
        if (r->running) {
            r->stopRequested = true;
            continue;
        }
        r->finished = true;
        r->owner = nullptr;
        if (r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    }
    invokes_.clear();
}

}  // namespace tv
