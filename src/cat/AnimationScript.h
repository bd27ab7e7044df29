#pragma once

#include <deque>
#include <string>

#include "cat/AnimationHelper.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tv {
class Animation;
}

namespace tabbyvale {
// Plays a queue of looping clips on the object's animation player, each for its playtime,
// cross-fading to the next; the last one stays.
class AnimationScript : public tv::Behaviour {
    TV_CLASS(AnimationScript, tv::Behaviour)

public:
    void Start() override;
    void Update() override;

    // Cross-fades to the clip over 0.5 s.
    void SetAnimation(const std::string& name);
    const std::string& GetCurrentAnimation() const { return pCurrentAnimation; }
    // Plays the clip on that layer, blended additively.
    void AddAnimationToLayer(const std::string& name, int layer);
    // Appends a clip to the queue.
    void QueueAnimation(const AnimationHelper& anEntry);

    static constexpr float CROSSFADE_TIME = 0.5f;

private:
    tv::Animation* pAnimation() const;

    std::deque<AnimationHelper> pQueue;
    std::string pCurrentAnimation;
};
}  // namespace tabbyvale
