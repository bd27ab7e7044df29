/*
 * Checks how PlayerInput combines several devices into one value per action. Each FixedGetter
 * returns a preset value for Jump and writes its polls and resets into a list owned by the test.
 * The tests add getters in a known order, then read actions through the index operator or compare
 * that list.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "input/PlayerInput.h"

using namespace tabbyvale;

namespace {

// A device that reports fixed values and notes when it is polled or reset.
class FixedGetter : public InputGetter {
public:
    // The list is held by reference and must outlive the getter; the tests declare it before the
    // PlayerInput that shares ownership of the getters.
    FixedGetter(std::string aName, std::vector<std::string>& aCalls, float aJumpValue)
        : pName(std::move(aName)), pCalls(aCalls), pJump(aJumpValue) {}

    void UpdateInput() override { pCalls.push_back("update " + pName); }
    // Any action but Jump reads 0, which lets a test ask for Fire and see all devices idle.
    float GetAction(const std::string& anAction) const override {
        return anAction == "Jump" ? pJump : 0.0f;
    }
    void Reset() override { pCalls.push_back("reset " + pName); }

private:
    std::string pName;
    std::vector<std::string>& pCalls;
    float pJump;
};

TEST(PlayerInputTest, TheFirstDeviceOutsideTheDeadZoneWins) {
    struct Case {
        std::vector<float> values;
        float expected;
    };
    // The values stand in the order the devices are added. In the second case 0.005 lies inside
    // the dead zone and is passed over for 0.7; in the third 0.3 wins although 0.7 is larger,
    // because the first usable value counts and not the strongest.
    const std::vector<Case> cases = {
        {{}, 0.0f},
        {{0.005f, 0.7f}, 0.7f},
        {{0.3f, 0.7f}, 0.3f},
        {{-0.5f, 0.7f}, -0.5f},   // the dead zone is about the size, not the sign
        {{-0.005f, 0.0f}, 0.0f},  // nothing above the dead zone reads as idle
        {{0.01f, 0.02f}, 0.02f},  // exactly the dead zone is still inside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.values));
        std::vector<std::string> calls;
        PlayerInput input;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            input.AddInputGetter(
                std::make_shared<FixedGetter>(std::to_string(i), calls, c.values[i]));
        }
        EXPECT_FLOAT_EQ(input["Jump"], c.expected);
        EXPECT_FLOAT_EQ(input["Fire"], 0.0f);
    }
}

TEST(PlayerInputTest, PollsAndResetsInInsertionOrderAndTheLockIsOnlyAdvice) {
    std::vector<std::string> calls;
    PlayerInput input;
    input.AddInputGetter(std::make_shared<FixedGetter>("pad", calls, 0.0f));
    input.AddInputGetter(std::make_shared<FixedGetter>("keys", calls, 1.0f));

    input.Lock();
    EXPECT_TRUE(input.IsLocked());
    // Still locked here: polling, resetting and reading must work all the same, as callers have to
    // ask IsLocked themselves.
    input.UpdateInput();
    input.Reset();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"update pad", "update keys", "reset pad", "reset keys"}));
    // The pad reports 0 and is skipped, so the value comes from the keys.
    EXPECT_FLOAT_EQ(input["Jump"], 1.0f);

    input.Unlock();
    EXPECT_FALSE(input.IsLocked());
}

}  // namespace
