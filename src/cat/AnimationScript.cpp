/*
 * Runs a clip queue by counting down the playtime of its front entry and cross-fading to the next
 * one when the time is up. SetAnimation and AddAnimationToLayer act on the animation player
 * directly and leave the queue as it is.
 */
#include "cat/AnimationScript.h"

#include "framework/Debug.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace tabbyvale {
TV_DEFINE_CLASS(AnimationScript) {
    c.Method("SetAnimation", &AnimationScript::SetAnimation);
}

void AnimationScript::Start() {
    pQueue.clear();
    pCurrentAnimation.clear();
}

void AnimationScript::Update() {
    if (pQueue.empty()) {
        return;
    }
    tv::Animation* const tAnimation = pAnimation();
    if (!tAnimation) {
        return;
    }
    AnimationHelper& tHead = pQueue.front();
    // The last entry keeps counting below zero, so a clip queued behind it after its time ran out
    // takes over in the next update.
    tHead.playtime -= tv::Time::deltaTime();
    tv::AnimationState& tState = (*tAnimation)[tHead.name];
    tState.wrapMode = tv::WrapMode::Loop;
    tState.layer = 0;
    if (tHead.playtime <= 0.0f && pQueue.size() > 1) {
        // The next name is read at index 1 while the old front is still there; popping first would
        // shift the entries.
        tAnimation->CrossFade(pQueue[1].name, CROSSFADE_TIME);
        pQueue.pop_front();
    }
}

void AnimationScript::SetAnimation(const std::string& name) {
    if (tv::Animation* const tAnimation = pAnimation()) {
        tAnimation->CrossFade(name, CROSSFADE_TIME);
    }
}

void AnimationScript::AddAnimationToLayer(const std::string& name, int layer) {
    tv::Animation* const tAnimation = pAnimation();
    if (!tAnimation) {
        return;
    }
    tv::AnimationState& tState = (*tAnimation)[name];
    tState.layer = layer;
    // Additive blending lays this clip's motion over what the lower layers play instead of
    // replacing it.
    tState.blendMode = tv::AnimationBlendMode::Additive;
    tAnimation->Play(name);
}

void AnimationScript::QueueAnimation(const AnimationHelper& anEntry) {
    pQueue.push_back(anEntry);
}

tv::Animation* AnimationScript::pAnimation() const {
    tv::Animation* const tAnimation = GetComponent<tv::Animation>();
    if (!tAnimation) {
        Debug::LogError("[AnimationScript] no animation player on " + gameObject()->name());
    }
    return tAnimation;
}
}  // namespace tabbyvale
