/*
 * Groups the network's notifications and its two yes-or-no questions into one object that game
 * code subscribes to and AdNetwork invokes. Each member keeps its own subscriber list, and an
 * owner can leave all of them with one call.
 */
#pragma once

#include "platform/ads/AdCallback.h"
#include "platform/ads/AdErrors.h"
#include "platform/ads/AdLocation.h"

namespace tv {

// Every callback of the advertising network. The network calls them on the main thread, during
// the frame, from the update of its own scene object.
struct AdNetworkEvents {
    AdCallback<void(bool)> didInitialize;
    // Also reports a show refused because another advert is up, with TooManyConnections.
    AdCallback<void(const AdLocation&, AdImpressionError)> didFailToLoadInterstitial;
    // Comes last when an advert goes away, after its click or close callback.
    AdCallback<void(const AdLocation&)> didDismissInterstitial;
    AdCallback<void(const AdLocation&)> didCloseInterstitial;
    AdCallback<void(const AdLocation&)> didClickInterstitial;
    AdCallback<void(const AdLocation&)> didCacheInterstitial;
    // Asked before an advert shows; the last subscriber's answer counts, none means yes.
    AdCallback<bool(const AdLocation&)> shouldDisplayInterstitial;
    AdCallback<void(const AdLocation&)> didDisplayInterstitial;
    // Serves both kinds of advert; the click callback still follows if closing is reported.
    AdCallback<void(const AdLocation&, AdClickError)> didFailToRecordClick;
    AdCallback<void(const AdLocation&, AdImpressionError)> didFailToLoadRewardedVideo;
    AdCallback<void(const AdLocation&)> didDismissRewardedVideo;
    AdCallback<void(const AdLocation&)> didCloseRewardedVideo;
    AdCallback<void(const AdLocation&)> didClickRewardedVideo;
    AdCallback<void(const AdLocation&)> didCacheRewardedVideo;
    // Works like the interstitial question: a refusal keeps the advert cached for a later show.
    AdCallback<bool(const AdLocation&)> shouldDisplayRewardedVideo;
    // The number is the reward from the settings. It comes before the close and dismiss callbacks.
    AdCallback<void(const AdLocation&, int)> didCompleteRewardedVideo;
    AdCallback<void(const AdLocation&)> didDisplayRewardedVideo;
    AdCallback<void()> didPauseClickForConfirmation;
    // Rewarded videos only, after the game has agreed and before the advert counts as showing.
    AdCallback<void(const AdLocation&)> willDisplayVideo;

    // Removes every subscription of the owner from every event.
    void UnsubscribeAll(const void* anOwner) {
        // A new event must be added to this list, or its handlers would outlive their owner's call
        // to leave.
        didInitialize.UnsubscribeAll(anOwner);
        didFailToLoadInterstitial.UnsubscribeAll(anOwner);
        didDismissInterstitial.UnsubscribeAll(anOwner);
        didCloseInterstitial.UnsubscribeAll(anOwner);
        didClickInterstitial.UnsubscribeAll(anOwner);
        didCacheInterstitial.UnsubscribeAll(anOwner);
        shouldDisplayInterstitial.UnsubscribeAll(anOwner);
        didDisplayInterstitial.UnsubscribeAll(anOwner);
        didFailToRecordClick.UnsubscribeAll(anOwner);
        didFailToLoadRewardedVideo.UnsubscribeAll(anOwner);
        didDismissRewardedVideo.UnsubscribeAll(anOwner);
        didCloseRewardedVideo.UnsubscribeAll(anOwner);
        didClickRewardedVideo.UnsubscribeAll(anOwner);
        didCacheRewardedVideo.UnsubscribeAll(anOwner);
        shouldDisplayRewardedVideo.UnsubscribeAll(anOwner);
        didCompleteRewardedVideo.UnsubscribeAll(anOwner);
        didDisplayRewardedVideo.UnsubscribeAll(anOwner);
        didPauseClickForConfirmation.UnsubscribeAll(anOwner);
        willDisplayVideo.UnsubscribeAll(anOwner);
    }
};

}  // namespace tv
