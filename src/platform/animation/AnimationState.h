#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Ref.h"

namespace tv {

enum class AnimationBlendMode { Blend, Additive };

// The playing state of one clip on one player. Game code reads and sets the public fields
// directly (time, speed, weight, enabled, layer, blendMode, wrapMode).
class AnimationState {
public:
    AnimationState(std::string name, const AnimationClip* clip);

    float time = 0.0f;  // seconds since the clip started; keeps growing on looping clips
    float speed = 1.0f;
    float weight = 0.0f;
    bool enabled = false;  // playing
    int layer = 0;
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;
    WrapMode wrapMode = WrapMode::Default;

    const std::string& name() const { return name_; }
    // The clip's contents; empty when there is no clip (or its asset was unloaded).
    const ClipData& clip() const;
    const AnimationClip* clipAsset() const { return clip_.get(); }
    float length() const { return clip().length; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }

private:
    friend class AnimationPlayer;

    void Reset();  // stopped: not playing, rewound, no weight, no fade

    std::string name_;
    Ref<const AnimationClip> clip_;
    float targetWeight_ = 0.0f;
    float fadeSpeed_ = 0.0f;  // weight per second towards targetWeight_; 0 when not fading
    bool stopWhenFaded_ = false;
    std::vector<int> trackBones_;  // bone index per clip track; empty until bound
    bool bound_ = false;
};

}  // namespace tv
