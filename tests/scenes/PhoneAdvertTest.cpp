// The shipped scenes on the headless engine, started as the phone build starts (the platform
// that --platform selects for Android) and played to the photo: once the photo has faded in and
// been seen, the results screen asks for a mid-roll, the local network's placeholder advert
// covers the game, nothing is heard under it, and the sound comes back when the player closes it.
// The sound is the real OpenAL Soft loopback mix.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "audio/GlobalAudio.h"
#include "cat/CatScript.h"
#include "framework/Data.h"
#include "framework/DicEntry.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "framework/TextLoader.h"
#include "interface/InterfaceScript.h"
#include "platform/ads/AdNetwork.h"
#include "platform/app/Application.h"
#include "platform/app/RuntimePlatform.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/EngineOptions.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIWidget.h"
#include "services/AdNetworkClient.h"
#include "services/Advertisements.h"
#include "services/HTMLHelper.h"
#include "services/ThirdPartyAssets.h"
#include "support/FreshGame.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace {

constexpr float FRAME = GameBoot::FRAME;
// Far above the loopback device's noise floor (there is none: silence mixes to 0).
constexpr int AUDIBLE = 500;

class PhoneAdvert : public testing::Test {
protected:
    void TearDown() override {
        if (pGame) pGame->Quit();
        FreshGame();
        tv::AdNetwork::Reset();
        tv::Application::Reset();
        tv::AudioListener::SetVolume(1.0f);
        pGame.reset();
    }

    // Starts the game as main() does for the given --platform and --client, through "StartUp"
    // and into "Game", and picks the first cat.
    void Boot(std::optional<tv::RuntimePlatform> aPlatform, const std::string& aClient = {}) {
        tv::EngineOptions tOptions = GameBoot::Headless(20240601u, FRAME);
        tOptions.client = aClient;
        pGame.emplace(GameBoot::TempFolder("tv-phone-advert"), tOptions);
        // Earlier scene tests in this program leave the advert network's adverts (the launch
        // starts the game's own state afresh).
        tv::AdNetwork::Reset();
        tv::Application::Reset();
        tv::Application::SetPlatformOverride(aPlatform);
        // Nothing held and the pointer nowhere near a button, whatever an earlier test did.
        tv::Input::state() = tv::InputState();
        pGame->Launch();
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
        audio = Scripts::audioManager.get();
        ASSERT_NE(audio, nullptr);

        ui->OnButton("StartButton");
        Frames(1);
        ui->OnButton("Cat1SelectButton");
        Frames(1);
        ASSERT_NE(Scripts::catScript.get(), nullptr);
        // The advert's log lines from here on.
        GameData::enableLogging = true;
    }

    void Frames(int aCount) { pGame->Frames(aCount); }
    template <class F>
    bool FramesUntil(F aCondition, float aLimitSeconds) {
        return pGame->FramesUntil(aCondition, aLimitSeconds);
    }

    // The loudest sample of what the device mixes over the next span of time.
    int PeakOver(float aSeconds) {
        tv::AudioDevice::Get().BeginCapture();
        Frames(static_cast<int>(std::lround(aSeconds / FRAME)));
        int tPeak = 0;
        for (const int16_t tSample : tv::AudioDevice::Get().EndCapture()) {
            tPeak = std::max(tPeak, std::abs(static_cast<int>(tSample)));
        }
        return tPeak;
    }

    // Whether every sound the audio manager has going is muted.
    bool AllSourcesMuted() const {
        int tLive = 0;
        for (const auto* tList : {&audio->sfxSources(), &audio->musicSources()}) {
            for (const auto& tSource : *tList) {
                if (!tSource.get()) continue;
                ++tLive;
                if (!tSource->mute) return false;
            }
        }
        return tLive > 0;
    }

    // A tap at a point given in GUI coordinates (origin top left): press in one frame, release
    // in the next.
    void TapGui(float anX, float aY) {
        const float tY = static_cast<float>(tv::Screen::height()) - aY;
        pGame->ClickAtScreen(anX, tY);
    }

    // The tour from the kitchen through the living room into the dressing room, with an
    // interstitial cached by then.
    void TourToTheDressingRoom() {
        ui->OnButton("LivingRoomButton");
        Frames(1);
        ui->OnButton("NextRoomButton");
        Frames(1);
        ASSERT_EQ(GameData::currentRoom, Room::DressingRoom);
    }

    // No screen fade covers any of the picture.
    static bool NoFadeShows() {
        const tv::GameObject* const tPanel = tv::GameObject::Find("Interface/Camera/FadePanel");
        if (!tPanel) return true;
        for (const tv::UIWidget* const tFade : tPanel->GetComponentsInChildren<tv::UIWidget>()) {
            if (tFade->color.a > 0.0f) return false;
        }
        return true;
    }
    static bool AdvertShowing() { return tv::AdNetwork::showing().has_value(); }
    static bool Shown(const char* aPath) {
        const tv::GameObject* const tObject = tv::GameObject::FindIncludingInactive(aPath);
        return tObject && tObject->activeInHierarchy();
    }
    static bool Cached() { return tv::AdNetwork::HasInterstitial(tv::AdLocation::Default()); }
    // The player's mute as the stored progress holds it.
    static std::string StoredMute() {
        const DicDict tStored = DicEntry::NewDict();
        TextLoader::LoadText(tv::Prefs::GetString("Save"), tStored);
        const auto tEntry = tStored->TryGet("MuteAllSounds");
        return tEntry ? (tEntry->b() ? "True" : "False") : "missing";
    }

    InterfaceScript* ui = nullptr;
    GlobalAudio* audio = nullptr;

private:
    std::optional<GameBoot> pGame;
};

TEST_F(PhoneAdvert, ThePhotosMidRollSilencesTheGameUntilTheAdvertIsClosed) {
    Boot(tv::RuntimePlatform::Android);
    ASSERT_NE(tv::GameObject::Find("_ThirdPartyAssets/_AdNetworkClient"), nullptr)
        << "a phone of the maker's own channel has the adapter";
    AdNetworkClient* const tClient = AdNetworkClient::instance();
    ASSERT_NE(tClient, nullptr);
    TourToTheDressingRoom();
    ASSERT_TRUE(FramesUntil(Cached, 3.0f));
    tv::AudioSource* const tMusic = audio->GetMusic(InterfaceScript::GAME_MUSIC);
    ASSERT_NE(tMusic, nullptr);
    ASSERT_GT(PeakOver(0.5f), AUDIBLE) << "the room's music is heard before the photo";

    const tv::LogCapture tLog;
    ui->OnButton("ResultsButton");
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("Interface/Camera/ResultsPanel"));
    EXPECT_EQ(Advertisements::lastRollType(), Advertisements::RollTypes::None)
        << "the photo is seen before the advert is asked for";
    EXPECT_FALSE(tClient->advertRunning());

    // The photo fades in, then the player sees it clear for a moment, and only then the advert
    // is asked for.
    double tClearSince = -1.0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            const double tNow = tv::Time::unscaledTimeAsDouble();
            if (!NoFadeShows()) {
                tClearSince = -1.0;
            } else if (tClearSince < 0.0) {
                tClearSince = tNow;
            }
            return tClient->advertRunning();
        },
        InterfaceScript::PHOTO_WAIT_LIMIT_SECONDS));
    ASSERT_GE(tClearSince, 0.0) << "no fade covers the photo when its advert is asked for";
    EXPECT_GE(tv::Time::unscaledTimeAsDouble() - tClearSince,
              InterfaceScript::PHOTO_SEEN_SECONDS - FRAME * 1.5);
    EXPECT_EQ(Advertisements::lastRollType(), Advertisements::RollTypes::MidRoll);
    EXPECT_TRUE(Shown("Interface/Camera/ResultsPanel"));

    ASSERT_TRUE(FramesUntil(AdvertShowing, 1.0f)) << "after the real-time wait, at time scale 0";
    EXPECT_EQ(tv::AdNetwork::showing()->kind, tv::AdKind::Interstitial);
    EXPECT_TRUE(tLog.Contains("didDisplayInterstitial: Default"));
    EXPECT_TRUE(tMusic->mute);
    // The listener also silences what starts under the advert.
    EXPECT_EQ(tv::AudioListener::volume(), 0.0f);
    EXPECT_EQ(PeakOver(1.0f), 0) << "nothing is heard under the advert";
    EXPECT_FALSE(Data::muteAllSound) << "the advert's mute is not the player's";
    ASSERT_TRUE(AdvertShowing()) << "it stays until it is closed";

    const tv::Rect tClose = tv::AdNetwork::closeButtonRect();
    TapGui(tClose.center().x, tClose.center().y);
    EXPECT_FALSE(AdvertShowing());
    EXPECT_TRUE(tLog.Contains("didCloseInterstitial: Default"));
    EXPECT_FALSE(tClient->advertRunning());
    EXPECT_EQ(Advertisements::lastRollType(), Advertisements::RollTypes::None);
    EXPECT_FALSE(tMusic->mute);
    EXPECT_EQ(tv::AudioListener::volume(), 1.0f);
    EXPECT_GT(PeakOver(0.5f), AUDIBLE) << "the sound is back";
    EXPECT_FALSE(Data::muteAllSound);
    EXPECT_EQ(StoredMute(), "False");
    // The advert never touches game time, and the tap on it did not reach the results screen.
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("Interface/Camera/ResultsPanel"));
}

// The player mutes the game between two photos; the second photo's mid-roll comes too soon and
// is refused, and the refusal must not give the sound back nor change the stored setting.
TEST_F(PhoneAdvert, ARefusedMidRollKeepsThePlayersMute) {
    Boot(tv::RuntimePlatform::Android);
    TourToTheDressingRoom();
    ASSERT_TRUE(FramesUntil(Cached, 3.0f));
    ui->OnButton("ResultsButton");
    ASSERT_TRUE(FramesUntil(AdvertShowing, InterfaceScript::PHOTO_WAIT_LIMIT_SECONDS + 1.0f));
    ASSERT_TRUE(FramesUntil([] { return !AdvertShowing(); }, 10.0f)) << "it closes by itself";
    ASSERT_FALSE(AdNetworkClient::instance()->advertRunning());

    ui->OnButton("ResultsRetryButton");
    Frames(1);
    ASSERT_EQ(tv::Time::timeScale(), 1.0f);
    ui->OnButton("AudioToggleButton");
    Frames(1);
    ASSERT_TRUE(Data::muteAllSound);
    ASSERT_TRUE(FramesUntil(Cached, 3.0f));

    const tv::LogCapture tLog;
    ui->OnButton("ResultsButton");
    ASSERT_TRUE(FramesUntil([this] { return !ui->MidRollPending(); },
                            InterfaceScript::PHOTO_WAIT_LIMIT_SECONDS + 1.0f));
    EXPECT_TRUE(tLog.Contains("ShowMidRoll(). No midroll allowed. Not enough time has passed."));
    EXPECT_TRUE(tLog.Contains(" AdFinished()."));
    EXPECT_FALSE(FramesUntil(AdvertShowing, 1.0f));
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_EQ(StoredMute(), "True");
    EXPECT_TRUE(AllSourcesMuted());
    EXPECT_EQ(PeakOver(0.5f), 0);
}

// A player who leaves the photo before its advert came still gets the one mid-roll the photo
// asks for, on the way out, whichever way out it is; no second one follows later.
TEST_F(PhoneAdvert, LeavingThePhotoEarlyAsksForItsMidRollOnTheWayOut) {
    for (const char* tWayOut :
         {"ResultsRetryButton", "ResultsMainMenuButton", "ResultsCatSelectButton"}) {
        SCOPED_TRACE(tWayOut);
        Boot(tv::RuntimePlatform::IPhonePlayer);
        TourToTheDressingRoom();
        ASSERT_TRUE(FramesUntil(Cached, 3.0f));
        int tAsked = 0;
        Advertisements::OnShowMidRoll.Subscribe(this, [&tAsked] { ++tAsked; });
        ui->OnButton("ResultsButton");
        Frames(2);
        EXPECT_EQ(tAsked, 0);
        ui->OnButton(tWayOut);
        EXPECT_EQ(tAsked, 1);
        EXPECT_TRUE(AdNetworkClient::instance()->advertRunning());
        EXPECT_TRUE(FramesUntil(AdvertShowing, 1.0f));
        Frames(static_cast<int>((InterfaceScript::PHOTO_WAIT_LIMIT_SECONDS + 1.0f) / FRAME));
        EXPECT_EQ(tAsked, 1);
        Advertisements::OnShowMidRoll.UnsubscribeAll(this);
        TearDown();
    }
}

// Start-up gives the adapter only to phones: the maker's own client on the desktop plays the
// photo without an advert, and the sound goes on.
TEST_F(PhoneAdvert, TheMakersDesktopBuildShowsNoAdvert) {
    Boot(tv::RuntimePlatform::LinuxPlayer, "PemkoGames");
    ASSERT_EQ(GameData::client, GameData::Clients::PemkoGames);
    EXPECT_NE(tv::GameObject::Find("_ThirdPartyAssets/_Advertisements"), nullptr);
    EXPECT_EQ(tv::GameObject::Find("_ThirdPartyAssets/_AdNetworkClient"), nullptr);
    TourToTheDressingRoom();
    ui->OnButton("ResultsButton");
    EXPECT_FALSE(FramesUntil(AdvertShowing, InterfaceScript::PHOTO_WAIT_LIMIT_SECONDS + 1.0f));
    EXPECT_FALSE(tv::AdNetwork::created());
    EXPECT_GT(PeakOver(0.5f), AUDIBLE);
}

}  // namespace
