/*
 * Checks how routines, delayed calls and messages behave when the world is stepped frame by frame.
 * The methods of two small components append lines to the shared steps list, and the tests compare
 * that list with the expected order. The fixture creates a fresh Waiter and empties the list
 * before each test. A test then starts a routine, an Invoke or a message and calls the fixture's
 * Frames, which advances 0.1 s per frame. Calls made by name go through the method registrations,
 * while routines passed as coroutine objects do not need them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

using namespace tv;

namespace {
// Kept outside the components so that the entries can still be read after the component that wrote
// them has been destroyed.
std::vector<std::string> steps;

class Waiter : public Behaviour {
    TV_CLASS(Waiter, Behaviour)

public:
    Coroutine GameWait(float seconds) {
        steps.push_back("game start");
        co_await WaitForSeconds{seconds};
        steps.push_back("game done");
    }
    Coroutine RealWait(float seconds) {
        steps.push_back("real start");
        co_await WaitForSecondsRealtime{seconds};
        steps.push_back("real done");
    }
    Coroutine Frames() {
        steps.push_back("f0");
        co_await NextFrame{};
        steps.push_back("f1");
        co_await WaitForEndOfFrame{};
        steps.push_back("end of f1");
    }
    Coroutine Inner() {
        steps.push_back("inner start");
        co_await NextFrame{};
        steps.push_back("inner done");
    }
    // Awaiting Inner() directly, without StartCoroutine, makes the inner routine part of this one:
    // it runs at once up to its own first wait, and stopping the outer routine stops it too.
    Coroutine Outer() {
        steps.push_back("outer start");
        co_await Inner();
        steps.push_back("outer after inner");
    }
    // The throw comes after a wait, so it happens while the scheduler resumes the routine and not
    // inside the caller's StartCoroutine.
    Coroutine Thrower() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
    Coroutine Named() {
        steps.push_back("named");
        co_await NextFrame{};
        steps.push_back("named done");
    }
    void LateUpdate() override { steps.push_back("late"); }
    void Ping() { steps.push_back("ping " + std::to_string(Time::frameCount())); }
    void Say(std::string text) { steps.push_back("say " + text); }
    void Add(int n) { steps.push_back("add " + std::to_string(n)); }
    void Scale(float f) { steps.push_back("scale " + std::to_string(static_cast<int>(f * 10))); }
};

class Listener : public Behaviour {
    TV_CLASS(Listener, Behaviour)

public:
    void Say(const std::string& text) { steps.push_back("listener " + text); }
};

}  // namespace

// These strings are what StartCoroutine, Invoke and SendMessage look up. A method that a test
// calls by name must be listed here; GameWait and the other routines are passed as objects and can
// stay out.
TV_REGISTER_CLASS(Waiter) {
    c.Method("Ping", &Waiter::Ping)
        .Method("Say", &Waiter::Say)
        .Method("Add", &Waiter::Add)
        .Method("Scale", &Waiter::Scale)
        .Method("Named", &Waiter::Named);
}

TV_REGISTER_CLASS(Listener) {
    c.Method("Say", &Listener::Say);
}

namespace {

class Routines : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        steps.clear();
        // SetEnabled(false) below stops the LateUpdate entries but not routines, Invoke or
        // messages, so the tests can use the waiter while it is disabled.
        waiter = GameObject::Create("W")->AddComponent<Waiter>();
        waiter->SetEnabled(false);  // no LateUpdate noise unless a test wants it
    }
    // Borrowed from the world. A test that clears the world or destroys the object must not use it
    // afterwards.
    Waiter* waiter = nullptr;
};

TEST_F(Routines, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
    waiter->StartCoroutine(waiter->GameWait(0.25f));
    waiter->StartCoroutine(waiter->RealWait(0.25f));
    Time::SetTimeScale(0.0f);
    Frames(5);  // 0.5 s of real time, no game time
    EXPECT_EQ(steps, (std::vector<std::string>{"game start", "real start", "real done"}));
    Time::SetTimeScale(1.0f);
    // Game time stood still so far, so two frames give 0.2 s, short of 0.25; the third reaches 0.3
    // and resumes the routine.
    Frames(2);
    EXPECT_EQ(steps.back(), "real done");
    Frames(1);
    EXPECT_EQ(steps.back(), "game done");
}

TEST_F(Routines, NextFrameAndEndOfFrameResumeAtTheirPhases) {
    waiter->SetEnabled(true);
    // Runs one full frame before the list is cleared, so the waiter is already taking part in the
    // frame loop when the routine starts.
    Frames(1);
    steps.clear();
    waiter->StartCoroutine(waiter->Frames());
    // Started in the middle of a frame: the rest of that frame does not resume it.
    World::Get().RunRoutines();
    World::Get().RunEndOfFrameRoutines();
    EXPECT_EQ(steps, (std::vector<std::string>{"f0"}));
    // One frame covers both waits: NextFrame resumes before LateUpdate, and the end-of-frame wait
    // that follows it resumes after LateUpdate in the same frame.
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"f0", "f1", "late", "end of f1"}));
}

TEST_F(Routines, AwaitingAnInnerRoutineRunsItToItsEnd) {
    waiter->StartCoroutine(waiter->Outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    // The inner routine ends in this frame and the outer one continues in the same frame, without
    // waiting for another.
    Frames(1);
    EXPECT_EQ(steps.back(), "outer after inner");
    EXPECT_EQ(World::Get().scheduler().routineCount(), 0u);
}

TEST_F(Routines, StoppingEndsRoutinesAndTheirInnerRoutines) {
    const RoutineHandle outer = waiter->StartCoroutine(waiter->Outer());
    waiter->StopCoroutine(outer);
    EXPECT_TRUE(outer.done());
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));

    steps.clear();
    // The wait would be over in the first frame, so three frames show that it was really dropped.
    waiter->StartCoroutine(waiter->GameWait(0.1f));
    waiter->StopAllCoroutines();
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"game start"}));
}

TEST_F(Routines, DeactivationAndDestructionStopRoutinesDisablingDoesNot) {
    struct Case {
        const char* name;
        std::function<void(Waiter*)> act;
        bool finishes;
    };
    // The wait of 0.15 s would end in the second frame. Each action comes before that, and the
    // three frames then show whether the routine survived it.
    const Case cases[] = {
        {"disabled component", [](Waiter* w) { w->SetEnabled(false); }, true},
        {"inactive object", [](Waiter* w) { w->gameObject()->SetActive(false); }, false},
        {"destroyed object", [](Waiter* w) { Object::Destroy(w->gameObject()); }, false},
        {"destroyed component", [](Waiter* w) { Object::Destroy(w); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the world also does away with the fixture's waiter, so each case creates its
        // own object.
        World::Get().Clear();
        steps.clear();
        auto* w = GameObject::Create("W")->AddComponent<Waiter>();
        w->StartCoroutine(w->GameWait(0.15f));
        c.act(w);
        Frames(3);
        const bool finished = !steps.empty() && steps.back() == "game done";
        EXPECT_EQ(finished, c.finishes);
    }
}

TEST_F(Routines, AnInactiveObjectCannotStartOne) {
    LogCapture log;
    waiter->gameObject()->SetActive(false);
    const RoutineHandle h = waiter->StartCoroutine(waiter->GameWait(1.0f));
    EXPECT_TRUE(h.done());
    // Not even "game start" is recorded: calling GameWait just creates the coroutine, and its body
    // runs when StartCoroutine accepts it.
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(log.Contains("inactive", Log::Level::Warning));
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    const RoutineHandle h = waiter->StartCoroutine(waiter->Thrower());
    Frames(2);
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(log.Contains("routine broke", Log::Level::Error));
}

TEST_F(Routines, StartedByMethodName) {
    const RoutineHandle h = waiter->StartCoroutine("Named");
    EXPECT_FALSE(h.done());
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"named", "named done"}));
    EXPECT_TRUE(h.done());
}

TEST_F(Routines, InvokeCallsByNameAfterGameTime) {
    waiter->Invoke("Ping", 0.25f);  // due at 0.25: frames end at 0.1, 0.2, 0.3
    EXPECT_TRUE(waiter->IsInvoking("Ping"));
    Frames(2);
    EXPECT_TRUE(steps.empty());
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"ping 3"}));
    EXPECT_FALSE(waiter->IsInvoking());
}

TEST_F(Routines, InvokeRepeatingAndCancel) {
    // The first delay is 0.1 s and the interval 0.2 s, so the number in each ping is the frame in
    // which it came due.
    waiter->InvokeRepeating("Ping", 0.1f, 0.2f);
    Frames(5);  // due at 0.1, 0.3, 0.5
    EXPECT_EQ(steps, (std::vector<std::string>{"ping 1", "ping 3", "ping 5"}));
    waiter->CancelInvoke("Ping");
    Frames(4);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(Routines, InvokeStopsWithTimeScaleZeroAndWithTheObject) {
    // Due in the first frame if time were running. The call stays pending while the scale is 0,
    // and destroying the object drops it, so restoring the scale brings nothing back.
    waiter->Invoke("Ping", 0.05f);
    Time::SetTimeScale(0.0f);
    Frames(3);
    EXPECT_TRUE(steps.empty());
    Object::DestroyImmediate(waiter->gameObject());
    Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_TRUE(steps.empty());
}

TEST_F(Routines, InvokeOfAnUnknownMethodIsReported) {
    LogCapture log;
    waiter->Invoke("Nope", 0.0f);
    EXPECT_TRUE(log.Contains("Trying to Invoke method: Waiter.Nope couldn't be called.",
                             Log::Level::Error));
    EXPECT_FALSE(waiter->IsInvoking());
}

TEST_F(Routines, SendMessageReachesEveryComponentWithTheMethod) {
    GameObject* o = waiter->gameObject();
    o->AddComponent<Listener>();
    LogCapture log;
    struct Case {
        const char* method;
        MessageArg arg;
        std::vector<std::string> expected;
        bool received;
    };
    // The result tells whether a component has the method, not whether it ran: "Say" with 5
    // returns true although neither Say is called. Ping prints frame 0 because this test runs no
    // frames.
    const Case cases[] = {
        {"Say", std::string("hi"), {"say hi", "listener hi"}, true},
        {"Add", 3, {"add 3"}, true},
        {"Add", 2.9f, {"add 2"}, true},  // floats truncate into an int parameter
        {"Scale", 2, {"scale 20"}, true},
        {"Ping", std::string("ignored"), {"ping 0"}, true},  // a method without parameter
        {"Missing", {}, {}, false},
        {"Say", 5, {}, true},  // wrong type: reported, not called
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        steps.clear();
        EXPECT_EQ(o->SendMessage(c.method, c.arg), c.received);
        EXPECT_EQ(steps, c.expected);
    }
    EXPECT_TRUE(log.Contains("Say takes a string", Log::Level::Error));

    steps.clear();
    // The third argument asks for an error when nobody has the method; the "Missing" case above
    // left it out and just got false.
    o->SendMessage("Missing", {}, true);
    EXPECT_TRUE(log.Contains("SendMessage Missing has no receiver!", Log::Level::Error));
    o->SetActive(false);
    EXPECT_FALSE(o->SendMessage("Say", std::string("x")));
    EXPECT_TRUE(steps.empty());
}

TEST_F(Routines, BroadcastAndUpwards) {
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<Listener>();
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Waiter>();
    // Both calls include the object they start on and visit it first: the broadcast goes from
    // parent to child, the upward message from child to parent.
    parent->BroadcastMessage("Say", std::string("down"));
    child->SendMessageUpwards("Say", std::string("up"));
    EXPECT_EQ(steps,
              (std::vector<std::string>{"listener down", "say down", "say up", "listener up"}));
}

}  // namespace
