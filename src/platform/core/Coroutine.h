#pragma once
// Timed routines as C++20 coroutines:
//
//     tv::Coroutine Fade() {
//         co_await tv::WaitForSeconds{1.5f};   // game time: stands still while timeScale is 0
//         co_await tv::NextFrame{};
//         co_await Blink();                    // runs Blink to its end first
//     }
//     StartCoroutine(Fade());
//
// A routine runs at once up to its first co_await, then the engine resumes it each frame (after
// Update; end-of-frame waits at the end of the frame). A routine belongs to the component that
// started it and stops (its locals destroyed) when that component or its object is destroyed, or
// when the object is deactivated; disabling just the component does not stop it. An exception
// ends the routine and goes to the engine log.

#include <exception>
#include <functional>
#include <memory>
#include "platform/core/CoroutineSupport.h"

namespace tv {

class Component;
struct RoutineState;

class Coroutine {
public:
    struct Wait {
        enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Routine, Until };
        Kind kind = Kind::None;
        double until = 0.0;                     // GameTime / RealTime
        int setInFrame = 0;                     // waits never end in the frame that set them
        std::shared_ptr<RoutineState> routine;  // Routine
        std::function<bool()> condition;        // Until
    };

    struct promise_type {
        Coroutine get_return_object();
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Wait wait;
        std::exception_ptr error;
        RoutineState* state = nullptr;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept;
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();  // a routine never started is simply dropped

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release();

    // co_await SomeRoutine(): starts it for the same component and waits for its end; stopping
    // the outer routine stops the inner one too.
    struct Awaiter {
        Coroutine& routine;
        std::shared_ptr<RoutineState> started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle outer);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{*this, nullptr}; }

private:
    Handle handle_;
};

// What StartCoroutine returns: watch, stop, or co_await a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool valid() const { return static_cast<bool>(state_); }
    bool done() const;  // finished, stopped, or never started
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Coroutine::Handle outer) const;
    void await_resume() const noexcept {}

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    std::shared_ptr<RoutineState> state_;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Real time: also elapses while the time scale is 0.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// After every camera and OnGUI have drawn, before the frame is shown.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// The next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace tv
