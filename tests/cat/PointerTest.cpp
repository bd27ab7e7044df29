// The pointer component in a small room: a floor, a hat on the cat on the "Cat" layer (the
// cat's own collider is only on in the living room), and the interface's links recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cat/FoodBowlScript.h"
#include "cat/ObjectFixture.h"
#include "cat/PointerFixture.h"
#include "platform/input/InputEvent.h"

using namespace tabbyvale;

namespace {

// Tests name world points, and ClickAt and HoverAt project them through the camera placed here. A
// new target therefore has to lie in this view with no nearer collider in front of it, or the
// pointer lands on something else.
class PointerTest : public PointerFixture {
protected:
    static inline const tv::Vector3 kCatPosition{0.0f, 0.0f, -1.8f};
    // Straight above kCatPosition, 0.55 up, so the two constants belong together. Tests that click
    // the hat first have the cat at kCatPosition.
    static inline const tv::Vector3 kHat{0.0f, 0.55f, -1.8f};

    void SetUp() override {
        PointerFixture::SetUp();
        // Far enough back to see the whole floor from x = -5.5 to 5.5 near the front.
        camera->transform()->SetPosition(tv::Vector3(0.0f, 3.0f, 8.0f));
        // From (0, 3, 8) the direction (0, -3, -9) meets the floor at (0, 0, -1), which keeps the
        // walking area near the middle of the view.
        camera->transform()->SetRotation(tv::LookRotation(tv::Vector3(0.0f, -3.0f, -9.0f)));
        cat->transform()->SetPosition(kCatPosition);

        // Centred at y = -0.05 and 0.1 thick, so its top is at y = 0 and a click given with y = 0
        // lies on its surface. It reaches x = -10 to 10 and z = -10 to 2, further than the cat may
        // walk, so clicks outside the walking area still hit it.
        floor = MakeBox("Floor", "Floor", {0.0f, -0.05f, -4.0f}, {20.0f, 0.1f, 12.0f});
        Properties(floor, ObjectProperties::FLOOR);
        tv::GameObject* const tHat = MakeBox("CatHat", "Cat", kHat, {0.3f, 0.2f, 0.3f});
        // The hat is placed in world space first and then hung on the cat, so it follows the cat
        // and comes back under kHat when a test puts the cat back.
        tHat->transform()->SetParent(cat->transform());
        ClearSounds();
    }

    tv::GameObject* floor = nullptr;
};

// Both cases use the same box in the same place and differ only in its name, so the name alone
// decides whether the press goes on to the room behind the interface.
TEST_F(PointerTest, PressOverAButtonNeverReachesTheRoom) {
    struct Case {
        const char* uiObject;
        bool reachesRoom;
    };
    for (const Case tCase : {Case{"StartButton", false}, Case{"Background", true}}) {
        SCOPED_TRACE(tCase.uiObject);
        // A walk left over from an earlier case would look like a press that got through.
        catScript->ResetCatToIdle();
        // The interface sits far above the room, its camera looking at its own colliders.
        tv::GameObject* const tInterface = tv::GameObject::Create("Interface");
        tInterface->transform()->SetPosition(tv::Vector3(0.0f, 100.0f, 0.0f));
        tv::GameObject* const tUiCamera = tv::GameObject::Create("Camera");
        // The false keeps the camera's local place, so it moves up with its parent to (0, 100, 0)
        // instead of staying at the world origin. The button is five units ahead of it along z.
        tUiCamera->transform()->SetParent(tInterface->transform(), false);
        tv::Camera* const tCamera = tUiCamera->AddComponent<tv::Camera>();
        tCamera->orthographic = true;
        tv::GameObject* const tButton =
            MakeBox(tCase.uiObject, "Interface", {0.0f, 100.0f, 5.0f}, {40.0f, 40.0f, 0.1f});
        tButton->transform()->SetParent(tInterface->transform());
        // Starting from "Click" makes the result readable: the cursor changes to "Point" only if
        // the press reaches the floor, and stays as it is if the button takes it.
        mouse->SetCursor("Click");

        ClickAt({-2.0f, 0.0f, -3.0f});

        EXPECT_EQ(catScript->currentState == CatScript::WALK, tCase.reachesRoom);
        EXPECT_EQ(mouse->cursor.get(), Cursor(tCase.reachesRoom ? "Point" : "Click"));
        // Takes the camera and the button with it, as both are children. Otherwise the
        // "StartButton" box would still cover the view in the "Background" case.
        tv::Object::DestroyImmediate(tInterface);
    }
}

// The cases show limits of -4 and 4 in x and 0 at the front in z. A click at (5.2, 0.3) becomes
// (4, 0), one at (-5.5, -1) changes in x alone, and one inside the limits is kept.
TEST_F(PointerTest, FloorHitPointIsClampedToTheRoom) {
    struct Case {
        tv::Vector3 clicked;
        tv::Vector3 walkTarget;
    };
    const Case tCases[] = {
        {{5.2f, 0.0f, 0.3f}, {4.0f, 0.0f, 0.0f}},
        {{-5.5f, 0.0f, -1.0f}, {-4.0f, 0.0f, -1.0f}},
        {{-1.5f, 0.0f, -3.0f}, {-1.5f, 0.0f, -3.0f}},
    };
    for (const Case& tCase : tCases) {
        SCOPED_TRACE(testing::Message() << tCase.clicked.x << ", " << tCase.clicked.z);
        catScript->ResetCatToIdle();
        ClickAt(tCase.clicked);
        // The target means something only once the click has started a walk, so the case stops
        // here otherwise.
        ASSERT_EQ(catScript->currentState, CatScript::WALK);
        EXPECT_NEAR(catScript->moveTowardsPoint.x, tCase.walkTarget.x, 1e-3f);
        EXPECT_NEAR(catScript->moveTowardsPoint.y, 0.0f, 1e-3f);
        EXPECT_NEAR(catScript->moveTowardsPoint.z, tCase.walkTarget.z, 1e-3f);
    }
}

// The same click on the hat has three outcomes: petting in the living room, a meow with the happy
// clip in the kitchen, and a button message to the interface in the dressing room. Each case also
// checks that the other two outcomes did not happen.
TEST_F(PointerTest, ClickOnTheCatDependsOnTheRoom) {
    struct Case {
        Room room;
        CatScript::State state;
        int meows;
        std::vector<std::string> buttons;
    };
    const Case tCases[] = {
        {Room::LivingRoom, CatScript::PET_CAT, 0, {}},
        {Room::Kitchen, CatScript::IDLE, 1, {}},
        {Room::DressingRoom, CatScript::IDLE, 0, {"Show OffButton"}},
    };
    for (const Case& tCase : tCases) {
        SCOPED_TRACE(tCase.room);
        GameData::currentRoom = tCase.room;
        catScript->ResetCatToIdle();
        // Brings the hat back under the fixed click point as well.
        cat->transform()->SetPosition(kCatPosition);
        buttons.clear();
        // One frame runs in the new room before the click, and its sounds are then dropped, so the
        // meow count belongs to the click alone.
        Frame();
        ClearSounds();

        ClickAt(kHat);

        EXPECT_EQ(catScript->currentState, tCase.state);
        // Petting is the one outcome here that locks out further actions.
        EXPECT_EQ(catScript->NoActionAllowed, tCase.state == CatScript::PET_CAT);
        EXPECT_EQ(Started("Cat1MeowNormal2"), tCase.meows);
        EXPECT_EQ(anim->IsPlaying("Happy1_Animation"), tCase.meows > 0);
        EXPECT_EQ(buttons, tCase.buttons);
    }
}

// The living room comes first, so its ripple must be gone before the other rooms are tried. They
// look it up by name and would find a leftover one.
TEST_F(PointerTest, FloorClicksOnlyCountInTheLivingRoom) {
    for (const Room tRoom : {Room::LivingRoom, Room::Kitchen, Room::DressingRoom}) {
        SCOPED_TRACE(tRoom);
        GameData::currentRoom = tRoom;
        catScript->ResetCatToIdle();
        Frame();
        ClearSounds();
        const bool tLiving = tRoom == Room::LivingRoom;

        ClickAt({1.0f, 0.0f, -3.0f});
        // Time for the tap sound and the ripple to appear, yet far less than the ripple lasts.
        Seconds(0.25f);

        EXPECT_EQ(catScript->currentState == CatScript::WALK, tLiving);
        EXPECT_EQ(Started("TapFloor"), tLiving ? 1 : 0);
        tv::GameObject* const tRipple = tv::GameObject::Find("Shockwave(Clone)");
        EXPECT_EQ(tRipple != nullptr, tLiving);
        if (tRipple) {
            // Just above the floor's top at y = 0.
            EXPECT_NEAR(tRipple->transform()->position().y, 0.01f, 1e-3f);
            // It goes 2.1 s after the click.
            Seconds(2.0f);
            // The 0.25 s before and the 2 s here make 2.25 s since the click, a little past the
            // ripple's end.
            EXPECT_EQ(tv::GameObject::Find("Shockwave(Clone)"), nullptr);
        }
    }
}

// A press on the wall stands for a press on nothing useful, and its layer decides the result. On
// "Default" it ends the petting and sends one "turning off" message; on "MouseToWorld" the cat
// goes on being petted.
TEST_F(PointerTest, PressOnEmptySpaceWhilePettingSendsTheEmptyMessage) {
    struct Case {
        const char* layer;
        bool endsPetting;
    };
    for (const Case tCase : {Case{"Default", true}, Case{"MouseToWorld", false}}) {
        SCOPED_TRACE(tCase.layer);
        catScript->ResetCatToIdle();
        // Cleared before the petting click, so the empty list expected in the second case also
        // shows that petting itself sends no turning message.
        turningCat.clear();
        ClickAt(kHat);
        ASSERT_EQ(catScript->currentState, CatScript::PET_CAT);
        tv::GameObject* const tWall =
            MakeBox("Wall", tCase.layer, {0.0f, 5.0f, -8.0f}, {40.0f, 20.0f, 0.2f});

        // The wall's front is at z = -7.9, just behind this point. Seen from the camera at y = 3
        // the ray climbs towards y = 5, so it passes over the floor and the hat and meets only the
        // wall.
        ClickAt({0.0f, 5.0f, -7.8f});

        EXPECT_EQ(catScript->currentState,
                  tCase.endsPetting ? CatScript::WALK : CatScript::PET_CAT);
        EXPECT_EQ(turningCat, tCase.endsPetting ? std::vector<bool>{false} : std::vector<bool>{});
        // The next wall stands in the same place, so this one must go or it could take the press.
        tv::Object::DestroyImmediate(tWall);
    }
}

// The name sent to the interface is that of the parent with ObjectProperties, "CardboardBox", and
// not that of the collider, "ToyCardboardBox". The cat uses the object in both cases; only the
// check against the wish differs.
TEST_F(PointerTest, ClickOnAnObjectGrantsTheWishItIsNamedAs) {
    // The component and collider on the object, ObjectProperties on its parent (named as the
    // wish), like the cardboard box.
    tv::GameObject* const tParent = tv::GameObject::Create("CardboardBox");
    Properties(tParent, ObjectProperties::INTERACTIVEOBJECT);
    tv::GameObject* const tBox =
        MakeBox("ToyCardboardBox", "Interactiveobject", {2.0f, 0.2f, -2.5f}, {0.6f, 0.4f, 0.6f});
    tBox->transform()->SetParent(tParent->transform());
    // Disabled, so it runs no updates of its own, but the click still has to find it and hand it
    // to the cat.
    tBox->AddComponent<TestInteractiveobject>()->SetEnabled(false);

    for (const char* tWish : {"FoodBowl", "CardboardBox"}) {
        SCOPED_TRACE(tWish);
        catScript->ResetCatToIdle();
        cloudItem = tWish;
        cloudChecks = 0;
        ClearSounds();

        // On the front face of the box, which is at z = -2.2 and reaches from y = 0 to 0.4.
        ClickAt({2.0f, 0.3f, -2.2f});

        EXPECT_EQ(cloudChecks, cloudItem == "CardboardBox" ? 1 : 0);
        EXPECT_EQ(catScript->currentState, CatScript::USE_INTERACTIVEOBJECT);
        EXPECT_EQ(catScript->currentInteractiveobject.get(),
                  tBox->GetComponent<TestInteractiveobject>());
        EXPECT_GE(Started("ObjectPickUp"), 1);
    }
}

// Two clicks that leave the cat idle for different reasons: the table sends a turning message
// instead, and the stray box has no ObjectProperties to say what it is.
TEST_F(PointerTest, TurningTableAndUnmarkedObjectsAreNotHandedToTheCat) {
    tv::GameObject* const tTable =
        MakeBox("Platform", "TurningTable", {-2.0f, 0.1f, -2.5f}, {1.0f, 0.2f, 1.0f});
    // The type is the one stations carry, while the layer is the table's own.
    Properties(tTable, ObjectProperties::INTERACTIVEOBJECT);
    // On a pickable layer but without ObjectProperties.
    MakeBox("Stray", "Interactiveobject", {2.0f, 0.2f, -2.5f}, {0.6f, 0.4f, 0.6f});

    ClickAt({-2.0f, 0.2f, -2.5f});
    EXPECT_EQ(turningCat, std::vector<bool>{true});
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);

    // Set to "Click" so that ending on "None" shows the press itself changed the cursor.
    mouse->SetCursor("Click");
    ClickAt({2.0f, 0.4f, -2.5f});
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_FALSE(catScript->NoActionAllowed);
    EXPECT_EQ(mouse->cursor.get(), Cursor("None"));
}

// The game's stations and doors: their components are found on the clicked collider or a parent.
using PointerLookupTest = PointerTest;

// Runs one click against six set-ups: station or door, with or without its component, and the
// collider on the carrier or on a child. With a component the cat must get the carrier's own
// component or door; without one the click must change nothing.
TEST_F(PointerLookupTest, ClicksFindTheStationOrDoorAboveTheColliderOrAreIgnored) {
    enum class Kind { STATION, DOOR };
    struct Case {
        const char* what;
        Kind kind;
        bool withComponent;
        bool colliderOnChild;
    };
    const Case tCases[] = {
        {"station", Kind::STATION, true, false},
        {"child collider under a station", Kind::STATION, true, true},
        {"object without a station", Kind::STATION, false, true},
        {"door", Kind::DOOR, true, false},
        {"child collider under a door", Kind::DOOR, true, true},
        {"door without a Door", Kind::DOOR, false, true},
    };
    // The click point, kAt + (0, 0.1, 0.3) = (2, 0.3, -2.2), is on the front face in both layouts.
    // The child box is centred on kAt, and the carrier's box, centred on (1.5, 0, -2.5), spans x
    // from 0.5 to 2.5 and y up to 0.4.
    const tv::Vector3 kAt{2.0f, 0.2f, -2.5f};
    for (const Case& tCase : tCases) {
        SCOPED_TRACE(tCase.what);
        catScript->ResetCatToIdle();
        cat->transform()->SetPosition(kCatPosition);
        const bool tStation = tCase.kind == Kind::STATION;
        const char* const tLayer = tStation ? "Interactiveobject" : "Door";

        // The carrier holds the component and ObjectProperties; the collider is the carrier
        // itself or a child placed off its pivot.
        tv::GameObject* const tCarrier = tv::GameObject::Create(tStation ? "FoodBowl" : "Passage");
        tCarrier->transform()->SetPosition(kAt + tv::Vector3(-0.5f, -0.2f, 0.0f));
        tv::GameObject* const tDummy = tv::GameObject::Create("Dummy");
        tDummy->transform()->SetParent(tCarrier->transform());
        tDummy->transform()->SetPosition(tv::Vector3(1.5f, 0.0f, -1.8f));
        Properties(tCarrier,
                   tStation ? ObjectProperties::INTERACTIVEOBJECT : ObjectProperties::DOOR);
        // Stays null without a component, so the comparison below also demands that no station
        // from an earlier case is still held.
        tv::Behaviour* tComponent = nullptr;
        if (tCase.withComponent) {
            // The two component types are unrelated pointers, so one is cast to the shared base to
            // give the conditional a common type.
            tComponent = tStation
                             ? static_cast<tv::Behaviour*>(tCarrier->AddComponent<FoodBowlScript>())
                             : tCarrier->AddComponent<Door>();
        }
        if (tCase.colliderOnChild) {
            MakeBox("Part", tLayer, kAt, {0.6f, 0.4f, 0.6f})
                ->transform()
                ->SetParent(tCarrier->transform());
        } else {
            tCarrier->SetLayer(tv::LayerMask::NameToLayer(tLayer));
            tCarrier->AddComponent<tv::BoxCollider>()->size = {2.0f, 0.8f, 0.6f};
        }
        Frame();  // the station's Start builds its steps
        ClearSounds();

        ClickAt(kAt + tv::Vector3(0.0f, 0.1f, 0.3f));

        const CatScript::State tExpected =
            !tCase.withComponent ? CatScript::IDLE
                                 : (tStation ? CatScript::USE_INTERACTIVEOBJECT : CatScript::DOOR);
        EXPECT_EQ(catScript->currentState, tExpected);
        EXPECT_EQ(catScript->NoActionAllowed, tCase.withComponent);
        if (tStation) {
            EXPECT_EQ(catScript->currentInteractiveobject.get(), tComponent);
        } else {
            // The cat walks through, and turns to, the door itself.
            EXPECT_EQ(catScript->currentDoorObject.get(), tCase.withComponent ? tCarrier : nullptr);
            EXPECT_EQ(Started("ClickDoor"), tCase.withComponent ? 1 : 0);
        }
        // The cat lets go of the station or door before its carrier is destroyed.
        catScript->ResetCatToIdle();
        // Cleared by hand, because the case without a Door expects null here.
        catScript->currentDoorObject = nullptr;
        tv::Object::DestroyImmediate(tCarrier);
    }
}

// Resting on the hat for three frames gives one sound. Moving to the floor forgets the hat, so
// coming back gives the second.
TEST_F(PointerTest, RollOverSoundsOncePerNewlyHoveredObject) {
    HoverAt(kHat);
    HoverAt(kHat);
    HoverAt(kHat);
    EXPECT_EQ(Started("ObjectRollover"), 1);

    // The floor does not sound, but leaving the hat makes it new again.
    HoverAt({-2.0f, 0.0f, -3.0f});
    EXPECT_EQ(Started("ObjectRollover"), 1);
    // The first sound runs out before the second hover, so the second start does not depend on one
    // still playing. The pointer stays on the floor meanwhile.
    ASSERT_TRUE(FramesUntil([&] { return !Playing("ObjectRollover"); }, 5.0f));
    HoverAt(kHat);
    EXPECT_EQ(Started("ObjectRollover"), 2);
}

// A name without a texture leaves "Click" shown, which is also where each case starts. Over an
// interface button, asking for "None" gives "Point".
TEST_F(PointerTest, OnlyCursorsWithTexturesCanBeSelected) {
    ASSERT_NE(Cursor("Click"), nullptr);
    ASSERT_NE(Cursor("Point"), nullptr);
    ASSERT_NE(Cursor("None"), nullptr);
    EXPECT_NE(Cursor("Click"), Cursor("Point"));
    // Cursor() indexes the map, which would add a missing name, so only known names are asked for
    // before this count.
    EXPECT_EQ(mouse->cursors.size(), 3u);

    struct Case {
        const char* asked;
        bool overButton;
        const char* shown;
    };
    const Case tCases[] = {
        {"Click", false, "Click"}, {"Point", false, "Point"}, {"None", false, "None"},
        {"Pet", false, "Click"},   {"Grab1", false, "Click"}, {"", false, "Click"},
        {"None", true, "Point"},
    };
    for (const Case& tCase : tCases) {
        SCOPED_TRACE(testing::Message()
                     << tCase.asked << (tCase.overButton ? " over a button" : ""));
        // The flag is the interface's shared one and changes what SetCursor picks, so it is off
        // while the starting cursor is set and takes the case's value only afterwards.
        overButton = false;
        mouse->SetCursor("Click");
        overButton = tCase.overButton;
        mouse->SetCursor(tCase.asked);
        EXPECT_EQ(mouse->cursor.get(), Cursor(tCase.shown));
    }
}

// The sign is ignored, a move of 1 counts 0.5, and moves of 3 or 10 count the full 1. So (-3, 1)
// gives 1 + 0.5 = 1.5, and no move can exceed 2.
TEST_F(PointerTest, MovementMeasureCountsEachAxisUpToOne) {
    struct Case {
        float dx, dy, measure;
    };
    const Case tCases[] = {
        {0.0f, 0.0f, 0.0f},  {10.0f, 10.0f, 2.0f}, {1.0f, 0.0f, 0.5f},
        {0.0f, -1.0f, 0.5f}, {-3.0f, 1.0f, 1.5f},
    };
    tv::InputState& tInput = tv::Input::state();
    tInput.Apply(tv::InputEvent::Move(400.0f, 300.0f));
    // Its result is dropped: the call only makes (400, 300) the point the first case is measured
    // from.
    mouse->CalculateMouseMovement();
    for (const Case& tCase : tCases) {
        SCOPED_TRACE(testing::Message() << tCase.dx << ", " << tCase.dy);
        // Each case moves on from where the last one ended, so the expected value covers its own
        // step and not the sum.
        const tv::Vector3 tFrom = tv::Input::mousePosition();
        tInput.Apply(tv::InputEvent::Move(tFrom.x + tCase.dx, tFrom.y + tCase.dy));
        EXPECT_FLOAT_EQ(mouse->CalculateMouseMovement(), tCase.measure);
        EXPECT_FLOAT_EQ(mouse->mouseMovement, tCase.measure);
    }
}

}  // namespace
