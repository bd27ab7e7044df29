/*
 * Adds a still period before or after an overlay's existing colour tween by putting a second
 * tween, whose two end colours are equal, on the same object. Start reads the type once and chains
 * the two tweens through their finish messages: with "In" the hold runs first and HoldDone starts
 * the fade, with "Out" the fade runs first and FadeDone starts the hold.
 */
#include "interface/HoldFade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/TweenColor.h"

namespace tabbyvale {
TV_DEFINE_CLASS(HoldFade) {
    c.Field("type", &HoldFade::type);
    c.Field("time", &HoldFade::time);
    c.Method("HoldDone", &HoldFade::HoldDone);
    c.Method("FadeDone", &HoldFade::FadeDone);
}

void HoldFade::Start() {
    fadeTween = GetComponent<tv::TweenColor>();
    tv::TweenColor* fade = fadeTween.get();
    if (!fade) return;
    fadeTweenFromColor = fade->from;
    fadeTweenToColor = fade->to;
    // Saved before the "Out" case overwrites both on the fade; the hold then sends this message to
    // this receiver.
    fadeTweenCall = fade->callWhenFinished;
    fadeTweenTarget = fade->eventReceiver;

    tv::TweenColor* hold = gameObject()->AddComponent<tv::TweenColor>();
    holdTween = hold;
    hold->duration = time;
    if (type == "In") {
        hold->from = fadeTweenFromColor;
        hold->to = fadeTweenFromColor;
        hold->eventReceiver = gameObject();
        hold->callWhenFinished = "HoldDone";
        fade->SetEnabled(false);
    } else if (type == "Out") {
        hold->from = fadeTweenToColor;
        hold->to = fadeTweenToColor;
        hold->eventReceiver = fadeTweenTarget;
        hold->callWhenFinished = fadeTweenCall;
        hold->SetEnabled(false);
        fade->eventReceiver = gameObject();
        fade->callWhenFinished = "FadeDone";
    } else {
        // An unknown type leaves the fade alone; a running white hold would fight it.
        hold->SetEnabled(false);
    }
}

void HoldFade::HoldDone() {
    if (tv::TweenColor* fade = fadeTween.get()) fade->SetEnabled(true);
}

void HoldFade::FadeDone() {
    if (tv::TweenColor* hold = holdTween.get()) hold->SetEnabled(true);
    // With a time of 1 the object goes 1.1 seconds after the fade ends, leaving the hold its full
    // second to finish.
    tv::Object::Destroy(gameObject(), time + REMOVE_AFTER_HOLD);
}
}  // namespace tabbyvale
