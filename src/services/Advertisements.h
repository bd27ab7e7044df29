#pragma once

#include <string>

#include "framework/GameState.h"
#include "platform/ads/AdCallback.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// The advertising façade the game calls. It knows no advertising network: it keeps the roll
// state and hands each request to whatever adapter has subscribed to its hooks. Without an
// adapter every request does nothing.
class Advertisements : public tv::Behaviour {
    TV_CLASS(Advertisements, tv::Behaviour)

public:
    enum class RollTypes { None = 0, PreRoll = 1, MidRoll = 2, RewardedVideo = 3 };
    enum class TrackingTypes {
        None = 0,
        GameLoadingStart = 1,
        GameLoadingProgress = 2,
        GameLoadingFinished = 3,
        GameplayStart = 4,
        GameplayStop = 5
    };

    static void Initialize();

    static Advertisements* instance() { return pInstance.get(); }

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        tv::Ref<tv::GameObject> parentObject;
        bool initialized = false;
        std::string className;
        std::string classColor;
        std::string classLogName;
        tv::AdCallback<void()> OnShowPreRoll;
        tv::AdCallback<void()> OnShowMidRoll;
        tv::AdCallback<void()> OnShowRewardedVideo;
        tv::AdCallback<void(float)> OnHappyTime;
        bool hasInterstitial = false;
        bool hasRewardedInterstitial = false;
        tv::AdCallback<void(TrackingTypes)> OnTrackEvent;
        tv::Ref<Advertisements> pInstance;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit tv::Ref<tv::GameObject>& parentObject = pState.value.parentObject;
    static inline constinit bool& initialized = pState.value.initialized;
    static inline constinit std::string& className = pState.value.className;
    static inline constinit std::string& classColor = pState.value.classColor;
    static inline constinit std::string& classLogName = pState.value.classLogName;

    // Subscribers are keyed by their owner, who removes them before it goes away.
    static inline constinit tv::AdCallback<void()>& OnShowPreRoll = pState.value.OnShowPreRoll;
    static inline constinit tv::AdCallback<void()>& OnShowMidRoll = pState.value.OnShowMidRoll;
    static inline constinit tv::AdCallback<void()>& OnShowRewardedVideo =
        pState.value.OnShowRewardedVideo;
    static inline constinit tv::AdCallback<void(float)>& OnHappyTime = pState.value.OnHappyTime;
    static inline constinit bool& hasInterstitial = pState.value.hasInterstitial;
    static inline constinit bool& hasRewardedInterstitial = pState.value.hasRewardedInterstitial;
    static inline constinit tv::AdCallback<void(TrackingTypes)>& OnTrackEvent =
        pState.value.OnTrackEvent;

    // The roll state of the instance; without one the getters read the defaults and the
    // setters do nothing.
    static RollTypes lastRollType();
    static void SetLastRollType(RollTypes aValue);
    static bool showPreRollOnce();
    static void SetShowPreRollOnce(bool aValue);
    static bool preRollShowed();
    static void SetPreRollShowed(bool aValue);
    // Game time, seconds.
    static float midRollTimeStarted();
    static void SetMidRollTimeStarted(float aValue);
    static float midRollTimeLimit();
    static void SetMidRollTimeLimit(float aValue);

    static void ShowPreRoll();
    static void ShowMidRoll();
    static void ShowRewardedVideo();
    static void HappyTime(float anIntensity);
    static void TrackEvent(TrackingTypes aTrackingType);
    static void HideAll() {}
    // Whether a mid-roll may run now: the limit has passed since the last one and no ad blocker
    // is reported by the page.
    static bool EvaluateMidRoll();

    void Awake() override;
    void OnDestroy() override;

private:
    RollTypes LastRollType = RollTypes::None;
    bool ShowPreRollOnce = true;
    bool PreRollShowed = false;
    float MidRollTimeStarted = 0.0f;
    float MidRollTimeLimit = 240.0f;

    static inline constinit tv::Ref<Advertisements>& pInstance = pState.value.pInstance;
};
}  // namespace tabbyvale
