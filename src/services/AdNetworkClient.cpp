/*
 * Carries out the façade's advert requests through the ad network and keeps the shared state in
 * Advertisements up to date. A request that may run goes through AdStarted, which mutes the game
 * and starts a watchdog, and then through a coroutine that asks the network for the advert. The
 * network's callbacks, or the watchdog if none of them ends the advert, lead to AdFinished, which
 * requests the next advert, clears the roll type and restores the sound. pAdRunning and pAdMuted
 * carry the state between these steps.
 */
#include "services/AdNetworkClient.h"

#include "audio/GlobalAudio.h"
#include "extensions/ColorExtensions.h"
#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/Scripts.h"
#include "framework/Utils.h"
#include "platform/ads/AdNetwork.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "services/ThirdPartyAssets.h"

namespace tabbyvale {
TV_DEFINE_CLASS(AdNetworkClient) {
    c.Method("ShowInterstitial", &AdNetworkClient::ShowInterstitial);
    c.Method("ShowRewardedInterstitial", &AdNetworkClient::ShowRewardedInterstitial);
}

namespace {
std::string Text(const tv::AdLocation& aLocation) {
    return aLocation.ToString();
}
}  // namespace

// Later calls return at once, so one service object is created. className comes first because both
// the log prefix and the service object are made from it.
void AdNetworkClient::Initialize() {
    if (initialized) return;
    if (!Advertisements::initialized) Advertisements::Initialize();
    className = StaticClass().name();
    classColor = ColorExtensions::ToHex(ColorExtensions::RGB(tv::Color::white, 0, 156, 255));
    classLogName = "[<color=" + classColor + ">" + className + "</color>] ";
    parentObject = ThirdPartyAssets::CreateServiceObject(className);
    initialized = true;
}

// --- lifecycle ---

void AdNetworkClient::Awake() {
    pInstance = this;
    SetupAdNetwork();
    // The last mid-roll time therefore starts at -140, one full limit in the past. ShowMidRoll
    // replaces it with the game time of the request: one granted at 200 stores 200, and the next
    // pause counts from there.
    Advertisements::SetMidRollTimeLimit(140.0f);
    // So that the first mid-roll is allowed as soon as game time passes 0.
    Advertisements::SetMidRollTimeStarted(-Advertisements::midRollTimeLimit());
    // The façade's hooks stay attached until OnDestroy. Disabling the component detaches the
    // network's callbacks alone, through OnDisable.
    Advertisements::OnShowPreRoll.Subscribe(this, [this] { ShowPreRoll(); });
    Advertisements::OnShowMidRoll.Subscribe(this, [this] { ShowMidRoll(); });
    Advertisements::OnShowRewardedVideo.Subscribe(this, [this] { ShowRewardedVideo(); });
    Advertisements::OnHappyTime.Subscribe(this,
                                          [this](float anIntensity) { HappyTime(anIntensity); });
    Advertisements::OnTrackEvent.Set(this, &AdNetworkClient::TrackEvent);
    DontDestroyOnLoad(gameObject());
    Debug::Log(classLogName + "Available...");
}

void AdNetworkClient::OnEnable() {
    AddDelegates();
}

void AdNetworkClient::OnDisable() {
    RemoveDelegates();
}

void AdNetworkClient::OnDestroy() {
    // Nothing may call into a component that is gone.
    tv::AdNetwork::events().UnsubscribeAll(this);
    Advertisements::OnShowPreRoll.UnsubscribeAll(this);
    Advertisements::OnShowMidRoll.UnsubscribeAll(this);
    Advertisements::OnShowRewardedVideo.UnsubscribeAll(this);
    Advertisements::OnHappyTime.UnsubscribeAll(this);
    Advertisements::OnTrackEvent.UnsubscribeAll(this);
    // An advert may still be running here. The listener's volume outlives this component, so
    // without this call the game would stay at volume 0.
    pRestoreAudio();
    // A newer instance may have taken the place in its own Awake; its reference must survive the
    // end of this one.
    if (pInstance.get() == this) pInstance = nullptr;
}

// The handlers are attached before the first interstitial is requested, so that the report on that
// request reaches this component.
void AdNetworkClient::SetupAdNetwork() {
    tv::AdNetwork::Create();
    AddDelegates();
    tv::AdNetwork::SetAutoCacheAds(true);
    tv::AdNetwork::SetConsent(tv::AdConsent::YesBehavioral);
    tv::AdNetwork::CacheInterstitial(currentLocation);
}

// This component is the owner key of each subscription, which is what RemoveDelegates and
// OnDestroy pass to detach them. An event added here needs its line in RemoveDelegates as well, or
// it would keep firing while the component is disabled. The two shouldDisplay handlers return an
// answer to the network; the others just receive reports.
void AdNetworkClient::AddDelegates() {
    tv::AdNetworkEvents& e = tv::AdNetwork::events();
    using L = const tv::AdLocation&;
    e.didInitialize.Subscribe(this, [this](bool s) { didInitialize(s); });
    e.didFailToLoadInterstitial.Subscribe(
        this, [this](L l, tv::AdImpressionError err) { didFailToLoadInterstitial(l, err); });
    e.didDismissInterstitial.Subscribe(this, [this](L l) { didDismissInterstitial(l); });
    e.didCloseInterstitial.Subscribe(this, [this](L l) { didCloseInterstitial(l); });
    e.didClickInterstitial.Subscribe(this, [this](L l) { didClickInterstitial(l); });
    e.didCacheInterstitial.Subscribe(this, [this](L l) { didCacheInterstitial(l); });
    e.shouldDisplayInterstitial.Subscribe(this,
                                          [this](L l) { return shouldDisplayInterstitial(l); });
    e.didDisplayInterstitial.Subscribe(this, [this](L l) { didDisplayInterstitial(l); });
    e.didFailToRecordClick.Subscribe(
        this, [this](L l, tv::AdClickError err) { didFailToRecordClick(l, err); });
    e.didFailToLoadRewardedVideo.Subscribe(
        this, [this](L l, tv::AdImpressionError err) { didFailToLoadRewardedVideo(l, err); });
    e.didDismissRewardedVideo.Subscribe(this, [this](L l) { didDismissRewardedVideo(l); });
    e.didCloseRewardedVideo.Subscribe(this, [this](L l) { didCloseRewardedVideo(l); });
    e.didClickRewardedVideo.Subscribe(this, [this](L l) { didClickRewardedVideo(l); });
    e.didCacheRewardedVideo.Subscribe(this, [this](L l) { didCacheRewardedVideo(l); });
    e.shouldDisplayRewardedVideo.Subscribe(this,
                                           [this](L l) { return shouldDisplayRewardedVideo(l); });
    e.didCompleteRewardedVideo.Subscribe(this,
                                         [this](L l, int r) { didCompleteRewardedVideo(l, r); });
    e.didDisplayRewardedVideo.Subscribe(this, [this](L l) { didDisplayRewardedVideo(l); });
    e.didPauseClickForConfirmation.Subscribe(this, [this] { didPauseClickForConfirmation(); });
    e.willDisplayVideo.Subscribe(this, [this](L l) { willDisplayVideo(l); });
}

void AdNetworkClient::RemoveDelegates() {
    tv::AdNetworkEvents& e = tv::AdNetwork::events();
    e.didInitialize.Unsubscribe(this);
    e.didFailToLoadInterstitial.Unsubscribe(this);
    e.didDismissInterstitial.Unsubscribe(this);
    e.didCloseInterstitial.Unsubscribe(this);
    e.didClickInterstitial.Unsubscribe(this);
    e.didCacheInterstitial.Unsubscribe(this);
    e.shouldDisplayInterstitial.Unsubscribe(this);
    e.didDisplayInterstitial.Unsubscribe(this);
    e.didFailToRecordClick.Unsubscribe(this);
    e.didFailToLoadRewardedVideo.Unsubscribe(this);
    e.didDismissRewardedVideo.Unsubscribe(this);
    e.didCloseRewardedVideo.Unsubscribe(this);
    e.didClickRewardedVideo.Unsubscribe(this);
    e.didCacheRewardedVideo.Unsubscribe(this);
    e.shouldDisplayRewardedVideo.Unsubscribe(this);
    e.didCompleteRewardedVideo.Unsubscribe(this);
    e.didDisplayRewardedVideo.Unsubscribe(this);
    e.didPauseClickForConfirmation.Unsubscribe(this);
    e.willDisplayVideo.Unsubscribe(this);
}

// --- requests ---

void AdNetworkClient::ShowMidRoll() {
    const bool cached = tv::AdNetwork::HasInterstitial(currentLocation);
    // Always evaluated, so that its line is logged on every request.
    const bool allowed = Advertisements::EvaluateMidRoll();
    // Both conditions must hold. A cached advert that comes too early is kept for a later request;
    // with nothing cached, one is requested now so that a later mid-roll can find it.
    if (cached && allowed) {
        AdStarted();
        // Taken at the request, not at the close.
        Advertisements::SetMidRollTimeStarted(tv::Time::time());
        StartCoroutine(ShowInterstitial());
        return;
    }
    if (cached) {
        Debug::LogWarning(classLogName +
                          "ShowMidRoll(). No midroll allowed. Not enough time has passed.");
    } else {
        tv::AdNetwork::CacheInterstitial(currentLocation);
        Debug::LogWarning(
            classLogName +
            "ShowMidRoll(). No midroll allowed. No cached interstitial - caching now...");
    }
    // Nothing was started, but the façade's request still has to be closed: this sets the roll
    // type back to None. If no advert has muted the game, the audio step inside does nothing.
    AdFinished();
}

// The refusal applies only while showPreRollOnce is set; without it a pre-roll may run on each
// request. A refused request still passes through AdFinished, which clears the roll type.
void AdNetworkClient::ShowPreRoll() {
    if (Advertisements::showPreRollOnce() && Advertisements::preRollShowed()) {
        Debug::LogWarning(classLogName + " ShowPreRoll(). PREROLL ALREADY SHOWN.");
        AdFinished();
        return;
    }
    AdStarted();
    StartCoroutine(ShowInterstitial());
}

// Does not ask whether a video is cached. If it cannot be loaded, didFailToLoadRewardedVideo ends
// the advert begun here.
void AdNetworkClient::ShowRewardedVideo() {
    Debug::LogWarning(classLogName + " ShowRewardedVideo().");
    AdStarted();
    StartCoroutine(ShowRewardedInterstitial());
}

// The advert already counts as running and the game is already muted during this 0.1 second wait,
// because AdStarted comes before the coroutine.
tv::Coroutine AdNetworkClient::ShowInterstitial() {
    // Real time: the caller may have stopped game time.
    co_await tv::WaitForSecondsRealtime{SHOW_DELAY_SECONDS};
    tv::AdNetwork::ShowInterstitial(currentLocation);
}

// In the editor the completion callback is called directly with a reward of 1, so the advert ends
// by the same route as on a device and does not wait for the watchdog.
tv::Coroutine AdNetworkClient::ShowRewardedInterstitial() {
    co_await tv::WaitForSecondsRealtime{SHOW_DELAY_SECONDS};
    tv::AdNetwork::ShowRewardedVideo(rewardedLocation);
    // The editor has no video to watch.
    if (tv::Application::isEditor()) didCompleteRewardedVideo(rewardedLocation, 1);
}

// --- beginning and end of an advert ---

void AdNetworkClient::AdStarted() {
    Debug::LogWarning(classLogName + " AdStarted().");
    sourceMuteAll = Data::muteAllSound;
    pMuteForAdvert();
    pAdRunning = true;
    // The number is raised before it is passed, so this watchdog holds the number of the advert
    // just started and any earlier one no longer matches.
    StartCoroutine(pWatchdog(++pAdvertNumber));
}

void AdNetworkClient::AdFinished() {
    Debug::LogWarning(classLogName + " AdFinished().");
    // Recorded at the end of an advert. With showPreRollOnce set, pre-roll requests are refused
    // from here on.
    if (Advertisements::showPreRollOnce() && !Advertisements::preRollShowed()) {
        Advertisements::SetPreRollShowed(true);
    }
    // The roll type decides which kind is requested next, so it must be read before it is reset
    // below. The matching flag is lowered here and raised again by didCacheRewardedVideo or
    // didCacheInterstitial.
    if (Advertisements::lastRollType() == Advertisements::RollTypes::RewardedVideo) {
        tv::AdNetwork::CacheRewardedVideo(rewardedLocation);
        Advertisements::hasRewardedInterstitial = false;
    } else {
        tv::AdNetwork::CacheInterstitial(currentLocation);
        Advertisements::hasInterstitial = false;
    }
    Advertisements::SetLastRollType(Advertisements::RollTypes::None);
    // Only a mute this advert made is undone; the player's own setting is never touched.
    pRestoreAudio();
    // Tells a watchdog that is still waiting that there is nothing left to end, and makes later
    // load failures count as failed caching rather than a failed show.
    pAdRunning = false;
}

// A second start during a mute must not save the volume again: with a listener volume of 0.8 the
// first call stores 0.8, while a repeat would store 0 and leave the game silent after the restore.
void AdNetworkClient::pMuteForAdvert() {
    if (pAdMuted) return;
    pAdMuted = true;
    // The listener's volume also silences sounds started while the advert shows and the
    // player's mute key, which would otherwise unmute the sources under the advert.
    pListenerVolume = tv::AudioListener::volume();
    tv::AudioListener::SetVolume(0.0f);
    if (GlobalAudio* const audio = Scripts::audioManager.get()) audio->MuteAllAudio(true);
}

// Does nothing unless an advert muted the game, so AdFinished can run for refused requests and for
// repeated end reports without changing the volume.
void AdNetworkClient::pRestoreAudio() {
    if (!pAdMuted) return;
    pAdMuted = false;
    tv::AudioListener::SetVolume(pListenerVolume);
    // Back to the channel rule rather than to "everything on".
    if (GlobalAudio* const audio = Scripts::audioManager.get()) {
        // Each channel is muted if its own setting is off or everything is muted. With sfx on,
        // music off and muteAllSound false, effects return and music stays muted; with
        // muteAllSound true both stay muted.
        audio->MuteSFX(!Data::sfx || Data::muteAllSound);
        audio->MuteMusic(!Data::music || Data::muteAllSound);
    }
}

// Nothing cancels a waiting watchdog, so it checks on waking whether its advert is still the
// current one. If advert 1 starts at 0 s and ends at 20 s, and advert 2 starts at 30 s, the first
// watchdog wakes at 60 s, finds number 2 instead of 1 and leaves. The second wakes at 90 s and
// ends advert 2 if it is still running.
tv::Coroutine AdNetworkClient::pWatchdog(int anAdvert) {
    co_await tv::WaitForSecondsRealtime{WATCHDOG_SECONDS};
    if (!pAdRunning || pAdvertNumber != anAdvert) co_return;
    Debug::LogWarning(classLogName +
                      "AdWatchdog(). The advert never reported its end - ending it now.");
    AdFinished();
}

void AdNetworkClient::TrackIAP() {
    tv::AdNetwork::TrackInAppPurchase("SampleItem", "TestPurchase", "0.99", "USD", "ProductID",
                                      "PurchaseData", "PurchaseSignature");
}

// --- the network's callbacks ---

void AdNetworkClient::didInitialize(bool aStatus) {
    (void)aStatus;
}

// Failures of background caching arrive here too. They are ignored when no advert runs, and also
// during a rewarded video, which an interstitial's failure must not end.
void AdNetworkClient::didFailToLoadInterstitial(const tv::AdLocation& aLocation,
                                                tv::AdImpressionError anError) {
    // A show that cannot load ends its advert, or the game would stay silent.
    if (!pAdRunning || Advertisements::lastRollType() == Advertisements::RollTypes::RewardedVideo) {
        return;
    }
    Debug::LogWarning("didFailToLoadInterstitial: " + std::string(tv::ToString(anError)) +
                      " at location " + Text(aLocation));
    AdFinished();
}

// Dismiss, close and click each end the advert. When more than one is reported, the first restores
// the sound and the later ones find pAdMuted already false.
void AdNetworkClient::didDismissInterstitial(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didDismissInterstitial: " + Text(aLocation));
    AdFinished();
}

void AdNetworkClient::didCloseInterstitial(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didCloseInterstitial: " + Text(aLocation));
    AdFinished();
}

// A click counts as an end, so the game's sound returns at the click without waiting for the
// close.
void AdNetworkClient::didClickInterstitial(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didClickInterstitial: " + Text(aLocation));
    AdFinished();
}

// Raises the flag that AdFinished lowered. ShowMidRoll does not read it; it asks the network
// directly.
void AdNetworkClient::didCacheInterstitial(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didCacheInterstitial: " + Text(aLocation));
    Advertisements::hasInterstitial = true;
}

// The network asks before it displays; nothing is held back here, since the decision was made in
// the ShowPreRoll or ShowMidRoll request.
bool AdNetworkClient::shouldDisplayInterstitial(const tv::AdLocation& aLocation) {
    (void)aLocation;
    return true;
}

void AdNetworkClient::didDisplayInterstitial(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didDisplayInterstitial: " + Text(aLocation));
}

void AdNetworkClient::didFailToRecordClick(const tv::AdLocation& aLocation,
                                           tv::AdClickError anError) {
    Debug::LogWarning("didFailToRecordClick: " + std::string(tv::ToString(anError)) +
                      " at location: " + Text(aLocation));
}

// The mirror of the interstitial case: it ends the advert only if one is running and the last roll
// was a rewarded video. A failure while merely caching is logged and nothing more.
void AdNetworkClient::didFailToLoadRewardedVideo(const tv::AdLocation& aLocation,
                                                 tv::AdImpressionError anError) {
    Debug::LogWarning("didFailToLoadRewardedVideo: " + std::string(tv::ToString(anError)) +
                      " at location " + Text(aLocation));
    if (pAdRunning && Advertisements::lastRollType() == Advertisements::RollTypes::RewardedVideo) {
        AdFinished();
    }
}

void AdNetworkClient::didDismissRewardedVideo(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didDismissRewardedVideo: " + Text(aLocation));
    AdFinished();
}

void AdNetworkClient::didCloseRewardedVideo(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didCloseRewardedVideo: " + Text(aLocation));
    AdFinished();
}

void AdNetworkClient::didClickRewardedVideo(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didClickRewardedVideo: " + Text(aLocation));
    AdFinished();
}

// Concerns the rewarded flag alone; the interstitial flag is kept separately, as the two kinds are
// cached independently.
void AdNetworkClient::didCacheRewardedVideo(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didCacheRewardedVideo: " + Text(aLocation));
    Advertisements::hasRewardedInterstitial = true;
}

bool AdNetworkClient::shouldDisplayRewardedVideo(const tv::AdLocation& aLocation) {
    (void)aLocation;
    return true;
}

// Also called by ShowRewardedInterstitial in the editor. Completion already ends the advert, so
// the sound is back before a later close report arrives.
void AdNetworkClient::didCompleteRewardedVideo(const tv::AdLocation& aLocation, int aReward) {
    Debug::LogWarning("didCompleteRewardedVideo: reward " + std::to_string(aReward) +
                      " at location " + Text(aLocation));
    AdFinished();
}

void AdNetworkClient::didDisplayRewardedVideo(const tv::AdLocation& aLocation) {
    Debug::LogWarning("didDisplayRewardedVideo: " + Text(aLocation));
}

void AdNetworkClient::didPauseClickForConfirmation() {}

void AdNetworkClient::willDisplayVideo(const tv::AdLocation& aLocation) {
    (void)aLocation;
}
}  // namespace tabbyvale
