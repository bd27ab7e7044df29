/*
 * Runs the small presentation scripts one at a time and reads back what they did to their objects:
 * hiding, destroying, scaling, following, scrolling, fading, re-laying out, medals and the
 * skippable wait. A typical test creates an object, adds the script, lets a counted number of 1/64
 * s frames pass and compares the state just before and just after the expected moment. Two tests
 * do not rely on Frames alone: the camera fade begins its GUI and time frames by hand, and the
 * skippable wait feeds key events between steps. Shared state such as the time scale and the
 * branding steers several scripts, so its value at each step matters.
 */
#include "platform/ui/UIFixture.h"

#include <string>

#include "framework/Data.h"
#include "interface/AutoHide.h"
#include "interface/CameraFade.h"
#include "interface/CrowdScrollScript.h"
#include "interface/Destroy.h"
#include "interface/FollowPositionScript.h"
#include "interface/GenericFunctionsScript.h"
#include "interface/Hide.h"
#include "interface/Retransform.h"
#include "interface/ScalerScript.h"
#include "interface/TextureScrollScript.h"
#include "platform/gui/GUI.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"

using namespace tabbyvale;

using namespace tv;

using Presentation = UIFixture;

namespace {
// Adding 0.5 rounds to the nearest frame: 1.9 s is 121.6 frames and gives 122, 0.2 s is 12.8 and
// gives 13.
int FramesFor(float seconds) {
    return static_cast<int>(seconds * 64.0f + 0.5f);
}
}  // namespace

// The two checks fall at 122 frames (1.906 s) and 135 frames (2.109 s), either side of the two
// second default, so a frame of rounding cannot upset them.
TEST_F(Presentation, AutoHideWithoutATimeHidesAfterTwoSeconds) {
    GameObject* note = Child(cameraObject, "Note");
    note->AddComponent<AutoHide>();
    Frames(FramesFor(1.9f));
    EXPECT_TRUE(note->activeSelf());
    Frames(FramesFor(0.2f));
    EXPECT_FALSE(note->activeSelf());
}

TEST_F(Presentation, AutoHideCountsGameTime) {
    GameObject* note = Child(cameraObject, "Note");
    note->AddComponent<AutoHide>()->time = 0.5f;
    // With the time scale at 0, a full second of frames passes without using up the half second.
    // Once time runs again, 38 frames (0.594 s) are enough.
    Time::SetTimeScale(0.0f);
    Frames(FramesFor(1.0f));
    EXPECT_TRUE(note->activeSelf());
    Time::SetTimeScale(1.0f);
    Frames(FramesFor(0.6f));
    EXPECT_FALSE(note->activeSelf());
}

TEST_F(Presentation, HideAndDestroyActOnTheirOwnObjectByMessage) {
    GameObject* hidden = Child(cameraObject, "Hidden");
    hidden->AddComponent<Hide>();
    hidden->SendMessage("HideMe");
    EXPECT_FALSE(hidden->activeSelf());

    // A Ref reads as null once its object is destroyed, which a raw pointer could not show without
    // dangling.
    Ref<GameObject> now = Child(cameraObject, "Now");
    now->AddComponent<::Destroy>();
    now->SendMessage("DestroyMe");
    Frames(1);
    EXPECT_EQ(now.get(), nullptr);

    Ref<GameObject> later = Child(cameraObject, "Later");
    later->AddComponent<::Destroy>();
    later->SendMessage("DestroyMeDelayed");
    // The delay is pinned between 314 frames (4.906 s) and 327 frames (5.109 s).
    Frames(FramesFor(4.9f));
    EXPECT_NE(later.get(), nullptr);
    Frames(FramesFor(0.2f));
    EXPECT_EQ(later.get(), nullptr);
}

TEST_F(Presentation, ScalerScriptScalesLinearlyThenRemovesItself) {
    GameObject* puff = Child(cameraObject, "Puff");
    puff->transform()->SetLocalScale(Vector3(2.0f));
    Ref<ScalerScript> scaler = puff->AddComponent<ScalerScript>();
    // From scale 2 to 0 in one second: 32 frames are half the time, so the scale is 1. The next 33
    // go one frame past the end, by when the target is set exactly and the component is gone.
    scaler->Initialize(0.0f, 1.0f);
    Frames(32);
    EXPECT_NEAR(puff->transform()->localScale().y, 1.0f, 1e-4f);
    Frames(33);
    EXPECT_EQ(puff->transform()->localScale(), Vector3(0.0f));
    EXPECT_EQ(scaler.get(), nullptr);
}

TEST_F(Presentation, ScalerScriptWithoutDurationEndsAtOnce) {
    GameObject* puff = Child(cameraObject, "Puff");
    Ref<ScalerScript> scaler = puff->AddComponent<ScalerScript>();
    // A duration of 0 sets the target scale inside Initialize, before a frame has run. The removal
    // must not wait for game time either, hence the single frame with time stopped.
    scaler->Initialize(3.0f, 0.0f);
    EXPECT_EQ(puff->transform()->localScale(), Vector3(3.0f));
    Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_EQ(puff->transform()->localScale(), Vector3(3.0f));
    EXPECT_EQ(scaler.get(), nullptr);
}

TEST_F(Presentation, FollowPositionKeepsTheOffsetAndStopsWhenTheTargetGoes) {
    GameObject* cat = GameObject::Create("Cat");
    GameObject* shadow = GameObject::Create("Shadow");
    shadow->AddComponent<FollowPositionScript>()->Initialize(cat, {0.0f, 0.01f, 0.0f});
    // The cat moves only after the shadow was tied to it, so the match shows the position being
    // followed: (1, 0, -2) plus the offset gives (1, 0.01, -2).
    cat->transform()->SetPosition({1.0f, 0.0f, -2.0f});
    Frames(1);
    EXPECT_EQ(shadow->transform()->position(), Vector3(1.0f, 0.01f, -2.0f));
    // The script outlives its target here: further frames must leave the shadow at its last place.
    Object::Destroy(cat);
    Frames(2);
    EXPECT_EQ(shadow->transform()->position(), Vector3(1.0f, 0.01f, -2.0f));
}

TEST_F(Presentation, TextureScrollWrapsAndPutsTheSharedOffsetBack) {
    Material* shared = Object::Own<Material>(Shader::Find("Unlit"));
    GameObject* sky = GameObject::Create("Clouds");
    sky->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    auto* scroll = sky->AddComponent<TextureScrollScript>();
    Frames(1);
    // (0, -1) per second: from 0 it wraps to just under 1 at once.
    EXPECT_NEAR(shared->GetTextureST("_MainTex").w, 1.0f - 1.0f / 64.0f, 1e-5f);
    // 33 frames in all have moved the offset by -33/64, which wraps to 31/64, the same as 0.5 -
    // 1/64.
    Frames(32);
    EXPECT_NEAR(shared->GetTextureST("_MainTex").w, 0.5f - 1.0f / 64.0f, 1e-4f);
    // The offset is written into the shared material, so whatever else uses it would stay shifted
    // if the script did not restore it on its way out. Immediate destruction lets the next line
    // see the result.
    Object::DestroyImmediate(scroll);
    EXPECT_EQ(shared->GetTextureST("_MainTex").w, 0.0f);
}

TEST_F(Presentation, CrowdScrollStepsThroughFourFrames) {
    GameObject* crowd = GameObject::Create("Crowd");
    auto* renderer = crowd->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Object::Own<Material>(Shader::Find("Unlit")));
    auto* script = crowd->AddComponent<CrowdScrollScript>();
    script->scrollSpeed = 0.25f;
    std::vector<int> seen;
    // Only changes of the index are noted, so the list shows the order of the steps and the wrap
    // from 4 back to 1, not how long each lasted. It ends on index 2, for which the offset is 2 *
    // 0.25 = 0.5.
    for (int i = 0; i < 5 * 17; ++i) {
        Frames(1);
        if (seen.empty() || seen.back() != script->tIndex) seen.push_back(script->tIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_FLOAT_EQ(renderer->material()->GetTextureST("_MainTex").w, script->tIndex * 0.25f);
}

TEST_F(Presentation, CameraFadeMovesTowardsItsTargetAndDrawsWhileVisible) {
    auto* fade = GameObject::Create("Fader")->AddComponent<CameraFade>();
    // Stands in for one frame of the loop: time has to advance here, since the fade moves by
    // elapsed time and OnGUI is called directly. The result is the number of GUI draws left
    // pending.
    const auto drawnFrame = [&] {
        GUI::BeginFrame();
        Time::BeginFrame();
        fade->OnGUI();
        return GUI::PendingCount();
    };
    EXPECT_EQ(drawnFrame(), 0u);  // transparent: nothing drawn
    fade->StartFade(Color(0, 0, 0, 1), 0.5f);
    EXPECT_GT(drawnFrame(), 0u);
    // Alpha goes from 0 to 1 in 0.5 s, which is 32 frames, so one frame adds 1/32. The 40 frames
    // that follow run past the end and must not overshoot.
    EXPECT_NEAR(fade->m_CurrentScreenOverlayColor.a, 1.0f / 32.0f, 1e-5f);
    for (int i = 0; i < 40; ++i) drawnFrame();
    EXPECT_EQ(fade->m_CurrentScreenOverlayColor, Color(0, 0, 0, 1));
    EXPECT_EQ(fade->m_FadeTexture->GetPixel(0, 0), Color(0, 0, 0, 1));

    // A fade of 0 during a running one jumps there and stays.
    fade->StartFade(Color(1, 1, 1, 0), 1.0f);
    drawnFrame();
    fade->StartFade(Color(1, 0, 0, 0.5f), 0.0f);
    for (int i = 0; i < 10; ++i) drawnFrame();
    EXPECT_EQ(fade->m_CurrentScreenOverlayColor, Color(1, 0, 0, 0.5f));
    // The target is checked too: if the white fade's target were still held, later frames would
    // pull the colour away again.
    EXPECT_EQ(fade->m_TargetScreenOverlayColor, Color(1, 0, 0, 0.5f));
}

TEST_F(Presentation, RetransformAppliesForItsBrandingOrPlatform) {
    // These are static and outlive the test, so they are kept here and put back at the end.
    const std::string branding = Data::branding, platform = Data::platform;
    Data::branding = "PemkoGames";
    Data::platform = "Android";
    struct Case {
        const char* branding;
        const char* platform;
        bool applies;
    };
    // Two empty lists apply everywhere. Otherwise one match is enough, as the last case shows with
    // a foreign branding and the right platform. An empty list beside a filled one does not count
    // as a match, so "" with "iOS" is refused on Android.
    const Case cases[] = {{"", "", true},      {"PemkoGames,Zuvo", "", true},
                          {"Zuvo", "", false}, {"", "iOS Android", true},
                          {"", "iOS", false},  {"Zuvo", "Android", true}};
    for (const Case& c : cases) {
        GameObject* logo = Child(cameraObject, "Logo");
        auto* sprite = logo->AddComponent<UISprite>();
        auto* layout = logo->AddComponent<Retransform>();
        layout->branding = c.branding;
        layout->platform = c.platform;
        layout->newPosition = {10, 20, 0};
        layout->newScale = {2, 2, 1};
        // The fractions are cut off, not rounded: 64.7 becomes 64, where rounding would give 65.
        layout->newDimensions = {64.7f, 32.2f};
        Frames(1);
        EXPECT_EQ(logo->transform()->localPosition() == Vector3(10, 20, 0), c.applies)
            << c.branding << "/" << c.platform;
        EXPECT_EQ(sprite->width == 64 && sprite->height == 32, c.applies)
            << c.branding << "/" << c.platform;
        // Switched on after the layout has already been applied, so the script has to act again on
        // a later frame for the width to go from 64 to the full screen's.
        layout->useFullScreenDimension = true;
        Frames(1);
        if (c.applies) {
            EXPECT_EQ(sprite->width, kWidth);
        }
        Object::DestroyImmediate(logo);
    }
    Data::branding = branding;
    Data::platform = platform;
}

TEST_F(Presentation, MedalPopsUpUnderTheAnchorWithLocalisedTexts) {
    GameObject* menu = Child(cameraObject, "Menu");
    GenericFunctionsScript::Medal(3);
    ASSERT_EQ(menu->transform()->childCount(), 1);
    GameObject* anchor = Child(cameraObject, "Anchor");
    // The menu still exists, yet the second medal goes to the anchor: the menu is used only while
    // there is no anchor.
    GenericFunctionsScript::Medal(2);
    ASSERT_EQ(anchor->transform()->childCount(), 1);
    GameObject* medal = anchor->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(medal->layer(), anchor->layer());
    const auto* header =
        medal->transform()->Find("MedalHeader")->gameObject()->GetComponent<UILabel>();
    const auto* description =
        medal->transform()->Find("MedalDescription")->gameObject()->GetComponent<UILabel>();
    EXPECT_EQ(header->key, "Medal2HeaderText");
    EXPECT_EQ(description->key, "Medal2DescriptionText");
    EXPECT_EQ(header->text, Localization::Main().Get("Medal2HeaderText"));
    EXPECT_NE(description->text, "Medal2DescriptionText");
}

namespace {
// Gives the wait a behaviour to run on. The flag is set only when the awaited wait returns, so it
// tells the test whether the coroutine got past it.
class SkippableWaiter : public Behaviour {
    TV_CLASS(SkippableWaiter, Behaviour)
public:
    bool done = false;
    Coroutine Wait(float seconds) {
        co_await GenericFunctionsScript::WaitForSecondsSkippable(seconds);
        done = true;
    }
};
}  // namespace

#include "platform/core/Reflection.h"
TV_REGISTER_CLASS(SkippableWaiter) {}

TEST_F(Presentation, TheSkippableWaitEndsOnTimeOrWhenSpaceIsReleased) {
    auto* skipped = GameObject::Create("Skipped")->AddComponent<SkippableWaiter>();
    skipped->StartCoroutine(skipped->Wait(1.0f));
    Frames(10);
    EXPECT_FALSE(skipped->done);
    InputState& input = Input::state();
    // The input frame is begun by hand and the event applied before the step, so that the scripts
    // see the key change in exactly that frame. Pressing alone must not end the wait; the release
    // does, long before the full second is over.
    input.BeginFrame();
    input.Apply(InputEvent::KeyDown(KeyCode::Space));
    World::Get().StepFrame();
    EXPECT_FALSE(skipped->done);
    input.BeginFrame();
    input.Apply(InputEvent::KeyUp(KeyCode::Space));
    World::Get().StepFrame();
    EXPECT_TRUE(skipped->done);

    Frames(1);  // the release is over
    auto* timed = GameObject::Create("Timed")->AddComponent<SkippableWaiter>();
    timed->StartCoroutine(timed->Wait(0.5f));
    // 0.5 s is 32 frames: after 30 the wait must still hold, after 33 it must be over.
    Frames(FramesFor(0.5f) - 2);
    EXPECT_FALSE(timed->done);
    Frames(3);
    EXPECT_TRUE(timed->done);
}
