#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {

class Transform;

template <class E>
struct EnumNames;
template <>
struct EnumNames<WrapMode> {
    static constexpr std::array<std::string_view, 5> names{"Default", "Once", "Loop", "PingPong",
                                                           "ClampForever"};
};

// The animation player of a scene object: its clips address bones by path below the object.
// The engine samples every enabled player once per frame after the updates (AnimationSystem),
// so bones a game component turns in LateUpdate keep the game's value for that frame.
//
// Scene fields: "clip" (the default clip), "clips" (the rest), "playAutomatically" (play the
// default clip when the object starts), "wrapMode" (the player's mode, set on every clip).
class Animation : public Behaviour, public AnimationPlayer, private PoseTarget {
    TV_CLASS(Animation, Behaviour)

public:
    Animation();
    ~Animation() override;

    Ref<AnimationClip> clip;
    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;
    WrapMode initialWrapMode = WrapMode::Default;

    using AnimationPlayer::Play;
    // The default clip.
    bool Play();

    // One frame of playback at the scaled frame time (the engine calls this).
    void Sample(float deltaTime);

    void Awake() override;
    void Start() override;

    // Every player alive, in creation order.
    static const std::vector<Animation*>& All();

private:
    bool BindBone(std::string_view path, BonePose& current) override;
    void WriteBone(std::size_t index, unsigned channels, const BonePose& pose) override;
    void Report(const std::string& message) override;
    void AddFieldClips();

    std::vector<Ref<Transform>> bones_;
    bool clipsAdded_ = false;
};

}  // namespace tv
