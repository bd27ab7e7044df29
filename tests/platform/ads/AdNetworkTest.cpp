/*
 * Drives the advert network on a headless world in fixed time steps and compares the callbacks it
 * sends, in order, with expected lists. The fixture subscribes to the interstitial and
 * rewarded-video events and writes them down as text such as "cache Default"; a test steps some
 * frames and then takes the lines, which empties the list for the next comparison. Pointer input
 * is fed in with the frame step, so the tests can also tell which taps reach the game behind an
 * advert. World, clock and network are global, so the fixture resets them before and after a test.
 * The callback lists are tested on their own, without a world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdCallback.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

// A scene object of the game, made after the network: counts the pointer presses and releases
// it gets to see.
class PointerWatch : public tv::Behaviour {
    TV_CLASS(PointerWatch, tv::Behaviour)

public:
    int presses = 0;
    int releases = 0;
    void Update() override {
        // The input answers for the current frame only, so a press adds 1 in the frame it happens
        // and holding the button adds nothing more.
        presses += tv::Input::GetMouseButtonDown(0);
        releases += tv::Input::GetMouseButtonUp(0);
    }
};

TV_REGISTER_CLASS(PointerWatch) {}

namespace {

using tv::AdLocation;
using tv::AdNetwork;

// The addresses of a and b serve only as owner keys; their values are never read. Delivery follows
// the order of subscription and is not grouped by owner, hence a, b, A.
TEST(AdCallbackTest, SubscriptionsAreDeliveredAsOftenAsTheyWereMade) {
    tv::AdCallback<void(int)> callback;
    int a = 0, b = 0;
    std::vector<std::string> calls;
    callback.Subscribe(&a, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    callback.Subscribe(&b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    callback.Subscribe(&a, [&](int v) { calls.push_back("A" + std::to_string(v)); });
    callback.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "A1"}));

    calls.clear();
    EXPECT_TRUE(callback.Unsubscribe(&a));  // the most recent one of the owner
    callback.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));

    // Only "a" is left for this owner by now, and it goes. Unsubscribing an owner with nothing
    // left returns false rather than failing, and b's subscription is untouched.
    callback.UnsubscribeAll(&a);
    EXPECT_EQ(callback.count(&a), 0u);
    EXPECT_FALSE(callback.Unsubscribe(&a));
    EXPECT_EQ(callback.count(), 1u);
}

TEST(AdCallbackTest, AHandlerRemovedDuringADeliveryIsNotCalled) {
    tv::AdCallback<void()> callback;
    int first = 0, second = 0;
    int calls = 0;
    // The first handler removes the second while the delivery is running. The second must then be
    // skipped, since an owner that has unsubscribed may already be gone.
    callback.Subscribe(&first, [&] { callback.UnsubscribeAll(&second); });
    callback.Subscribe(&second, [&] { ++calls; });
    callback.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(AdCallbackTest, AQueryAnswersWithTheLastSubscriber) {
    tv::AdCallback<bool(const AdLocation&)> query;
    // Without a subscriber the answer is empty, which a caller can tell apart from a false.
    EXPECT_EQ(query.Invoke(AdLocation::Default()), std::nullopt);
    int owner = 0;
    query.Subscribe(&owner, [](const AdLocation&) { return true; });
    query.Subscribe(&owner, [](const AdLocation&) { return false; });
    // An empty optional does not equal false, so this passes only if a handler answered, and the
    // later one won over the true.
    EXPECT_EQ(query.Invoke(AdLocation::Default()), false);
}

// The network on a stepped world, every callback written down in order.
class AdNetworkTest : public testing::Test {
protected:
    // An eighth of a second is exact in binary, so adding up frames brings no rounding error and 8
    // frames are precisely one second.
    static constexpr float FRAME = 0.125f;

    // The network is created in the cleared world after the old state is gone. Recording starts
    // before the first frame, because "init" is sent in that frame and would otherwise be missed.
    void SetUp() override {
        tv::World::Get().Clear();
        tv::Time::SetFixedStep(FRAME);
        tv::Time::Reset();
        tv::Screen::SetHeadlessSize(800, 600);
        AdNetwork::Reset();
        AdNetwork::Create();
        Record();
    }
    // The handlers hold a pointer to this fixture, so the network is reset before the fixture
    // goes. The fixed step is set back to zero so that it does not carry over into other tests.
    void TearDown() override {
        tv::World::Get().Clear();
        AdNetwork::Reset();
        tv::Time::SetFixedStep(0.0f);
        tv::Time::Reset();
    }

    void Record() {
        tv::AdNetworkEvents& e = AdNetwork::events();
        // Builds a handler that writes the event's name and location. The inner lambda copies the
        // name, as the parameter is gone by the time the event arrives.
        auto note = [this](std::string aName) {
            return [this, aName](const AdLocation& l) {
                events.push_back(aName + " " + l.ToString());
            };
        };
        e.didInitialize.Subscribe(this,
                                  [this](bool s) { events.push_back(s ? "init" : "init failed"); });
        e.didCacheInterstitial.Subscribe(this, note("cache"));
        e.didDisplayInterstitial.Subscribe(this, note("display"));
        e.didCloseInterstitial.Subscribe(this, note("close"));
        e.didClickInterstitial.Subscribe(this, note("click"));
        e.didDismissInterstitial.Subscribe(this, note("dismiss"));
        // Carries an error besides the location, so it needs a handler of its own; the error's
        // name ends the line.
        e.didFailToLoadInterstitial.Subscribe(
            this, [this](const AdLocation& l, tv::AdImpressionError err) {
                events.push_back("fail " + l.ToString() + " " + std::string(tv::ToString(err)));
            });
        e.didCacheRewardedVideo.Subscribe(this, note("cache video"));
        e.willDisplayVideo.Subscribe(this, note("will display video"));
        e.didDisplayRewardedVideo.Subscribe(this, note("display video"));
        e.didCompleteRewardedVideo.Subscribe(this, [this](const AdLocation& l, int r) {
            events.push_back("complete " + l.ToString() + " " + std::to_string(r));
        });
        e.didCloseRewardedVideo.Subscribe(this, note("close video"));
        e.didDismissRewardedVideo.Subscribe(this, note("dismiss video"));
    }

    void Frame(const std::vector<tv::InputEvent>& input = {}) {
        tv::InputState& state = tv::Input::state();
        // The order matters: the new input frame is opened, the events are applied to it, and only
        // then does the world step, so that Update sees them in this same frame.
        state.BeginFrame();
        for (const auto& e : input) state.Apply(e);
        tv::World::Get().StepFrame();
    }
    void Run(float seconds) {
        // The cast drops a part frame: 1.0 s gives 8 frames, 0.3 s gives 2.
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) Frame();
    }
    // The callbacks since the last call.
    std::vector<std::string> Take() {
        // A moved-from vector may hold anything valid, so it is cleared to be surely empty for the
        // next callbacks.
        std::vector<std::string> out = std::move(events);
        events.clear();
        return out;
    }
    // Leaves an advert on screen and an empty list. It relies on settings that let the load
    // succeed within a second; the last Take drops the lines from caching and showing.
    void ShowCachedInterstitial() {
        AdNetwork::CacheInterstitial(AdLocation::Default());
        Run(1.0f);
        AdNetwork::ShowInterstitial(AdLocation::Default());
        Frame();
        ASSERT_TRUE(AdNetwork::showing().has_value());
        Take();
    }

    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

TEST_F(AdNetworkTest, CachingAnswersAfterTheDelay) {
    const struct {
        bool fill, loadErrors;
        const char* location;
        Strings answer;
    } cases[] = {
        {true, false, "A", {"cache A"}},
        {false, false, "B", {"fail B NoAdFound"}},
        {true, true, "C", {"fail C NetworkFailure"}},
    };
    // Gets "init" out of the way, so the cases see only their own answers.
    Frame();
    Take();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const AdLocation location(c.location);
        AdNetwork::settings().fillAvailable = c.fill;
        AdNetwork::settings().loadErrors = c.loadErrors;
        AdNetwork::CacheInterstitial(location);
        AdNetwork::CacheInterstitial(location);  // already loading: no second answer
        // Stops one frame short of the delay, when nothing may have arrived yet; two more frames
        // then carry it past. With a delay of 0.5 s that is 3 silent frames and an answer by the
        // fifth.
        Run(AdNetwork::settings().cacheDelay - FRAME);
        EXPECT_EQ(Take(), Strings{});
        Run(2 * FRAME);
        EXPECT_EQ(Take(), c.answer);
        EXPECT_EQ(AdNetwork::HasInterstitial(location), c.fill && !c.loadErrors);
    }
}

TEST_F(AdNetworkTest, AnAdvertShowsInTheNextFrameAndClosesByItself) {
    Frame();
    EXPECT_EQ(Take(), Strings{"init"});
    AdNetwork::SetAutoCacheAds(true);
    AdNetwork::CacheInterstitial(AdLocation::Default());
    Run(1.0f);
    AdNetwork::ShowInterstitial(AdLocation::Default());
    // The cached advert is spent by the call itself, before the frame that displays it.
    EXPECT_FALSE(AdNetwork::HasInterstitial(AdLocation::Default())) << "showing uses it up";
    Take();
    Frame();
    EXPECT_EQ(Take(), Strings{"display Default"});
    // One frame short of the full length, counted from the frame that displayed it. For an advert
    // of 2 s that is 15 frames still up, and the next one closes it.
    Run(AdNetwork::settings().advertLength - FRAME);
    EXPECT_TRUE(AdNetwork::showing().has_value());
    Frame();
    EXPECT_FALSE(AdNetwork::showing().has_value());
    EXPECT_EQ(Take(), (Strings{"close Default", "dismiss Default"}));
    Run(1.0f);
    EXPECT_EQ(Take(), Strings{"cache Default"}) << "automatic caching replaces it";
}

TEST_F(AdNetworkTest, AnUncachedShowLoadsFirstAndAFailedLoadShowsNothing) {
    // Nothing is cached and no frame has run, so "init" comes first. The load made for the show is
    // not reported as "cache"; the display follows directly.
    AdNetwork::ShowInterstitial(AdLocation::Default());
    Run(1.0f);
    EXPECT_EQ(Take(), (Strings{"init", "display Default"}));
    // Closes the first advert at once, with no frame needed. Its closing lines are taken here so
    // that the failure below stands alone.
    AdNetwork::PressClose();
    Take();

    AdNetwork::settings().loadErrors = true;
    AdNetwork::ShowInterstitial(AdLocation::LevelComplete());
    Run(1.0f);
    EXPECT_EQ(Take(), Strings{"fail Level Complete NetworkFailure"});
    EXPECT_FALSE(AdNetwork::showing().has_value());
}

TEST_F(AdNetworkTest, ThePlayerClosesOrClicksTheAdvert) {
    const struct {
        const char* where;
        bool onCloseButton;
        Strings answer;
    } cases[] = {
        {"close button", true, {"close Default", "dismiss Default"}},
        {"advert", false, {"click Default", "dismiss Default"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ShowCachedInterstitial();
        // The rectangles are read while the advert is up. They count y from the top of the screen
        // and the pointer counts from the bottom, so y is turned over with the height of 600: 20
        // becomes 580.
        const tv::Vector2 gui = c.onCloseButton ? AdNetwork::closeButtonRect().center()
                                                : AdNetwork::advertRect().center();
        Frame({tv::InputEvent::Move(gui.x, 600.0f - gui.y)});
        EXPECT_EQ(Take(), Strings{}) << "moving the pointer does nothing";
        Frame({tv::InputEvent::Press(0)});
        Frame({tv::InputEvent::Release(0)});
        EXPECT_EQ(Take(), c.answer);
        EXPECT_FALSE(AdNetwork::showing().has_value());
    }
}

// The tap that closes the advert, press and release, belongs to the advert: a button of the
// game under its close button must not be pressed by it. The next tap reaches the game again.
TEST_F(AdNetworkTest, TheGameDoesNotSeeTheTapsOnTheAdvert) {
    PointerWatch* const watch = tv::GameObject::Create("Game")->AddComponent<PointerWatch>();
    for (const bool onCloseButton : {true, false}) {
        SCOPED_TRACE(onCloseButton ? "close button" : "advert");
        ShowCachedInterstitial();
        watch->presses = watch->releases = 0;
        const tv::Vector2 gui = onCloseButton ? AdNetwork::closeButtonRect().center()
                                              : AdNetwork::advertRect().center();
        // The press alone already closes the advert. The release arrives two frames later, with no
        // advert on screen, and must still be kept from the game.
        Frame({tv::InputEvent::Move(gui.x, 600.0f - gui.y), tv::InputEvent::Press(0)});
        EXPECT_FALSE(AdNetwork::showing().has_value());
        Frame();
        Frame({tv::InputEvent::Release(0)});
        EXPECT_EQ(watch->presses + watch->releases, 0);

        // A whole new tap counts exactly once, so the hiding ends with the release that belonged
        // to the advert.
        Frame({tv::InputEvent::Press(0)});
        Frame({tv::InputEvent::Release(0)});
        EXPECT_EQ(watch->presses, 1);
        EXPECT_EQ(watch->releases, 1);
    }
}

// What the player did before the advert came up was aimed at the game.
TEST_F(AdNetworkTest, InputFromBeforeTheAdvertAppearedStaysTheGames) {
    PointerWatch* const watch = tv::GameObject::Create("Game")->AddComponent<PointerWatch>();
    AdNetwork::CacheInterstitial(AdLocation::Default());
    Run(1.0f);
    // The press comes before the show. The release falls in the very frame in which the advert
    // appears and must still reach the game, or a button would stay held down.
    Frame({tv::InputEvent::Move(400.0f, 300.0f), tv::InputEvent::Press(0)});
    AdNetwork::ShowInterstitial(AdLocation::Default());
    Frame({tv::InputEvent::Release(0)});
    ASSERT_TRUE(AdNetwork::showing().has_value());
    EXPECT_EQ(watch->presses, 1);
    EXPECT_EQ(watch->releases, 1);
}

TEST_F(AdNetworkTest, TheAdvertIsDrawnWhileItIsUp) {
    // Starts a fresh list of GUI drawing, lets the world fill it and returns its size, so one call
    // does not count what an earlier one left.
    const auto drawn = [] {
        tv::GUI::BeginFrame();
        tv::World::Get().RunOnGUI();
        return tv::GUI::PendingCount();
    };
    EXPECT_EQ(drawn(), 0u);
    ShowCachedInterstitial();
    EXPECT_GT(drawn(), 0u);
    AdNetwork::PressClose();
    EXPECT_EQ(drawn(), 0u);
}

TEST_F(AdNetworkTest, WithoutClosingCallbacksTheAdvertGoesSilently) {
    AdNetwork::settings().reportClosing = false;
    ShowCachedInterstitial();
    // One frame beyond the advert's length, so it has certainly ended. Neither "close" nor
    // "dismiss" is reported.
    Run(AdNetwork::settings().advertLength + FRAME);
    EXPECT_FALSE(AdNetwork::showing().has_value());
    EXPECT_EQ(Take(), Strings{});
}

TEST_F(AdNetworkTest, TheGameMayDeclineToDisplay) {
    int owner = 0;
    // A false answer stops the show. Unlike a show that goes ahead, it does not use up the cached
    // advert.
    AdNetwork::events().shouldDisplayInterstitial.Subscribe(
        &owner, [](const AdLocation&) { return false; });
    AdNetwork::CacheInterstitial(AdLocation::Default());
    Run(1.0f);
    AdNetwork::ShowInterstitial(AdLocation::Default());
    Run(1.0f);
    EXPECT_FALSE(AdNetwork::showing().has_value());
    EXPECT_TRUE(AdNetwork::HasInterstitial(AdLocation::Default())) << "kept for the next show";
}

TEST_F(AdNetworkTest, ARewardedVideoPaysOutWhenWatchedToTheEnd) {
    AdNetwork::settings().reward = 5;
    AdNetwork::CacheRewardedVideo(AdLocation::LevelComplete());
    Run(1.0f);
    EXPECT_EQ(Take(), (Strings{"init", "cache video Level Complete"}));
    AdNetwork::ShowRewardedVideo(AdLocation::LevelComplete());
    // Two frames beyond the length: one for the advert to come up and one to spare. In the
    // expected lines the number after the location is the reward set above.
    Run(AdNetwork::settings().advertLength + 2 * FRAME);
    EXPECT_EQ(Take(), (Strings{"will display video Level Complete", "display video Level Complete",
                               "complete Level Complete 5", "close video Level Complete",
                               "dismiss video Level Complete"}));
}

TEST_F(AdNetworkTest, AShowWhileAnAdvertIsOnScreenFails) {
    ShowCachedInterstitial();
    // The second show is refused with an error naming its own location, and the advert already up
    // stays.
    AdNetwork::ShowInterstitial(AdLocation::LevelComplete());
    Frame();
    EXPECT_EQ(Take(), Strings{"fail Level Complete TooManyConnections"});
    EXPECT_EQ(AdNetwork::showing()->location, AdLocation::Default());
}

TEST_F(AdNetworkTest, PurchasesAreRecorded) {
    AdNetwork::TrackInAppPurchase("t", "d", "1", "EUR", "id", "data", "sig");
    ASSERT_EQ(AdNetwork::purchases().size(), 1u);
    // The product id is the fifth of the seven strings passed in.
    EXPECT_EQ(AdNetwork::purchases().front().productId, "id");
}

}  // namespace
