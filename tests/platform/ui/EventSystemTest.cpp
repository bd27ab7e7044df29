/*
 * Drives a small interface scene with simulated pointer frames and checks which object receives
 * each click and hover. The scene has a full-screen background and two overlapping buttons, whose
 * components name methods to be called on the root object. The log component on that root
 * registers those methods for reflection and records one line per call, with the name of the
 * object UICamera reports as current. Tests move or press the pointer frame by frame, then read
 * the log, the hovered object or the sprite colours.
 */
#include "UIFixture.h"

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventTrigger.h"
#include "platform/ui/UIPanel.h"

using namespace tv;

namespace {

// Stands for the interface component: records what reached it and which object it was for.
class EventLog : public Behaviour {
    TV_CLASS(EventLog, Behaviour)
public:
    std::vector<std::string> lines;
    void OnClick() { lines.push_back("click " + Name()); }
    void OnMouseOver() { lines.push_back("over " + Name()); }
    void OnMouseOverBackground() { lines.push_back("background " + Name()); }

private:
    // The log sits on the root, so its own object's name would tell nothing; the object an event
    // is for is asked of UICamera instead. "?" marks a call that came with no current object.
    static std::string Name() {
        const GameObject* object = UICamera::currentObject();
        return object ? object->name() : "?";
    }
};

}  // namespace

// These strings must match the names set in functionName and onHoverOver below, since the compiler
// does not check one against the other.
TV_REGISTER_CLASS(EventLog) {
    c.Method("OnClick", &EventLog::OnClick);
    c.Method("OnMouseOver", &EventLog::OnMouseOver);
    c.Method("OnMouseOverBackground", &EventLog::OnMouseOverBackground);
}

class EventSystem : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        log = root->AddComponent<EventLog>();
        panel = Child(cameraObject, "Panel");
        // The background: a full-screen collider without a widget, reporting hover.
        GameObject* background = Child(panel, "Background");
        background->AddComponent<BoxCollider>()->size = {2000.0f, 2000.0f, 1.0f};
        auto* trigger = background->AddComponent<UIEventTrigger>();
        trigger->target = root;
        trigger->onHoverOver = "OnMouseOverBackground";
        // Two overlapping buttons: "Low" at depth 1, "High" at depth 5 over its right half.
        low = Wire(Button(panel, "Low", 0, 0, 200, 100, 1));
        // Low covers x from -100 to 100 and High from 0 to 200, so x = -60 meets only Low, 50
        // meets both and 150 only High.
        high = Wire(Button(panel, "High", 100, 0, 200, 100, 5));
    }

    // Both buttons report to the same root with the same method names, so their log lines differ
    // only in the object name.
    UIButton* Wire(UISprite* sprite) const {
        auto* button = sprite->gameObject()->AddComponent<UIButton>();
        button->target = root;
        button->functionName = "OnClick";
        auto* trigger = sprite->gameObject()->AddComponent<UIEventTrigger>();
        trigger->target = root;
        trigger->onHoverOver = "OnMouseOver";
        return button;
    }

    // The first frame only moves the pointer, so a hover line may come before the click. Callers
    // therefore read the last line of the log.
    void Click(float x, float y) {
        Frame(x, y);
        Frame(x, y, Pointer::Click);
    }

    EventLog* log = nullptr;
    GameObject* panel = nullptr;
    UIButton* low = nullptr;
    UIButton* high = nullptr;
};

TEST_F(EventSystem, TheTopMostButtonUnderThePointerGetsTheClick) {
    struct Case {
        const char* where;
        float x;
        std::string expected;
    };
    const Case cases[] = {
        {"only the low button", -60, "click Low"},
        {"both: the higher depth wins", 50, "click High"},
        {"only the high button", 150, "click High"},
    };
    for (const Case& c : cases) {
        // Emptied so that the last line can only come from this case; the assertion below keeps
        // back() off an empty vector.
        log->lines.clear();
        Click(c.x, 0);
        ASSERT_FALSE(log->lines.empty()) << c.where;
        EXPECT_EQ(log->lines.back(), c.expected) << c.where;
    }
}

TEST_F(EventSystem, PanelDepthComesBeforeWidgetDepth) {
    // A button of depth 0 on a panel above outranks the depth-5 one on a panel without depth.
    GameObject* popup = Child(cameraObject, "Popup");
    popup->AddComponent<UIPanel>()->depth = 10;
    // This button covers x from 25 to 75, so at x = 50 it competes with both Low and High.
    Wire(Button(popup, "Popup Button", 50, 0, 50, 50, 0));
    Click(50, 0);
    EXPECT_EQ(log->lines.back(), "click Popup Button");
}

TEST_F(EventSystem, HiddenAndDisabledButtonsArePassedOver) {
    struct Case {
        const char* how;
        void (*hide)(GameObject* high);
        // Must undo what hide did, because all the cases run in turn on one scene.
        void (*show)(GameObject* high);
    };
    const Case cases[] = {
        {"object deactivated", [](GameObject* o) { o->SetActive(false); },
         [](GameObject* o) { o->SetActive(true); }},
        {"faded out", [](GameObject* o) { o->GetComponent<UISprite>()->SetAlpha(0.0f); },
         [](GameObject* o) { o->GetComponent<UISprite>()->SetAlpha(1.0f); }},
        {"button disabled", [](GameObject* o) { o->GetComponent<UIButton>()->SetEnabled(false); },
         [](GameObject* o) { o->GetComponent<UIButton>()->SetEnabled(true); }},
        {"collider disabled",
         [](GameObject* o) { o->GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject* o) { o->GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"its panel faded out", [](GameObject* o) { o->AddComponent<UIPanel>()->alpha = 0.0f; },
         [](GameObject* o) { Object::DestroyImmediate(o->GetComponent<UIPanel>()); }},
    };
    // With High out of play, x = 50 must fall through to Low, and x = 150, which Low does not
    // reach, to the background.
    for (const Case& c : cases) {
        c.hide(high->gameObject());
        log->lines.clear();
        Click(50, 0);
        ASSERT_FALSE(log->lines.empty()) << c.how;
        EXPECT_EQ(log->lines.back(), "click Low") << c.how;
        log->lines.clear();
        Click(150, 0);
        // The whole log is compared: leaving Low gives one hover line, and the click adds none
        // because the background has no button component.
        EXPECT_EQ(log->lines, std::vector<std::string>{"background Background"}) << c.how;
        c.show(high->gameObject());
        // Runs a frame away from both buttons, so the next case does not start with the pointer
        // over the restored High.
        Frame(500, 500);
    }
}

TEST_F(EventSystem, HoverIsReportedOnChangeAndTheBackgroundReportsItsOwn) {
    Frame(-60, 0);
    // A second frame at the same spot must log nothing, so five frames give four lines.
    Frame(-60, 0);
    Frame(50, 0);
    Frame(350, 250);
    Frame(-60, 0);
    const std::vector<std::string> expected{"over Low", "over High", "background Background",
                                            "over Low"};
    EXPECT_EQ(log->lines, expected);
    EXPECT_EQ(UICamera::hoveredObject(), low->gameObject());
}

TEST_F(EventSystem, HoverFollowsAButtonThatAppearsUnderAStillPointer) {
    high->gameObject()->SetActive(false);
    Frame(150, 0);
    EXPECT_EQ(UICamera::hoveredObject()->name(), "Background");
    high->gameObject()->SetActive(true);
    // The pointer has not moved, so the hovered object has to be worked out anew without waiting
    // for movement.
    Frame(150, 0);
    EXPECT_EQ(UICamera::hoveredObject(), high->gameObject());
}

TEST_F(EventSystem, AClickNeedsPressAndReleaseOnTheSameObject) {
    Frame(-60, 0);
    Frame(-60, 0, Pointer::Press);
    Frame(150, 0);
    Frame(150, 0, Pointer::Release);
    // Hover lines are expected here, so only lines that start with "click" are ruled out; rfind at
    // position 0 tests just the start.
    for (const std::string& line : log->lines)
        EXPECT_EQ(line.rfind("click", 0), std::string::npos) << line;
    EXPECT_EQ(UICamera::pressedObject(), nullptr);
}

TEST_F(EventSystem, EventsArriveWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    Click(-60, 0);
    EXPECT_EQ(log->lines.back(), "click Low");
}

TEST_F(EventSystem, AReleaseNeverReachesAnObjectHiddenWhilePressed) {
    Frame(-60, 0);
    Frame(-60, 0, Pointer::Press);
    low->gameObject()->SetActive(false);
    log->lines.clear();
    Frame(-60, 0, Pointer::Release);
    for (const std::string& line : log->lines) EXPECT_NE(line, "click Low");
}

TEST_F(EventSystem, ButtonsTintOnHoverAndPress) {
    UISprite* sprite = low->gameObject()->GetComponent<UISprite>();
    // Without a fade the tint is complete within one frame, which lets the colours be compared
    // exactly.
    low->duration = 0.0f;
    // Has to be read before the first hover, which overwrites the sprite's colour.
    const Color normal = sprite->color;
    Frame(-60, 0);
    EXPECT_EQ(sprite->color, low->hover);
    Frame(-60, 0, Pointer::Press);
    EXPECT_EQ(sprite->color, low->pressed);
    Frame(-60, 0, Pointer::Release);
    EXPECT_EQ(sprite->color, low->hover);
    Frame(-400, 280);
    EXPECT_EQ(sprite->color, normal);
}

TEST_F(EventSystem, APhysicsRayFromTheInterfaceCameraFindsTheButtons) {
    // What the pointer component of the room does to learn that the pointer is on a button.
    const Ray ray = camera->ScreenPointToRay({kWidth / 2.0f - 60.0f, kHeight / 2.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->gameObject()->layer(), interfaceLayer);
}
