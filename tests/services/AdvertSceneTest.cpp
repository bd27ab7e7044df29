#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

class AdvertSceneTest : public AdsFixture {};

// On a phone: the photo's mid-roll covers the game with the placeholder advert, everything is
// silent while it shows, the player closes it, and the sound comes back.
TEST_F(AdvertSceneTest, AMidRollSilencesTheGameUntilItIsClosed) {
    StartServices();
    audio->PlayMusic("TabbyvaleMenuMusic", 1.0f, -1);
    audio->PlaySFX("Characters/CatPurr", 1.0f, -1);
    ASSERT_TRUE(RunUntilCached());
    ASSERT_GT(PeakOver(0.5f), 1000) << "the game is heard before the advert";

    tv::Time::SetTimeScale(0.0f);  // the results screen stops the game first
    Advertisements::ShowMidRoll();
    ASSERT_TRUE(RunUntil(AdvertShowing, 1.0f));
    Frame();
    EXPECT_GT(guiCommands, 0u) << "the advert is drawn over the game";
    audio->PlaySFX("Interface/ClickYes");  // a sound started under the advert
    EXPECT_EQ(PeakOver(1.0f), 0);

    // The close button, at the top right (the pointer's origin is the bottom left).
    const tv::Rect close = tv::AdNetwork::closeButtonRect();
    const tv::Vector2 centre = close.center();
    const float y = static_cast<float>(tv::Screen::height()) - centre.y;
    Frame({tv::InputEvent::Move(centre.x, y), tv::InputEvent::Press(0)});
    Frame({tv::InputEvent::Release(0)});
    EXPECT_FALSE(AdvertShowing());
    EXPECT_EQ(guiCommands, 0u);
    EXPECT_GT(PeakOver(0.5f), 1000) << "the sound is back";
    EXPECT_FALSE(Data::muteAllSound);
}

}  // namespace
