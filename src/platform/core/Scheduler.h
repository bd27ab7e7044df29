#pragma once
// The timed routines and delayed calls of every component, resumed by the world each frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"

namespace tv {

class Component;

struct RoutineState {
    Coroutine::Handle handle;
    Component* owner = nullptr;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
    std::shared_ptr<RoutineState> child;  // the inner routine of `co_await Inner()`
    bool nested = false;

    ~RoutineState();
};

class Scheduler {
public:
    // Runs the routine to its first wait; the returned state is finished when it has ended.
    std::shared_ptr<RoutineState> Start(Component* owner, Coroutine routine, bool nested = false);
    void Stop(const std::shared_ptr<RoutineState>& routine);
    void StopAll(Component* owner);

    void AddInvoke(Component* owner, std::string method, double due, float repeat);
    void CancelInvokes(Component* owner, std::string_view method = {});  // empty: every method
    bool IsInvoking(const Component* owner, std::string_view method = {}) const;

    // Frame phases.
    void ResumeRoutines();  // every wait but end-of-frame
    void ResumeEndOfFrameRoutines();
    void RunInvokes();

    // Forgets finished routines and spent delayed calls.
    void Compact();
    // Drops everything without resuming (world clear).
    void Clear();
    size_t routineCount() const { return routines_.size(); }
    // The routine most recently started (for StartCoroutine by name).
    std::shared_ptr<RoutineState> lastStarted() const { return lastStarted_.lock(); }

private:
    struct InvokeEntry {
        Component* owner;
        std::string method;
        double due;
        float repeat;  // 0: once
        bool cancelled = false;
    };

    void Resume(const std::shared_ptr<RoutineState>& routine);
    bool IsReady(const RoutineState& routine, bool endOfFrame) const;
    void Finish(const std::shared_ptr<RoutineState>& routine);
    void ResumeWaitersOf(const RoutineState* finished);

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::weak_ptr<RoutineState> lastStarted_;
};

}  // namespace tv
