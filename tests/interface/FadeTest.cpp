/*
 * Checks the overlays that GenericFunctionsScript::Fade puts under the fade panel, from their
 * settings to the moment their message arrives. One table, kPresets, drives both main tests: the
 * first compares the components of a fresh overlay with the table, the second steps frames until
 * the message arrives or the overlay is gone. Messages aimed at "Interface" or "Loader" end in a
 * FadeReceiver, which notes the real time, while those aimed at the overlay itself show only by
 * its removal. Both loops reuse one panel, so an overlay must be gone before the next preset
 * starts.
 */
#include "platform/ui/UIFixture.h"

#include <string>

#include "FadeReceiver.h"
#include "interface/Destroy.h"
#include "interface/GenericFunctionsScript.h"
#include "interface/HoldFade.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/UIPanel.h"

using namespace tabbyvale;

using namespace tv;

namespace {

// Each clear colour differs from its opaque partner in alpha alone, so a fade between them never
// passes through another hue.
const Color kOpaqueBlack(0, 0, 0, 1);
const Color kClearBlack(0, 0, 0, 0);
const Color kOpaqueWhite(1, 1, 1, 1);
const Color kClearWhite(1, 1, 1, 0);

// What one call of Fade is expected to produce. The message is due after duration plus holdTime
// seconds, whichever side of the fade the hold is on.
struct Preset {
    const char* name;
    Color from, to;
    float duration;
    TweenCurve curve;
    const char* hold;  // "" for none
    float holdTime;
    const char* message;
    const char* receiver;  // "copy", "Interface" or "Loader"
};

// The last row is a name Fade does not know: it must still give an overlay, from opaque to clear
// black in no time, which then removes itself. FromBlackToZeroIntoGame is the one row that sends
// DestroyMe to "Interface" and not to the overlay, so its overlay outlives the message.
const Preset kPresets[] = {
    {"FromWhiteToMenu", kOpaqueWhite, kClearWhite, 1.5f, TweenCurve::EaseIn, "In", 1.0f,
     "DestroyMe", "copy"},
    {"FromBlackToMenu", kOpaqueBlack, kClearBlack, 1.5f, TweenCurve::EaseIn, "In", 1.0f,
     "DestroyMe", "copy"},
    {"FromWhiteToZero", kOpaqueWhite, kClearWhite, 0.3f, TweenCurve::EaseIn, "", 0, "DestroyMe",
     "copy"},
    {"FromBlackToZero", kOpaqueBlack, kClearBlack, 0.3f, TweenCurve::EaseIn, "", 0, "DestroyMe",
     "copy"},
    {"FromWhiteToZeroUnpause", kOpaqueWhite, kClearWhite, 0.1f, TweenCurve::EaseIn, "", 0,
     "DestroyMe", "copy"},
    {"FromWhiteToZeroInterface", kOpaqueWhite, kClearWhite, 0.3f, TweenCurve::EaseIn, "In", 0.0f,
     "DestroyMe", "copy"},
    {"FromBlackToZeroIntoGame", kOpaqueBlack, kClearBlack, 2.0f, TweenCurve::EaseIn, "In", 2.0f,
     "DestroyMe", "Interface"},
    {"FromZeroToWhite", kClearWhite, kOpaqueWhite, 0.3f, TweenCurve::EaseIn, "", 0, "DestroyMe",
     "copy"},
    {"FromZeroToWhiteRetry", kClearWhite, kOpaqueWhite, 0.3f, TweenCurve::EaseIn, "", 0,
     "RetryGame", "Interface"},
    {"FromZeroToMenu", kClearWhite, kOpaqueWhite, 0.3f, TweenCurve::EaseIn, "", 0, "BackToMenu",
     "Interface"},
    {"FromZeroToWhiteLoader", kClearWhite, kOpaqueWhite, 0.5f, TweenCurve::EaseIn, "", 0,
     "LoaderToMenu", "Loader"},
    {"FromZeroToWhiteNext", kClearWhite, kOpaqueWhite, 0.6f, TweenCurve::EaseIn, "Out", 0.3f,
     "NextChallenge", "Interface"},
    {"UnpausingFade", kClearWhite, kOpaqueWhite, 0.1f, TweenCurve::EaseOut, "", 0, "UnpauseFade",
     "Interface"},
    {"FromZeroToBlackRetryGame", kClearBlack, kOpaqueBlack, 0.3f, TweenCurve::EaseIn, "Out", 1.0f,
     "RetryGame", "Interface"},
    {"FromZeroToBlackQuitGame", kClearBlack, kOpaqueBlack, 0.3f, TweenCurve::EaseIn, "Out", 1.0f,
     "QuitGame", "Interface"},
    {"FromZeroToBlackNextLevel", kClearBlack, kOpaqueBlack, 0.3f, TweenCurve::EaseIn, "Out", 1.0f,
     "NextLevel", "Interface"},
    {"FromZeroToBlackStartGame", kClearBlack, kOpaqueBlack, 0.5f, TweenCurve::EaseIn, "Out", 1.0f,
     "StartGame", "Interface"},
    {"FromZeroToBlackLoadTrack", kClearBlack, kOpaqueBlack, 0.5f, TweenCurve::EaseIn, "Out", 1.0f,
     "LoadTrack", "Interface"},
    {"FromZeroToBlackStartMission", kClearBlack, kOpaqueBlack, 0.5f, TweenCurve::EaseIn, "Out",
     1.0f, "StartMission", "Interface"},
    {"FromZeroToBlackStartGenerator", kClearBlack, kOpaqueBlack, 0.5f, TweenCurve::EaseIn, "Out",
     1.0f, "StartGenerator", "Interface"},
    {"NoSuchPreset", kOpaqueBlack, kClearBlack, 0.0f, TweenCurve::EaseOut, "", 0, "DestroyMe",
     "copy"},
};

}  // namespace

// The fade panel of the game's interface ("Interface/Camera/FadePanel", hidden until a fade
// shows it) and a "Loader", both with receivers for the fades' messages.
class Fades : public UIFixture {
protected:
    // The base SetUp has to run first, since it provides root and cameraObject. The panel starts
    // inactive so that the tests can see Fade switch it on.
    void SetUp() override {
        UIFixture::SetUp();
        interfaceReceiver = root->AddComponent<FadeReceiver>();
        fadePanel = Child(cameraObject, "FadePanel");
        fadePanel->AddComponent<UIPanel>()->depth = 100;
        fadePanel->SetActive(false);
        loaderReceiver = GameObject::Create("Loader")->AddComponent<FadeReceiver>();
    }

    // Takes the last child, which is the newest overlay, or null when the panel has none. It reads
    // fadePanel without a check, so it must not be called once the panel is destroyed.
    GameObject* Overlay() const {
        const auto& children = fadePanel->transform()->children();
        return children.empty() ? nullptr : children.back()->gameObject();
    }

    FadeReceiver* interfaceReceiver = nullptr;
    FadeReceiver* loaderReceiver = nullptr;
    GameObject* fadePanel = nullptr;
};

// No frame is stepped here, so the tween is still at its start and the overlay must already show
// the first colour.
TEST_F(Fades, EveryPresetConfiguresTheOverlayAsItsTableSays) {
    for (const Preset& p : kPresets) {
        GenericFunctionsScript::Fade(p.name);
        GameObject* copy = Overlay();
        ASSERT_NE(copy, nullptr) << p.name;
        EXPECT_TRUE(fadePanel->activeSelf());
        EXPECT_EQ(copy->transform()->localPosition(), Vector3(0, 0, -250)) << p.name;
        EXPECT_EQ(copy->layer(), fadePanel->layer());
        EXPECT_EQ(copy->GetComponent<UIWidget>()->depth, 0);
        ASSERT_NE(copy->GetComponent<::Destroy>(), nullptr);

        const auto* tween = copy->GetComponent<TweenColor>();
        ASSERT_NE(tween, nullptr);
        EXPECT_EQ(tween->from, p.from) << p.name;
        EXPECT_EQ(tween->to, p.to) << p.name;
        EXPECT_FLOAT_EQ(tween->duration, p.duration) << p.name;
        EXPECT_EQ(tween->curve, p.curve) << p.name;
        EXPECT_EQ(tween->style, TweenStyle::Once);
        EXPECT_EQ(tween->callWhenFinished, p.message) << p.name;
        const std::string receiver = p.receiver;
        // "copy" stands for the overlay itself, which has no fixed name to look up; the other
        // receivers are found by object name.
        GameObject* expected = receiver == "copy" ? copy : GameObject::Find(receiver);
        EXPECT_EQ(tween->eventReceiver.get(), expected) << p.name;
        EXPECT_EQ(copy->GetComponent<UIWidget>()->color, p.from)
            << p.name << ": the first colour shows at once";

        const auto* hold = copy->GetComponent<HoldFade>();
        // A hold of 0 s is not the same as no hold: FromWhiteToZeroInterface has "In" with 0 s and
        // must carry a HoldFade, while FromWhiteToZero must have none.
        if (std::string(p.hold).empty()) {
            EXPECT_EQ(hold, nullptr) << p.name;
        } else {
            ASSERT_NE(hold, nullptr) << p.name;
            EXPECT_EQ(hold->type, p.hold) << p.name;
            EXPECT_FLOAT_EQ(hold->time, p.holdTime) << p.name;
        }
        // Removed at once, so that Overlay finds the next preset's copy and this one never sends
        // its message.
        Object::DestroyImmediate(copy);
    }
}

// Times are measured with the unscaled clock, the same one FadeReceiver writes down, so the two
// can be subtracted.
TEST_F(Fades, EveryPresetDeliversItsMessageAfterItsHoldAndFade) {
    for (const Preset& p : kPresets) {
        interfaceReceiver->received.clear();
        loaderReceiver->received.clear();
        const float start = Time::unscaledTime();
        GenericFunctionsScript::Fade(p.name);
        // A Ref reads as null once its object is destroyed, which is how the loop and the checks
        // below notice the removal.
        Ref<GameObject> copy = Overlay();
        const std::string hold = p.hold;
        // FromZeroToWhiteNext fades for 0.6 s and holds for 0.3 s, so its message is due at 0.9 s
        // and its overlay goes at about 1.0 s.
        const float arrival = p.duration + p.holdTime;
        // "Out" removes the overlay 0.1 s after its held message; "In" and none with the message.
        const float gone = hold == "Out" ? arrival + 0.1f : arrival;
        const std::string receiver = p.receiver;
        // For "copy" presets the interface's receiver is watched too, but only to show that it
        // stays empty; there the loop ends when the overlay disappears.
        FadeReceiver* listener = receiver == "Loader" ? loaderReceiver : interfaceReceiver;

        // Half a second more than needed, so a message that never comes ends in a failed check and
        // not in an endless loop.
        const int frames = static_cast<int>((arrival + 0.5f) / kStep);
        bool holding = true;
        for (int i = 0; i < frames; ++i) {
            if (!copy || !listener->received.empty()) break;
            Frames(1);
            const float elapsed = Time::unscaledTime() - start;
            // Stops looking two frames before the hold ends, as the colour may start to move
            // around that moment. With a hold of 0 s the limit is negative and nothing is checked.
            if (copy && hold == "In" && elapsed < p.holdTime - 2 * kStep) {
                holding = holding && copy->GetComponent<UIWidget>()->color == p.from;
            }
        }
        EXPECT_TRUE(holding) << p.name << " holds its first colour";
        if (receiver == "copy") {
            EXPECT_TRUE(interfaceReceiver->received.empty()) << p.name;
            EXPECT_EQ(copy.get(), nullptr) << p.name << " is removed by its own message";
            // The loop stops on the first pass after the removal, so the current time is the time
            // of removal to within a frame.
            EXPECT_NEAR(Time::unscaledTime() - start, arrival, 3 * kStep) << p.name;
        } else {
            ASSERT_EQ(listener->received.size(), 1u) << p.name;
            EXPECT_EQ(listener->received[0].first, p.message);
            EXPECT_NEAR(listener->received[0].second - start, arrival, 3 * kStep) << p.name;
            if (hold == "Out") {
                ASSERT_NE(copy.get(), nullptr);
                // The last TweenColor listed is read, in case the overlay carries more than one by
                // now.
                EXPECT_EQ(copy->GetComponents<TweenColor>().back()->value(), p.to)
                    << p.name << " holds the last colour";
                // 0.2 s is twice the delay before removal, which leaves room for rounding down to
                // whole frames.
                Frames(static_cast<int>(0.2f / kStep));
                EXPECT_EQ(copy.get(), nullptr)
                    << p.name << " goes " << gone - arrival << " s after";
            } else if (copy) {
                // Without an "Out" hold nothing else removes an overlay whose message went to
                // another object, so it is destroyed here before the next preset.
                EXPECT_EQ(copy->GetComponent<UIWidget>()->color, p.to) << p.name;
                Object::DestroyImmediate(copy.get());
            }
        }
    }
}

TEST_F(Fades, FromWhiteToMenuStaysWhiteASecondThenFadesOverOneAndAHalf) {
    GenericFunctionsScript::Fade("FromWhiteToMenu");
    Ref<GameObject> copy = Overlay();
    // A frame is 1/64 s here: 64 frames make the one second of hold and 96 the fade. This check
    // falls halfway through the hold.
    Frames(32);
    EXPECT_EQ(copy->GetComponent<UIWidget>()->color, kOpaqueWhite);
    // Frame 113 is 49 frames into the fade: 49/96 is 0.51, squared 0.26, which leaves an alpha of
    // about 0.74.
    Frames(32 + 48 + 1);  // the hold, then half the fade
    // Ease-in: half the time has taken a quarter of the way.
    EXPECT_NEAR(copy->GetComponent<UIWidget>()->color.a, 0.75f, 0.03f);
    // Brings the total to 165 frames, five past the 160 of hold and fade together.
    Frames(48 + 4);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST_F(Fades, AMissingFadePanelMakesNoOverlay) {
    // The pointer is not cleared by this, so neither fadePanel nor Overlay may be used in the rest
    // of the test.
    Object::DestroyImmediate(fadePanel);
    GenericFunctionsScript::Fade("FromWhiteToZero");
    for (GameObject* object : World::Get().objects()) EXPECT_NE(object->name(), "Fade");
}
