#pragma once

#include <string>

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
    static inline tv::Ref<tv::GameObject> parentObject;
    static inline bool initialized = false;
    static inline std::string className;
    static inline std::string classColor;
    static inline std::string classLogName;

    // Subscribers are keyed by their owner, who removes them before it goes away.
    static inline tv::AdCallback<void()> OnShowPreRoll;
    static inline tv::AdCallback<void()> OnShowMidRoll;
    static inline tv::AdCallback<void()> OnShowRewardedVideo;
    static inline tv::AdCallback<void(float)> OnHappyTime;
    static inline bool hasInterstitial = false;
    static inline bool hasRewardedInterstitial = false;
    static inline tv::AdCallback<void(TrackingTypes)> OnTrackEvent;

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

    // As at program start, hooks emptied (tests).
    static void ClearStaticState();

private:
    RollTypes LastRollType = RollTypes::None;
    bool ShowPreRollOnce = true;
    bool PreRollShowed = false;
    float MidRollTimeStarted = 0.0f;
    float MidRollTimeLimit = 240.0f;

    static inline tv::Ref<Advertisements> pInstance;
};
}  // namespace tabbyvale
