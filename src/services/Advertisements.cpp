/*
 * Routes advertising requests from the game to subscribed callbacks and keeps the roll state on
 * one live component. Initialize prepares the log names and requests the service object; Awake
 * publishes the component through pInstance, and from then on the roll getters and setters work on
 * its fields. A request records its roll type and then invokes its hook, while EvaluateMidRoll
 * only answers whether a mid-roll is due and leaves showing it to the caller.
 */
#include "services/Advertisements.h"

#include <charconv>

#include "extensions/ColorExtensions.h"
#include "framework/Debug.h"
#include "framework/Utils.h"
#include "platform/core/CharConv.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "services/HTMLHelper.h"
#include "services/ThirdPartyAssets.h"

namespace tabbyvale {
TV_DEFINE_CLASS(Advertisements) {}

namespace {
// The float's shortest text that reads back the same ("-140", "0.1").
std::string FloatText(float aValue) {
    char text[32];
    const auto result = tv::FloatToChars(text, text + sizeof text, aValue);
    // The length comes from result.ptr, not from a terminating zero.
    return std::string(text, result.ptr);
}
}  // namespace

void Advertisements::Initialize() {
    if (initialized) return;
    className = StaticClass().name();
    classColor = ColorExtensions::ToHex(ColorExtensions::RGB(tv::Color::white, 252, 189, 90));
    // Must be ready before the service object is requested, because Awake logs with this prefix.
    classLogName = "[<color=" + classColor + ">" + className + "</color>] ";
    parentObject = ThirdPartyAssets::CreateServiceObject(className);
    initialized = true;
}

void Advertisements::Awake() {
    pInstance = this;
    DontDestroyOnLoad(gameObject());
    Debug::Log(classLogName + "Available...");
}

void Advertisements::OnDestroy() {
    // An instance that has already been replaced by a later Awake must not clear its successor.
    if (pInstance.get() == this) pInstance = nullptr;
}

// --- roll state ---

#define TV_ROLL_PROPERTY(Type, getter, setter, Field, Default)                \
    Type Advertisements::getter() {                                           \
        const Advertisements* const ads = pInstance.get();                    \
        return ads ? ads->Field : Default;                                    \
    }                                                                         \
    void Advertisements::setter(Type aValue) {                                \
        if (Advertisements* const ads = pInstance.get()) ads->Field = aValue; \
    }

// Each default repeats the field's initializer in the class, so a read gives the same answer
// before the instance exists as on a fresh one; change both together.
TV_ROLL_PROPERTY(Advertisements::RollTypes, lastRollType, SetLastRollType, LastRollType,
                 RollTypes::None)
TV_ROLL_PROPERTY(bool, showPreRollOnce, SetShowPreRollOnce, ShowPreRollOnce, true)
TV_ROLL_PROPERTY(bool, preRollShowed, SetPreRollShowed, PreRollShowed, false)
TV_ROLL_PROPERTY(float, midRollTimeStarted, SetMidRollTimeStarted, MidRollTimeStarted, 0.0f)
TV_ROLL_PROPERTY(float, midRollTimeLimit, SetMidRollTimeLimit, MidRollTimeLimit, 240.0f)
#undef TV_ROLL_PROPERTY

// --- requests ---

void Advertisements::ShowPreRoll() {
    // Leaving before the type is recorded keeps lastRollType() on the last roll that really
    // reached a hook.
    if (!OnShowPreRoll) return;
    // Set before the hook runs, so a subscriber that reads lastRollType() during the call already
    // sees PreRoll.
    SetLastRollType(RollTypes::PreRoll);
    OnShowPreRoll.Invoke();
}

void Advertisements::ShowMidRoll() {
    if (!OnShowMidRoll) return;
    SetLastRollType(RollTypes::MidRoll);
    OnShowMidRoll.Invoke();
}

void Advertisements::ShowRewardedVideo() {
    if (!OnShowRewardedVideo) return;
    SetLastRollType(RollTypes::RewardedVideo);
    OnShowRewardedVideo.Invoke();
}

void Advertisements::HappyTime(float anIntensity) {
    if (OnHappyTime) OnHappyTime.Invoke(anIntensity);
}

void Advertisements::TrackEvent(TrackingTypes aTrackingType) {
    if (OnTrackEvent) OnTrackEvent.Invoke(aTrackingType);
}

// With a start of 100 and a limit of 240, time 339 gives a delta of 239 and false, while time 340
// gives 240 and can pass. The start time is not moved here, so the answer stays true until
// SetMidRollTimeStarted is called.
bool Advertisements::EvaluateMidRoll() {
    const float started = midRollTimeStarted();
    const float limit = midRollTimeLimit();
    const float delta = tv::Time::time() - started;
    Debug::LogWarning(
        classLogName + "EvaluateMidRoll(). midRollTimeStarted = " + FloatText(started) +
        ". deltaMidRollTime = " + FloatText(delta) + ". midRollTimeLimit = " + FloatText(limit));
    // Without a bridge instance this reads the bridge's default: no ad blocker.
    return delta >= limit && !HTMLHelper::isAdBlockerActive();
}
}  // namespace tabbyvale
