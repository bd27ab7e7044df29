/*
 * Tests the static calls through which the game asks for adverts: what they do with nobody
 * listening, what subscribers see during a request, when a mid-roll is allowed, and the start-up
 * hooks. The first three tests initialise Advertisements alone, so a request goes no further than
 * its events. The last runs the registered hooks, and there the request goes on through the
 * adapter to the advertising network.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "framework/GameServices.h"

using namespace tabbyvale;

namespace {

class AdvertisementsTest : public AdsFixture {};

TEST_F(AdvertisementsTest, WithoutAnAdapterEveryRequestDoesNothing) {
    Advertisements::Initialize();
    const tv::LogCapture log;
    Advertisements::ShowPreRoll();
    Advertisements::ShowMidRoll();
    Advertisements::ShowRewardedVideo();
    Advertisements::HappyTime(1.0f);
    Advertisements::TrackEvent(Advertisements::TrackingTypes::GameplayStart);
    // Eight frames of 0.125 s, so that work put off to a later frame would also show in the checks
    // below.
    Run(1.0f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Advertisements::lastRollType(), Advertisements::RollTypes::None);
    EXPECT_FALSE(Advertisements::preRollShowed());
    EXPECT_FALSE(tv::AdNetwork::created());
}

TEST_F(AdvertisementsTest, RequestsReachTheSubscribersWithTheRollType) {
    Advertisements::Initialize();
    int owner = 0;
    std::vector<Advertisements::RollTypes> seen;
    float intensity = 0.0f;
    // The callbacks read the roll type while the event is being raised, so the type must be set
    // before the subscribers are called.
    Advertisements::OnShowPreRoll.Subscribe(
        &owner, [&] { seen.push_back(Advertisements::lastRollType()); });
    Advertisements::OnShowRewardedVideo.Subscribe(
        &owner, [&] { seen.push_back(Advertisements::lastRollType()); });
    Advertisements::OnHappyTime.Subscribe(&owner,
                                          [&](float anIntensity) { intensity = anIntensity; });
    Advertisements::ShowPreRoll();
    Advertisements::ShowRewardedVideo();
    Advertisements::ShowMidRoll();  // no subscriber: the roll type stays
    Advertisements::HappyTime(0.5f);
    EXPECT_EQ(seen, (std::vector{Advertisements::RollTypes::PreRoll,
                                 Advertisements::RollTypes::RewardedVideo}));
    EXPECT_EQ(Advertisements::lastRollType(), Advertisements::RollTypes::RewardedVideo);
    EXPECT_EQ(intensity, 0.5f);
}

TEST_F(AdvertisementsTest, TheDefaultsBeforeAnyAdapter) {
    Advertisements::Initialize();
    EXPECT_TRUE(Advertisements::showPreRollOnce());
    EXPECT_EQ(Advertisements::midRollTimeLimit(), 240.0f);
    EXPECT_EQ(Advertisements::midRollTimeStarted(), 0.0f);
    // Exactly the limit is allowed; without a bridge its default (no ad blocker) holds.
    Advertisements::SetMidRollTimeStarted(-240.0f);
    EXPECT_TRUE(Advertisements::EvaluateMidRoll());
    // One frame's step short of the limit: 239.875 s have passed instead of 240, and the answer
    // turns to no.
    Advertisements::SetMidRollTimeStarted(-239.875f);
    EXPECT_FALSE(Advertisements::EvaluateMidRoll());
}

TEST_F(AdvertisementsTest, StartUpReachesTheServicesTheGameRegistered) {
    ASSERT_NE(GameServices::initializeHTMLHelper, nullptr);
    ASSERT_NE(GameServices::initializeAdvertisements, nullptr);
    ASSERT_NE(GameServices::initializeAdNetworkClient, nullptr);
    ASSERT_NE(GameServices::showMidRoll, nullptr);
    // The same order as StartServices in the fixture: bridge, advertisements, then the adapter.
    GameServices::Run(GameServices::initializeHTMLHelper);
    GameServices::Run(GameServices::initializeAdvertisements);
    GameServices::Run(GameServices::initializeAdNetworkClient);
    EXPECT_NE(HTMLHelper::instance(), nullptr);
    EXPECT_NE(Advertisements::instance(), nullptr);
    EXPECT_NE(AdNetworkClient::instance(), nullptr);
    ASSERT_TRUE(RunUntilCached());
    // The resume from a pause asks for a mid-roll.
    GameServices::Run(GameServices::showMidRoll);
    EXPECT_TRUE(RunUntil(AdvertShowing, 1.0f));
}

}  // namespace
