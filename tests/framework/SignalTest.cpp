/*
 * Checks when receivers of a Signal are called and how long they stay attached. Connect returns a
 * handle that detaches its receiver when destroyed or disconnected. Moving the handle hands the
 * link on, and it may outlive the signal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Signal.h"

using namespace tabbyvale;

namespace {

TEST(SignalTest, ReceiversRunInConnectionOrderUntilTheirConnectionGoes) {
    Signal<int> tSignal;
    std::vector<std::string> tHeard;
    Signal<int>::Connection tFirst =
        tSignal.Connect([&](int aValue) { tHeard.push_back("first " + std::to_string(aValue)); });
    {
        const Signal<int>::Connection tSecond = tSignal.Connect(
            [&](int aValue) { tHeard.push_back("second " + std::to_string(aValue)); });
        tSignal.Emit(1);
    }
    tSignal.Emit(2);
    tFirst.Disconnect();
    tSignal.Emit(3);
    EXPECT_EQ(tHeard, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    EXPECT_FALSE(tSignal.HasReceivers());
}

TEST(SignalTest, AReceiverThatDisconnectsAnotherWhileRunningTakesEffectNextTime) {
    Signal<> tSignal;
    int tLateCalls = 0;
    Signal<>::Connection tLate;
    // tLate is captured by reference and filled after this line, so the early receiver is
    // connected first and runs first. The first Emit still reaches the late one, the second does
    // not, hence one call.
    const Signal<>::Connection tEarly = tSignal.Connect([&] { tLate.Disconnect(); });
    tLate = tSignal.Connect([&] { ++tLateCalls; });
    tSignal.Emit();
    tSignal.Emit();
    EXPECT_EQ(tLateCalls, 1);
}

TEST(SignalTest, AMovedConnectionStaysConnectedAndOneOutlivingItsSignalIsHarmless) {
    int tCalls = 0;
    Signal<>::Connection tKept;
    {
        auto tSignal = std::make_unique<Signal<>>();
        Signal<>::Connection tMade = tSignal->Connect([&] { ++tCalls; });
        tKept = std::move(tMade);
        tSignal->Emit();
        EXPECT_TRUE(tKept.connected());
    }
    EXPECT_FALSE(tKept.connected());
    tKept.Disconnect();
    EXPECT_EQ(tCalls, 1);
}

}  // namespace
