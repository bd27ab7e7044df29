/*
 * Plays adverts through the services on simulated frames and checks what the player and the log
 * would see. A test starts the services, asks Advertisements for a pre-roll, mid-roll or rewarded
 * video, and steps frames until the network's advert shows, closes or is refused. The network
 * answers through callbacks on AdNetworkClient, which end the request, give the sound back and
 * reset the last roll type. Advertisements and the network are static state shared by the steps of
 * a test, so the order of caching, requesting and waiting decides which rule refuses or allows a
 * request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdsFixture.h"

using namespace tabbyvale;

namespace {

using Roll = Advertisements::RollTypes;

// Ends in a space, and some client messages start with one of their own. Those are matched below
// as CLIENT_TAG + " AdFinished().", with two spaces in a row, so trimming either one breaks the
// match.
const std::string CLIENT_TAG = "[<color=#009CFF>AdNetworkClient</color>] ";
const std::string NOT_ENOUGH_TIME =
    CLIENT_TAG + "ShowMidRoll(). No midroll allowed. Not enough time has passed.";

// Adds 1 for each captured line that contains aText, so a line holding it twice still counts once.
// It is used where the number of runs matters and Contains would accept too many.
int CountLines(const tv::LogCapture& aLog, const std::string& aText) {
    int count = 0;
    for (const auto& line : aLog.Lines()) count += line.text.find(aText) != std::string::npos;
    return count;
}

// Adds helpers for a complete mid-roll and for stopping at an exact game time, on top of the frame
// stepping and start-up that come from the fixture.
class AdNetworkClientTest : public AdsFixture {
protected:
    // A mid-roll from request to its close, by the advert's own timer.
    void WatchMidRoll() {
        // A mid-roll is refused while nothing is cached, so the cache has to fill before the
        // request.
        ASSERT_TRUE(RunUntilCached());
        Advertisements::ShowMidRoll();
        // The request returns before the advert is up. Waiting for it to show first keeps the next
        // wait, for no advert showing, from being met before the advert has even begun.
        ASSERT_TRUE(RunUntil(AdvertShowing, 1.0f));
        ASSERT_TRUE(RunUntil([] { return !AdvertShowing(); }, 10.0f));
    }
    // Runs game time up to exactly aTime.
    void RunUntilGameTime(float aTime) {
        while (tv::Time::time() < aTime) Frame();
        // The frames must land on aTime exactly. If a step went past it, a case meant for the
        // limit itself would be testing some time after it.
        ASSERT_EQ(tv::Time::time(), aTime);
    }
};

// The capture is opened before the services start, because the "Available..." line is logged
// during start-up.
TEST_F(AdNetworkClientTest, StartUpSetsUpTheNetworkAndTheRollClock) {
    const tv::LogCapture log;
    AdNetworkClient* client = StartServices();
    ASSERT_NE(client, nullptr);

    EXPECT_TRUE(tv::AdNetwork::created());
    EXPECT_TRUE(tv::AdNetwork::autoCacheAds());
    EXPECT_EQ(tv::AdNetwork::consent(), tv::AdConsent::YesBehavioral);
    EXPECT_EQ(Advertisements::midRollTimeLimit(), 140.0f);
    // Starting the clock at minus the limit lets the first mid-roll through at once: at game time
    // 0 the difference is 0 - (-140) = 140, which just meets the limit.
    EXPECT_EQ(Advertisements::midRollTimeStarted(), -140.0f);
    EXPECT_EQ(AdNetworkClient::classColor, "#009CFF");
    EXPECT_EQ(Advertisements::classLogName, "[<color=#FCBD5A>Advertisements</color>] ");
    EXPECT_TRUE(log.Contains(CLIENT_TAG + "Available..."));
    // Once on creation and once on enabling.
    EXPECT_EQ(tv::AdNetwork::events().didCloseInterstitial.count(client), 2u);
    // A single subscriber here, unlike the network's doubled handlers, so one request for a
    // mid-roll is handled once.
    EXPECT_EQ(Advertisements::OnShowMidRoll.count(), 1u);

    // Caching was asked for on creation; no rewarded video.
    ASSERT_TRUE(RunUntilCached());
    EXPECT_TRUE(Advertisements::hasInterstitial);
    EXPECT_FALSE(tv::AdNetwork::HasRewardedVideo(client->rewardedLocation));
    EXPECT_TRUE(log.Contains("didCacheInterstitial: Default"));
}

// Separates the two clocks: the delay before the show runs on real time, while the gap between
// mid-rolls is measured in game time.
TEST_F(AdNetworkClientTest, FirstMidRollShowsAfterARealTimeWaitWhileGameTimeStandsStill) {
    AdNetworkClient* client = StartServices();
    ASSERT_TRUE(RunUntilCached());
    const tv::LogCapture log;
    // As the results screen does before it asks.
    tv::Time::SetTimeScale(0.0f);
    const float gameTime = tv::Time::time();

    Advertisements::ShowMidRoll();
    // The text stops at the point after 140 because the fraction depends on how long caching took:
    // at game time 0.5 the difference would read 140.5. The limit that follows it is therefore
    // matched on its own.
    EXPECT_TRUE(
        log.Contains("[<color=#FCBD5A>Advertisements</color>] EvaluateMidRoll(). "
                     "midRollTimeStarted = -140. deltaMidRollTime = 140."));
    EXPECT_TRUE(log.Contains(". midRollTimeLimit = 140"));
    EXPECT_EQ(Advertisements::lastRollType(), Roll::MidRoll);
    // The gap clock restarts at the request, not when the advert shows or closes.
    EXPECT_EQ(Advertisements::midRollTimeStarted(), gameTime);
    EXPECT_FALSE(AdvertShowing()) << "the call returns at once";

    ASSERT_TRUE(RunUntil(AdvertShowing, 1.0f)) << "the real-time wait elapses at time scale 0";
    EXPECT_EQ(tv::Time::time(), gameTime);
    // The adapter notes that the silence is its own doing, which is how it knows later that there
    // is something to undo.
    EXPECT_TRUE(client->advertMutedAudio());
    EXPECT_TRUE(log.Contains("didDisplayInterstitial: Default"));

    ASSERT_TRUE(RunUntil([] { return !AdvertShowing(); }, 10.0f));
    EXPECT_TRUE(log.Contains("didCloseInterstitial: Default"));
    EXPECT_TRUE(log.Contains("didDismissInterstitial: Default"));
    // The roll type is cleared only once the advert has ended, so until then it tells which kind
    // is in progress.
    EXPECT_EQ(Advertisements::lastRollType(), Roll::None);
    EXPECT_FALSE(client->advertRunning());
    EXPECT_FALSE(client->advertMutedAudio());
    EXPECT_TRUE(Advertisements::preRollShowed()) << "any finished advert counts as the pre-roll";
}

// The pair is the gap in seconds of game time since the last request, and whether a mid-roll is
// then allowed.
class MidRollGapTest : public AdNetworkClientTest,
                       public testing::WithParamInterface<std::pair<float, bool>> {};

// The gap includes the time the first advert was on screen: if it was requested at game time 2,
// the cases ask again at 141 and 142.
TEST_P(MidRollGapTest, TheLimitIsCountedFromTheLastRequest) {
    const auto [gap, allowed] = GetParam();
    StartServices();
    WatchMidRoll();
    const float started = Advertisements::midRollTimeStarted();
    RunUntilGameTime(started + gap);
    // With an interstitial ready, an empty cache cannot be the reason for a refusal, so the
    // outcome depends on the clock alone.
    ASSERT_TRUE(tv::AdNetwork::HasInterstitial(tv::AdLocation::Default()));

    const tv::LogCapture log;
    Advertisements::ShowMidRoll();
    EXPECT_EQ(log.Contains(NOT_ENOUGH_TIME), !allowed);
    EXPECT_EQ(log.Contains(CLIENT_TAG + " AdFinished()."), !allowed)
        << "a refusal ends the request";
    EXPECT_EQ(log.Contains(CLIENT_TAG + " AdStarted()."), allowed);
    // The refused case has to run out the whole second, which shows that no delayed advert follows
    // the refusal.
    EXPECT_EQ(RunUntil(AdvertShowing, 1.0f), allowed);
}

// One second under the limit is refused and the limit itself is allowed, which pins the comparison
// as inclusive.
INSTANTIATE_TEST_SUITE_P(Gaps, MidRollGapTest,
                         testing::Values(std::pair{139.0f, false}, std::pair{140.0f, true}));

TEST_F(AdNetworkClientTest, TimeOnAStoppedScreenDoesNotCount) {
    StartServices();
    WatchMidRoll();
    tv::Time::SetTimeScale(0.0f);
    // 200 seconds would be well past the limit of 140 if real time counted. At time scale 0 they
    // add nothing to game time, so the request is still too early.
    Run(200.0f);
    const tv::LogCapture log;
    Advertisements::ShowMidRoll();
    EXPECT_TRUE(log.Contains(NOT_ENOUGH_TIME));
}

// The cache is full and the first request would pass the clock, so the blocker is the only thing
// left to refuse it. The refusal is logged with the same words as one for time.
TEST_F(AdNetworkClientTest, AnAdBlockerRefusesEveryMidRoll) {
    StartServices();
    ASSERT_TRUE(RunUntilCached());
    HTMLHelper::SetIsAdBlockerActive(true);
    const tv::LogCapture log;
    Advertisements::ShowMidRoll();
    EXPECT_TRUE(log.Contains(NOT_ENOUGH_TIME));
    EXPECT_FALSE(RunUntil(AdvertShowing, 1.0f));
}

// Asks straight after start-up, before any frame has let the cache fill. The refusal must leave
// neither the mute nor the roll type behind, and must start caching so that a later request can
// work.
TEST_F(AdNetworkClientTest, NothingCachedRefusesAndCachesNow) {
    AdNetworkClient* client = StartServices();
    const tv::LogCapture log;
    Advertisements::ShowMidRoll();
    EXPECT_TRUE(log.Contains(
        CLIENT_TAG + "ShowMidRoll(). No midroll allowed. No cached interstitial - caching now..."));
    EXPECT_FALSE(client->advertMutedAudio());
    EXPECT_EQ(Advertisements::lastRollType(), Roll::None);
    EXPECT_TRUE(RunUntilCached()) << "the next request may succeed";
}

// The player's mute survives an advert that is shown and one that is refused, and is never
// switched on by an advert.
TEST_F(AdNetworkClientTest, ThePlayersOwnMuteIsKept) {
    AdNetworkClient* client = StartServices();
    tv::AudioSource* music = audio->PlayMusic("TabbyvaleMenuMusic", 1.0f, -1);
    ASSERT_NE(music, nullptr);
    // The flag holds the player's choice and the call applies it to the sources; the test checks
    // both after each advert.
    Data::muteAllSound = true;
    audio->MuteAllAudio(true);

    Advertisements::ShowMidRoll();  // refused: nothing cached yet
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_TRUE(music->mute);

    // This mid-roll is allowed soon after the refused one, so a request turned down for an empty
    // cache does not restart the gap clock.
    WatchMidRoll();
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(client->advertMutedAudio());
    EXPECT_EQ(tv::AudioListener::volume(), 1.0f);
}

// Here only the music channel is off and the general mute is not, so unmuting everything after an
// advert would wrongly bring the music back.
TEST_F(AdNetworkClientTest, ARefusedAdvertLeavesTheSoundAlone) {
    StartServices();
    tv::AudioSource* music = audio->PlayMusic("TabbyvaleMenuMusic", 1.0f, -1);
    Data::music = false;  // the music channel is switched off in the settings
    audio->MuteMusic(true);
    WatchMidRoll();
    EXPECT_TRUE(music->mute) << "the channel rule is applied again, not everything unmuted";
    EXPECT_FALSE(Data::muteAllSound);

    // The advert just watched restarted the clock, so this request comes well inside the 140
    // seconds.
    Advertisements::ShowMidRoll();  // refused: too soon
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(Data::muteAllSound);
}

// The pre-roll is asked for without waiting for the cache. The second request is turned down but
// still passes through AdFinished, so the request is closed like any other.
TEST_F(AdNetworkClientTest, ThePreRollIsShownOnce) {
    StartServices();
    Advertisements::ShowPreRoll();
    EXPECT_EQ(Advertisements::lastRollType(), Roll::PreRoll);
    // Neither the cache nor the limit is asked.
    ASSERT_TRUE(RunUntil(AdvertShowing, 2.0f));
    ASSERT_TRUE(RunUntil([] { return !AdvertShowing(); }, 10.0f));

    const tv::LogCapture log;
    Advertisements::ShowPreRoll();
    EXPECT_TRUE(log.Contains(CLIENT_TAG + " ShowPreRoll(). PREROLL ALREADY SHOWN."));
    EXPECT_TRUE(log.Contains(CLIENT_TAG + " AdFinished()."));
    EXPECT_FALSE(RunUntil(AdvertShowing, 2.0f));
}

// The editor has no video to watch: its reward comes right after the show's short delay. A
// phone's comes when the network's video has played to its end.
struct RewardedCase {
    // The platform the services are made to believe they run on.
    tv::RuntimePlatform platform;
    // Whether the advert is over within half a second of the show delay, without a video being
    // played.
    bool atOnce;
};

class RewardedVideoTest : public AdNetworkClientTest,
                          public testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedVideoTest, CompletionEndsTheAdvert) {
    // Set before the services start, so that start-up already sees the chosen platform.
    tv::Application::SetPlatformOverride(GetParam().platform);
    AdNetworkClient* client = StartServices();
    const tv::LogCapture log;
    Advertisements::ShowRewardedVideo();
    EXPECT_TRUE(log.Contains(CLIENT_TAG + " ShowRewardedVideo()."));
    EXPECT_EQ(Advertisements::lastRollType(), Roll::RewardedVideo);
    // Half a second of slack after the show delay is enough for the editor's immediate reward, and
    // short enough that the phone's video is still running.
    const float tSoon = AdNetworkClient::SHOW_DELAY_SECONDS + 0.5f;
    // Both outcomes are checked by the one wait: the editor case must finish within it and the
    // phone case must run it out.
    EXPECT_EQ(RunUntil([&] { return !client->advertRunning(); }, tSoon), GetParam().atOnce);
    ASSERT_TRUE(RunUntil([&] { return !client->advertRunning(); }, 10.0f));
    EXPECT_TRUE(log.Contains("didCompleteRewardedVideo: reward 1 at location Level Complete"));
    EXPECT_FALSE(client->advertMutedAudio());
    // The next rewarded video is cached after it.
    EXPECT_TRUE(RunUntil([] { return Advertisements::hasRewardedInterstitial; }, 10.0f));
}

INSTANTIATE_TEST_SUITE_P(Platforms, RewardedVideoTest,
                         testing::Values(RewardedCase{tv::RuntimePlatform::LinuxEditor, true},
                                         RewardedCase{tv::RuntimePlatform::Android, false}));

// A pre-roll suits this test because it does not ask the cache first, so the failing load is met
// during the show. The sound is muted from the request on, and the failure callback has to undo
// that as a normal close would.
TEST_F(AdNetworkClientTest, AShowThatFailsToLoadEndsTheAdvert) {
    AdNetworkClient* client = StartServices();
    tv::AdNetwork::settings().loadErrors = true;
    const tv::LogCapture log;
    Advertisements::ShowPreRoll();
    EXPECT_TRUE(client->advertMutedAudio());
    ASSERT_TRUE(RunUntil([&] { return !client->advertRunning(); }, 2.0f));
    EXPECT_TRUE(log.Contains("didFailToLoadInterstitial: NetworkFailure at location Default"));
    EXPECT_FALSE(client->advertMutedAudio());
    EXPECT_EQ(Advertisements::lastRollType(), Roll::None);
}

TEST_F(AdNetworkClientTest, AnAdvertThatNeverReportsItsEndIsEndedByTheWatchdog) {
    AdNetworkClient* client = StartServices();
    // The advert still goes away, but the network does not report it, so the adapter has to end
    // the request by its own timer.
    tv::AdNetwork::settings().reportClosing = false;
    ASSERT_TRUE(RunUntilCached());
    tv::Time::SetTimeScale(0.0f);
    // Real time is taken before the request and game time is stopped, so the wait measured below
    // can only come from a watchdog that runs on real time.
    const double start = tv::Time::realtimeAsDouble();
    Advertisements::ShowMidRoll();
    ASSERT_TRUE(RunUntil([] { return !AdvertShowing(); }, 10.0f));
    EXPECT_TRUE(client->advertMutedAudio()) << "no callback told the adapter";

    ASSERT_TRUE(RunUntil([&] { return !client->advertRunning(); }, 61.0f));
    EXPECT_GE(tv::Time::realtimeAsDouble() - start, AdNetworkClient::WATCHDOG_SECONDS);
    EXPECT_FALSE(client->advertMutedAudio());
    EXPECT_EQ(Advertisements::lastRollType(), Roll::None);
}

// The adapter subscribes on creation and again on enabling, so each network event reaches it
// twice.
TEST_F(AdNetworkClientTest, HandlersSubscribedTwiceRunTwiceUntilTheAdapterIsDisabled) {
    AdNetworkClient* client = StartServices();
    {
        const tv::LogCapture log;
        WatchMidRoll();
        EXPECT_EQ(CountLines(log, "didCloseInterstitial: Default"), 2);
        // Closing raises both the close and the dismiss callback, and each ends the advert. With
        // two subscriptions apiece that makes 2 x 2 = 4 calls, so AdFinished has to tolerate being
        // repeated.
        EXPECT_EQ(CountLines(log, CLIENT_TAG + " AdFinished()."), 4);
    }
    // Disabling takes away one subscription of each handler and the one made on creation stays,
    // hence the counts of 1.
    client->SetEnabled(false);
    EXPECT_EQ(tv::AdNetwork::events().didCloseInterstitial.count(client), 1u);
    EXPECT_EQ(tv::AdNetwork::events().willDisplayVideo.count(client), 1u);
}

TEST_F(AdNetworkClientTest, ClicksEndTheAdvertAndFailedRecordingsAreOnlyLogged) {
    AdNetworkClient* client = StartServices();
    tv::AdNetwork::settings().clickRecordErrors = true;
    ASSERT_TRUE(RunUntilCached());
    Advertisements::ShowMidRoll();
    ASSERT_TRUE(RunUntil(AdvertShowing, 1.0f));
    const tv::LogCapture log;
    // One click raises both callbacks. The failed recording only writes its line, and it is the
    // click callback that ends the advert, within this call and without another frame.
    tv::AdNetwork::ClickAdvert();
    EXPECT_TRUE(log.Contains("didFailToRecordClick: Internal at location: Default"));
    EXPECT_TRUE(log.Contains("didClickInterstitial: Default"));
    EXPECT_FALSE(client->advertRunning());
}

// Every callback of the network: the line it logs (none for the four that do nothing) and
// whether it ends the advert. No advert is running, so a failed load ends nothing.
TEST_F(AdNetworkClientTest, TheNetworksCallbacks) {
    // The rows share one client and run in order, so what an earlier callback sets is still there
    // for the later ones.
    AdNetworkClient* client = StartServices();
    const tv::AdLocation def = tv::AdLocation::Default();
    const tv::AdLocation lc = tv::AdLocation::LevelComplete();
    using E = tv::AdImpressionError;
    const struct {
        const char* handler;
        std::function<void(AdNetworkClient&)> call;
        const char* line;  // nullptr: logs nothing
        // Whether the callback calls AdFinished, even with no advert running.
        bool ends;
    } cases[] = {
        {"didInitialize", [](AdNetworkClient& c) { c.didInitialize(true); }, nullptr, false},
        {"didFailToLoadInterstitial",
         [&](AdNetworkClient& c) { c.didFailToLoadInterstitial(def, E::NoAdFound); }, nullptr,
         false},
        {"didDismissInterstitial", [&](AdNetworkClient& c) { c.didDismissInterstitial(def); },
         "didDismissInterstitial: Default", true},
        {"didCloseInterstitial", [&](AdNetworkClient& c) { c.didCloseInterstitial(def); },
         "didCloseInterstitial: Default", true},
        {"didClickInterstitial", [&](AdNetworkClient& c) { c.didClickInterstitial(def); },
         "didClickInterstitial: Default", true},
        {"didCacheInterstitial", [&](AdNetworkClient& c) { c.didCacheInterstitial(def); },
         "didCacheInterstitial: Default", false},
        {"didDisplayInterstitial", [&](AdNetworkClient& c) { c.didDisplayInterstitial(def); },
         "didDisplayInterstitial: Default", false},
        {"didFailToRecordClick",
         [&](AdNetworkClient& c) { c.didFailToRecordClick(def, tv::AdClickError::Internal); },
         "didFailToRecordClick: Internal at location: Default", false},
        {"didFailToLoadRewardedVideo",
         [&](AdNetworkClient& c) { c.didFailToLoadRewardedVideo(lc, E::NoAdFound); },
         "didFailToLoadRewardedVideo: NoAdFound at location Level Complete", false},
        {"didDismissRewardedVideo", [&](AdNetworkClient& c) { c.didDismissRewardedVideo(lc); },
         "didDismissRewardedVideo: Level Complete", true},
        {"didCloseRewardedVideo", [&](AdNetworkClient& c) { c.didCloseRewardedVideo(lc); },
         "didCloseRewardedVideo: Level Complete", true},
        {"didClickRewardedVideo", [&](AdNetworkClient& c) { c.didClickRewardedVideo(lc); },
         "didClickRewardedVideo: Level Complete", true},
        {"didCacheRewardedVideo", [&](AdNetworkClient& c) { c.didCacheRewardedVideo(lc); },
         "didCacheRewardedVideo: Level Complete", false},
        {"didCompleteRewardedVideo", [&](AdNetworkClient& c) { c.didCompleteRewardedVideo(lc, 3); },
         "didCompleteRewardedVideo: reward 3 at location Level Complete", true},
        {"didDisplayRewardedVideo", [&](AdNetworkClient& c) { c.didDisplayRewardedVideo(lc); },
         "didDisplayRewardedVideo: Level Complete", false},
        {"didPauseClickForConfirmation",
         [](AdNetworkClient& c) { c.didPauseClickForConfirmation(); }, nullptr, false},
        {"willDisplayVideo", [&](AdNetworkClient& c) { c.willDisplayVideo(lc); }, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        // A new capture for each row keeps the lines of earlier callbacks out of its counts.
        const tv::LogCapture log;
        c.call(*client);
        const auto lines = log.Lines();
        if (c.line) {
            ASSERT_FALSE(lines.empty());
            // The callback's own line must come first, ahead of what AdFinished logs.
            EXPECT_EQ(lines.front().text, c.line);
        } else {
            EXPECT_TRUE(lines.empty());
        }
        // The handler is called directly and not through the network's events, so the double
        // subscription plays no part and an ending callback gives exactly one line.
        EXPECT_EQ(CountLines(log, CLIENT_TAG + " AdFinished()."), c.ends ? 1 : 0);
    }
    EXPECT_TRUE(client->shouldDisplayInterstitial(def));
    EXPECT_TRUE(client->shouldDisplayRewardedVideo(lc));
    // The flag is still set although the completion row ran after the caching row: with no
    // rewarded advert in progress, ending one does not use up the cached video.
    EXPECT_TRUE(Advertisements::hasRewardedInterstitial) << "until an advert of its kind ends";
}

TEST_F(AdNetworkClientTest, TrackIAPSendsTheSamplePurchase) {
    StartServices()->TrackIAP();
    ASSERT_EQ(tv::AdNetwork::purchases().size(), 1u);
    const tv::AdPurchase& p = tv::AdNetwork::purchases().front();
    // The fields are joined with bars so that one comparison covers their values and order, and a
    // failure prints the whole purchase.
    EXPECT_EQ(p.title + "|" + p.description + "|" + p.price + "|" + p.currency + "|" + p.productId +
                  "|" + p.purchaseData + "|" + p.purchaseSignature,
              "SampleItem|TestPurchase|0.99|USD|ProductID|PurchaseData|PurchaseSignature");
}

}  // namespace
