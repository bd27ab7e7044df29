/*
 * Tests the interface panel as a player meets it: the template's parts, the button that leads on
 * from each room, the wish cloud, the meters, the treat button and the pointer. Most tests set the
 * static GameData or enter a room through the fixture, step some frames and then read the panel's
 * objects. A wish goes through fixed stages: ShowCloud picks it, CheckCloud grants it and opens
 * the way on, and DeactivateClouds takes the cloud away later. Because these steps are timed, many
 * checks come in pairs just before and just after a deadline.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "framework/GameEvents.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventTrigger.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"

using namespace tabbyvale;

using namespace tv;

namespace {

bool Contains(const std::vector<std::string>& aList, const std::string& anItem) {
    return std::find(aList.begin(), aList.end(), anItem) != aList.end();
}

// Returns a marker text when there is no label, so a comparison fails with a readable message and
// not through a null pointer.
std::string LabelText(GameObject* anObject) {
    const UILabel* const tLabel = anObject->GetComponentInChildren<UILabel>(true);
    return tLabel ? tLabel->text : "<no label>";
}

}  // namespace

using InterfacePanel = PanelFixture;

// The scripts find these parts by path, component and function name, so a renamed or missing one
// would fail only when it is used. This test catches it in the template.
TEST_F(InterfacePanel, TemplateHoldsWhatTheScreensAndThePointerLookUp) {
    EXPECT_NE(Part("CookieButton"), nullptr);
    for (const char* tButton :
         {"LivingRoomButton", "DressingRoomButton", "ResultsButton", "KitchenButton"}) {
        GameObject* const tObject = Part(std::string("ForwardButtons/") + tButton);
        ASSERT_NE(tObject, nullptr) << tButton;
    }
    // Every button of the panel reports its name to the interface it sits under.
    for (const char* tButton :
         {"CookieButton", "ForwardButtons/LivingRoomButton", "ForwardButtons/ResultsButton",
          "BackwardButtons/BackToKitchenButton"}) {
        GameObject* const tObject = Part(tButton);
        ASSERT_NE(tObject, nullptr) << tButton;
        const UIButton* const tClick = tObject->GetComponent<UIButton>();
        const UIEventTrigger* const tHover = tObject->GetComponent<UIEventTrigger>();
        ASSERT_TRUE(tClick && tHover) << tButton;
        // The target must be the root object, since the click and hover functions are called there
        // by name.
        EXPECT_EQ(tClick->target.get(), root) << tButton;
        EXPECT_EQ(tClick->functionName, "OnClick");
        EXPECT_EQ(tHover->target.get(), root) << tButton;
        EXPECT_EQ(tHover->onHoverOver, "OnMouseOver");
    }
    for (GameObject* tMeter :
         {panel->happyMeter.get(), panel->hungryMeter.get(), panel->healthyMeter.get(),
          panel->energyMeter.get(), panel->xpMeter.get()}) {
        ASSERT_NE(tMeter, nullptr);
        const UISlider* const tSlider = tMeter->GetComponent<UISlider>();
        ASSERT_NE(tSlider, nullptr) << tMeter->name();
        // The fill is a separate widget that the slider resizes, so a slider without one would
        // show no value.
        EXPECT_NE(tSlider->foregroundWidget.get(), nullptr) << tMeter->name();
    }
    ASSERT_NE(panel->levelMeter.get(), nullptr);
    EXPECT_NE(panel->levelMeter->GetComponentInChildren<UILabel>(true), nullptr);
    ASSERT_NE(panel->cookie.get(), nullptr);
    EXPECT_NE(panel->cookie->GetComponentInChildren<UILabel>(true), nullptr);

    // The cloud's parts and the tweens the show and hide steps drive.
    ASSERT_NE(panel->clouds.get(), nullptr);
    GameObject* const tCloud = Part("Clouds/Cloud");
    ASSERT_NE(tCloud, nullptr);
    // The cloud needs both tweens, for fading and for scaling; the first bubble below needs the
    // scale alone, the other two need both.
    EXPECT_TRUE(tCloud->GetComponent<TweenAlpha>() && tCloud->GetComponent<TweenScale>());
    EXPECT_TRUE(Part("Clouds/Cloud/CloudBubble1")->GetComponent<TweenScale>());
    for (const char* tBubble : {"Clouds/Cloud/CloudBubble2", "Clouds/Cloud/CloudBubble3"}) {
        EXPECT_TRUE(Part(tBubble)->GetComponent<TweenScale>() &&
                    Part(tBubble)->GetComponent<TweenAlpha>())
            << tBubble;
    }
    EXPECT_NE(Part("Clouds/Cloud/CloudIcon")->GetComponent<UISprite>(), nullptr);
    EXPECT_NE(panel->forwardButtons->GetComponent<TweenScale>(), nullptr);
    // Nothing to wish for and no way on until a room is entered.
    EXPECT_FALSE(CloudShown());
    EXPECT_FALSE(WayOnShown());
}

// One frame after the room changes, the panel must have switched its buttons, its list of wishes
// and the clothes bar.
TEST_F(InterfacePanel, EachRoomOffersExactlyOneWayOnAndItsOwnWishes) {
    struct Case {
        Room room;
        bool living, dressing, results, clothesBar;
        std::vector<std::string> wishes;
    };
    const std::vector<Case> cases = {
        {Room::Kitchen, true, false, false, false, panel->kitchenItems()},
        {Room::LivingRoom, false, true, false, false, panel->livingRoomItems()},
        {Room::DressingRoom, false, false, true, true, panel->dressingRoomItems()},
    };
    GameObject* const tClothesBar = GameObject::Create("DressingPanel");
    // A plain object takes the place of the clothes bar, as the test reads nothing from it but
    // whether it is active.
    panel->dressingRoom = tClothesBar;
    for (const Case& c : cases) {
        GameData::currentRoom = c.room;
        Frames(1);
        EXPECT_EQ(panel->livingRoomButton->activeSelf(), c.living) << c.room;
        EXPECT_EQ(panel->dressingRoomButton->activeSelf(), c.dressing) << c.room;
        EXPECT_EQ(panel->resultsButton->activeSelf(), c.results) << c.room;
        // The kitchen button belongs to the same group but is never the way on from any of the
        // three rooms.
        EXPECT_FALSE(panel->kitchenButton->activeSelf()) << c.room;
        EXPECT_EQ(tClothesBar->activeSelf(), c.clothesBar) << c.room;
        EXPECT_EQ(panel->cloudItems(), c.wishes) << c.room;
    }
    // A value that is none of the rooms changes no button and no wish list, but the clothes bar
    // goes.
    GameData::currentRoom = static_cast<Room>(ROOM_NAMES.size());
    Frames(1);
    EXPECT_TRUE(panel->resultsButton->activeSelf());
    EXPECT_FALSE(tClothesBar->activeSelf());
    EXPECT_EQ(panel->cloudItems(), panel->dressingRoomItems());
}

TEST_F(InterfacePanel, WishListsNameTheObjectsAndClothesThatGrantThem) {
    EXPECT_EQ(panel->kitchenItems(),
              (std::vector<std::string>{"FoodBowl", "WaterBowl", "LitterBox", "MediKit"}));
    EXPECT_EQ(panel->livingRoomItems(),
              (std::vector<std::string>{"ToyRubberDuck", "ToyMouse", "ToySneaker", "ToyWoolenBall",
                                        "CardboardBox", "CatBasket"}));
    const std::vector<std::string>& tClothes = panel->dressingRoomItems();
    // Six hats, six collars and six shirts, in that order, so index 6 is the first collar.
    ASSERT_EQ(tClothes.size(), 18u);
    EXPECT_EQ(tClothes.front(), "Hat1");
    EXPECT_EQ(tClothes[6], "Collar1");
    EXPECT_EQ(tClothes.back(), "Tshirt6");
    // Pressed through the screens' dispatcher, a clothing button grants the wish for that very
    // piece and no other; the seventh and eighth of each kind grant none.
    GameData::currentRoom = Room::DressingRoom;
    for (const char* tKind : {"Hat", "Collar", "Tshirt"}) {
        for (int i = 1; i <= 8; ++i) {
            const std::string tButton = tKind + std::to_string(i) + "Button";
            for (const std::string& tWish : tClothes) {
                // Closes a way on that an earlier pair may have opened. The wish is set after the
                // reset, so that the reset cannot clear it.
                InterfacePanelScript::Of(panelObject)->ResetForRoom();
                panel->currentCloudItem = tWish;
                ui->OnButton(tButton);
                // Hat1Button grants Hat1 alone. Hat7Button matches no wish in the list, so it must
                // open nothing for any of the 18.
                EXPECT_EQ(WayOnShown(), tButton == tWish + "Button") << tButton << " for " << tWish;
            }
        }
    }
}

TEST_F(InterfacePanel, EveryWishComesUpWithItsPicture) {
    // Kitchen and living room wishes show "<wish>Icon", clothes show their own name.
    for (const Room tRoom : {Room::Kitchen, Room::LivingRoom, Room::DressingRoom}) {
        GameData::currentRoom = tRoom;
        Frames(1);
        std::set<std::string> tSeen;
        // ShowCloud chooses the wish itself, so it is called until each one has come up. The set
        // counts different wishes, and the limit of 400 calls turns a wish that never appears into
        // a failed check below.
        for (int i = 0; i < 400 && tSeen.size() < panel->cloudItems().size(); ++i) {
            panel->ShowCloud();
            ASSERT_TRUE(Contains(panel->cloudItems(), panel->currentCloudItem))
                << panel->currentCloudItem;
            tSeen.insert(panel->currentCloudItem);
            const UISprite* const tIcon = Part("Clouds/Cloud/CloudIcon")->GetComponent<UISprite>();
            // FoodBowl needs the picture "FoodBowlIcon", whereas Hat1 uses "Hat1".
            const std::string tExpected = tRoom == Room::DressingRoom
                                              ? panel->currentCloudItem
                                              : panel->currentCloudItem + "Icon";
            EXPECT_EQ(tIcon->spriteName, tExpected);
            // A name alone proves little: the sprite must also be found under it.
            EXPECT_NE(tIcon->sprite(), nullptr) << "no picture " << tIcon->spriteName;
        }
        EXPECT_EQ(tSeen.size(), panel->cloudItems().size()) << tRoom;
    }
}

// Follows one wish from start to end. The checks at about 1.9 s and 2.1 s enclose the two-second
// delay, and those at 0.9 s and 1.1 s after the grant enclose the cloud's removal.
TEST_F(InterfacePanel, RoomEntryShowsTheCloudTwoSecondsLaterAndMeetingItOpensTheWayOn) {
    EnterRoom(Room::Kitchen);
    Run(1);
    EXPECT_FALSE(CloudShown());
    EXPECT_FALSE(WayOnShown());
    EXPECT_TRUE(panel->livingRoomButton->activeSelf());
    // An empty string means that no wish is current; CheckCloud must grant nothing in that state.
    EXPECT_EQ(panel->currentCloudItem, "");

    Run(FramesFor(1.9f));
    EXPECT_FALSE(CloudShown());
    Run(FramesFor(0.2f));
    ASSERT_TRUE(CloudShown());
    EXPECT_TRUE(Contains(panel->kitchenItems(), panel->currentCloudItem))
        << panel->currentCloudItem;
    EXPECT_EQ(TimesStarted("CloudPopUp"), 1);
    EXPECT_FALSE(WayOnShown());
    // The cloud fades in and stays.
    Run(FramesFor(1.5f));
    EXPECT_TRUE(CloudShown());
    EXPECT_FLOAT_EQ(Part("Clouds/Cloud")->GetComponent<UIWidget>()->alpha(), 1.0f);

    const std::string tWish = panel->currentCloudItem;
    // Called directly, in place of a click on the wished object.
    panel->CheckCloud();
    // CheckCloud ran outside a Run, so its sounds are collected by hand before they are counted.
    // The counts that directly follow a Run need no such call.
    CollectSounds();
    EXPECT_EQ(TimesStarted("RewardAwarded"), 1);
    ASSERT_TRUE(WayOnShown());
    EXPECT_TRUE(panel->forwardButtons->GetComponent<TweenScale>()->enabled());
    EXPECT_TRUE(panel->livingRoomButton->activeSelf());
    // The cloud fades out and is gone a second later; the wish stays current.
    Run(FramesFor(0.9f));
    EXPECT_TRUE(CloudShown());
    Run(FramesFor(0.2f));
    EXPECT_FALSE(CloudShown());
    // The wish stays current after it was granted, which is why it can be met a second time in the
    // next test.
    EXPECT_EQ(panel->currentCloudItem, tWish);
    EXPECT_EQ(panel->forwardButtons->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(InterfacePanel, MeetingTheWishAgainRewardsAgainButDoesNotPopTheButtonAgain) {
    GameData::currentRoom = Room::Kitchen;
    Frames(1);
    panel->ShowCloud();
    panel->CheckCloud();
    Run(FramesFor(1.5f));
    TweenScale* const tPop = panel->forwardButtons->GetComponent<TweenScale>();
    // The pop of the first grant must be over by now; otherwise the check after the second grant
    // could not tell a new pop from the old one.
    ASSERT_FALSE(tPop->enabled());

    panel->CheckCloud();
    CollectSounds();
    // The count runs over the whole test, so two means one reward for each grant.
    EXPECT_EQ(TimesStarted("RewardAwarded"), 2);
    EXPECT_FALSE(tPop->enabled());
    // The cloud's hide starts again in full: its tween runs and a new removal is scheduled.
    EXPECT_TRUE(Part("Clouds/Cloud")->GetComponent<TweenScale>()->enabled());
    EXPECT_TRUE(panel->IsInvoking("DeactivateClouds"));
}

TEST_F(InterfacePanel, AWishOfTheLastRoomIsNeverGrantedInTheNext) {
    GameData::currentRoom = Room::Kitchen;
    Frames(1);
    // Shows a wish without the two-second wait. It is never granted here, so any reward counted
    // later would come from the next room.
    panel->ShowCloud();
    ASSERT_NE(panel->currentCloudItem, "");
    ASSERT_TRUE(CloudShown());

    EnterRoom(Room::LivingRoom);
    EXPECT_EQ(panel->currentCloudItem, "");
    EXPECT_FALSE(CloudShown());
    EXPECT_FALSE(WayOnShown());
    // Clicking the kitchen's wished object (or anything) before the new cloud grants nothing.
    panel->CheckCloud();
    Run(FramesFor(1.0f));
    EXPECT_FALSE(WayOnShown());
    EXPECT_EQ(TimesStarted("RewardAwarded"), 0);
    // 1.0 s and 1.1 s add up to 2.1 s, just past the delay, so the cloud is now up with a wish of
    // the new room.
    Run(FramesFor(1.1f));
    ASSERT_TRUE(CloudShown());
    EXPECT_TRUE(Contains(panel->livingRoomItems(), panel->currentCloudItem))
        << panel->currentCloudItem;
}

// The grant schedules a removal one second later. The room changes at 0.5 s and the run ends at
// 2.0 s, so a removal that was not cancelled would fall due in between and hide the new cloud.
TEST_F(InterfacePanel, AHideBeforeRoomEntryDoesNotTakeTheNextCloudAway) {
    GameData::currentRoom = Room::Kitchen;
    Frames(1);
    panel->ShowCloud();
    panel->CheckCloud();
    Run(FramesFor(0.5f));
    // Straight on and a new cloud at once: the old hide's deactivation must not hit it.
    EnterRoom(Room::LivingRoom);
    // Drops the delayed cloud of the room entry, so that the one shown by hand is the only one
    // being tested.
    ui->CancelInvoke("ShowCloud");
    panel->ShowCloud();
    Run(FramesFor(1.5f));
    EXPECT_TRUE(CloudShown());
}

TEST_F(InterfacePanel, DeveloperKeysActOnlyWithCheatsOn) {
    struct Case {
        bool cheats;
        KeyCode key;
        bool cloudAfter;
        bool wayOnAfter;
    };
    // With cheats on, key 1 shows a cloud, key 9 grants the wish and key 0 hides the cloud without
    // granting. After 9 and 0 the cloud still counts as shown, because its removal is only
    // scheduled and two frames are far too few to reach it.
    const Case cases[] = {
        {false, KeyCode::Alpha1, false, false}, {false, KeyCode::Alpha9, true, false},
        {false, KeyCode::Alpha0, true, false},  {true, KeyCode::Alpha1, true, false},
        {true, KeyCode::Alpha9, true, true},    {true, KeyCode::Alpha0, true, false},
    };
    for (const Case& c : cases) {
        GameData::currentRoom = Room::Kitchen;
        // The cases share one panel, so the way on opened by key 9 has to be closed before the
        // next case.
        panel->forwardButtons->SetActive(false);
        panel->ResetCloud();
        // Keys 9 and 0 act on a cloud that is up; key 1 on none.
        if (c.key != KeyCode::Alpha1) panel->ShowCloud();
        Data::cheats = c.cheats;
        // The order matters: BeginFrame ends the previous frame's key events, then the press is
        // applied, then the world steps and sees it. The release follows in a frame of its own, so
        // the key is up again before the next case.
        Input::state().BeginFrame();
        Input::state().Apply(InputEvent::KeyDown(c.key));
        World::Get().StepFrame();
        Input::state().BeginFrame();
        Input::state().Apply(InputEvent::KeyUp(c.key));
        World::Get().StepFrame();
        // Turns the key code into its digit for the failure text: Alpha9 minus Alpha0 is 9.
        const int tKey = static_cast<int>(c.key) - static_cast<int>(KeyCode::Alpha0);
        EXPECT_EQ(CloudShown(), c.cloudAfter) << "cheats " << c.cheats << " key " << tKey;
        EXPECT_EQ(WayOnShown(), c.wayOnAfter) << "cheats " << c.cheats << " key " << tKey;
        EXPECT_EQ(panel->IsInvoking("DeactivateClouds"), c.cheats && c.key != KeyCode::Alpha1)
            << "cheats " << c.cheats << " key " << tKey;
    }
}

// The state is plain static data without any notice of change, so one frame must be enough for the
// panel to read it again. The cases cover an empty and a full bar.
TEST_F(InterfacePanel, MetersAndCountersFollowTheGameStateEveryFrame) {
    struct Case {
        float happy, hungry, healthy, energy, xp, level;
        int cookies;
        const char* levelText;
    };
    const Case cases[] = {
        {0.5f, 0.25f, 1.0f, 0.0f, 0.75f, 1.0f, 0, "1"},
        {0.1f, 0.9f, 0.3f, 0.6f, 0.05f, 3.0f, 7, "3"},
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 5.0f, 125, "5"},
    };
    for (const Case& c : cases) {
        GameData::happy = c.happy;
        GameData::hungry = c.hungry;
        GameData::healthy = c.healthy;
        GameData::energy = c.energy;
        GameData::xp = c.xp;
        GameData::level = c.level;
        GameData::AmountOfCookies = c.cookies;
        Frames(1);
        EXPECT_FLOAT_EQ(panel->happyMeter->GetComponent<UISlider>()->value, c.happy);
        EXPECT_FLOAT_EQ(panel->hungryMeter->GetComponent<UISlider>()->value, c.hungry);
        EXPECT_FLOAT_EQ(panel->healthyMeter->GetComponent<UISlider>()->value, c.healthy);
        EXPECT_FLOAT_EQ(panel->energyMeter->GetComponent<UISlider>()->value, c.energy);
        EXPECT_FLOAT_EQ(panel->xpMeter->GetComponent<UISlider>()->value, c.xp);
        // The level is a float but is shown as a whole number: 3.0 gives "3".
        EXPECT_EQ(LabelText(panel->levelMeter), c.levelText);
        EXPECT_EQ(LabelText(panel->cookie), std::to_string(c.cookies));
        // The bar shows the value: its fill is that share of the full width.
        const UISlider* const tHappy = panel->happyMeter->GetComponent<UISlider>();
        // The width is rounded to whole pixels: a full width of 200 at a value of 0.25 would give
        // 50.
        EXPECT_EQ(tHappy->foregroundWidget->width,
                  static_cast<int>(std::lround(tHappy->fullWidth * c.happy)));
    }
}

// The room is set directly and no cloud is shown, so the wish is still empty when CheckCloud is
// called. It must start neither a reward nor a hide.
TEST_F(InterfacePanel, WithoutAWishNothingIsGranted) {
    GameData::currentRoom = Room::Kitchen;
    Frames(1);
    panel->CheckCloud();
    Run(2);
    EXPECT_FALSE(WayOnShown());
    EXPECT_EQ(TimesStarted("RewardAwarded"), 0);
    EXPECT_FALSE(panel->IsInvoking("DeactivateClouds"));
}

TEST_F(InterfacePanel, ARoomSwitchGivesTheTreatButtonBack) {
    GameObject* const tTreat = Part("CookieButton");
    ASSERT_NE(tTreat, nullptr);
    // The path kept in InterfaceScript must lead to this very object, so a moved or renamed button
    // is noticed here.
    ASSERT_EQ(tv::GameObject::FindIncludingInactive(InterfaceScript::COOKIE_BUTTON_PATH), tTreat);
    // As a thrown treat leaves it: no clicks and no hover until the cat has eaten.
    tTreat->GetComponent<UIButton>()->SetEnabled(false);
    tTreat->GetComponent<UIEventTrigger>()->SetEnabled(false);
    ui->kittyTreatActive = true;
    // Entering any room must undo all three changes; otherwise a treat cut short by the switch
    // would leave its button dead.
    EnterRoom(Room::LivingRoom);
    EXPECT_TRUE(tTreat->GetComponent<UIButton>()->enabled());
    EXPECT_TRUE(tTreat->GetComponent<UIEventTrigger>()->enabled());
    EXPECT_FALSE(ui->kittyTreatActive);
}

// The cat's turn to the treat lets the treat's dance go on; a reset cat ends the treat.
TEST_F(InterfacePanel, TheCatsTreatCallsReachTheScreens) {
    ui->kittyTreatActive = true;
    ui->cookieWaitTimer = 0.0f;
    GameEvents::catFacedTreat.Emit();
    // A timer of 0 stands still, and the small value 0.01 sets it going. No frame is stepped after
    // Emit, so the handler must have run within the call.
    EXPECT_EQ(ui->cookieWaitTimer, 0.01f);
    EXPECT_TRUE(ui->kittyTreatActive);

    ui->cookieWaitTimer = 1.5f;
    // The reset has to clear both the timer and the flag, even in the middle of a running treat.
    GameEvents::catReset.Emit();
    EXPECT_EQ(ui->cookieWaitTimer, 0.0f);
    EXPECT_FALSE(ui->kittyTreatActive);
}

TEST_F(InterfacePanel, ThePointerOverAButtonIsKnownToTheScreens) {
    Frames(1);
    const Vector3 tOnTreat =
        camera->WorldToScreenPoint(Part("CookieButton")->transform()->position());
    // Screen points count from a corner, while Frame takes the pointer's place from the centre, so
    // half the size is taken off. A button in the exact centre would give 0 and 0.
    const float tX = tOnTreat.x - kWidth / 2.0f;
    const float tY = tOnTreat.y - kHeight / 2.0f;
    // The pointer must start off the buttons, or the check after the move would prove nothing.
    ASSERT_FALSE(ui->mouseIsOverButton);
    Frame(tX, tY);
    Frame(tX, tY);
    EXPECT_TRUE(ui->mouseIsOverButton);
    CollectSounds();
    // Two frames were spent over the button, yet the sound may start only once, on entering it.
    EXPECT_EQ(TimesStarted("Rollover"), 1);
}
