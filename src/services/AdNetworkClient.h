#pragma once

#include <string>

#include "framework/GameState.h"
#include "platform/ads/AdErrors.h"
#include "platform/ads/AdLocation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "services/Advertisements.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// The adapter between the advertising façade and the advertising network: shows the adverts
// the façade asks for, keeps the game silent while one runs, enforces the pause between
// mid-rolls and caches the next advert after each one.
class AdNetworkClient : public tv::Behaviour {
    TV_CLASS(AdNetworkClient, tv::Behaviour)

public:
    // Real seconds after which an advert that never reported its end is ended anyway.
    static constexpr float WATCHDOG_SECONDS = 60.0f;
    static constexpr float SHOW_DELAY_SECONDS = 0.1f;

    static void Initialize();

    static AdNetworkClient* instance() { return pInstance.get(); }

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        tv::Ref<tv::GameObject> parentObject;
        bool initialized = false;
        std::string className;
        std::string classColor;
        std::string classLogName;
        tv::Ref<AdNetworkClient> pInstance;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit tv::Ref<tv::GameObject>& parentObject = pState.value.parentObject;
    static inline constinit bool& initialized = pState.value.initialized;
    static inline constinit std::string& className = pState.value.className;
    static inline constinit std::string& classColor = pState.value.classColor;
    static inline constinit std::string& classLogName = pState.value.classLogName;

    tv::AdLocation currentLocation = tv::AdLocation::Default();
    tv::AdLocation rewardedLocation = tv::AdLocation::LevelComplete();
    // The player's mute toggle as it was when the last advert started.
    bool sourceMuteAll = false;

    // The façade's hooks.
    void ShowPreRoll();
    void ShowMidRoll();
    void ShowRewardedVideo();
    void HappyTime(float anIntensity) { (void)anIntensity; }
    static void TrackEvent(Advertisements::TrackingTypes aTrackingType) { (void)aTrackingType; }
    static void Reset() {}

    tv::Coroutine ShowInterstitial();
    tv::Coroutine ShowRewardedInterstitial();

    // Every advert begins and ends with these.
    void AdStarted();
    void AdFinished();

    void SetupAdNetwork();
    void AddDelegates();
    void RemoveDelegates();
    void TrackIAP();

    // The network's callbacks.
    void didInitialize(bool aStatus);
    void didFailToLoadInterstitial(const tv::AdLocation& aLocation, tv::AdImpressionError anError);
    void didDismissInterstitial(const tv::AdLocation& aLocation);
    void didCloseInterstitial(const tv::AdLocation& aLocation);
    void didClickInterstitial(const tv::AdLocation& aLocation);
    void didCacheInterstitial(const tv::AdLocation& aLocation);
    bool shouldDisplayInterstitial(const tv::AdLocation& aLocation);
    void didDisplayInterstitial(const tv::AdLocation& aLocation);
    void didFailToRecordClick(const tv::AdLocation& aLocation, tv::AdClickError anError);
    void didFailToLoadRewardedVideo(const tv::AdLocation& aLocation, tv::AdImpressionError anError);
    void didDismissRewardedVideo(const tv::AdLocation& aLocation);
    void didCloseRewardedVideo(const tv::AdLocation& aLocation);
    void didClickRewardedVideo(const tv::AdLocation& aLocation);
    void didCacheRewardedVideo(const tv::AdLocation& aLocation);
    bool shouldDisplayRewardedVideo(const tv::AdLocation& aLocation);
    void didCompleteRewardedVideo(const tv::AdLocation& aLocation, int aReward);
    void didDisplayRewardedVideo(const tv::AdLocation& aLocation);
    void didPauseClickForConfirmation();
    void willDisplayVideo(const tv::AdLocation& aLocation);

    // An advert has started and not yet finished.
    bool advertRunning() const { return pAdRunning; }
    // The game's audio is muted by the advert (not by the player).
    bool advertMutedAudio() const { return pAdMuted; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    tv::Coroutine pWatchdog(int anAdvert);
    void pMuteForAdvert();
    void pRestoreAudio();

    // Never saved: the player's own mute setting stays what the player made it.
    bool pAdMuted = false;
    float pListenerVolume = 1.0f;
    bool pAdRunning = false;
    int pAdvertNumber = 0;

    static inline constinit tv::Ref<AdNetworkClient>& pInstance = pState.value.pInstance;
};
}  // namespace tabbyvale
