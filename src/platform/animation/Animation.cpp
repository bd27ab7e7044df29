/*
 * Connects AnimationPlayer's playback to a scene object's transforms. Clips set in the scene
 * fields are added once, by whichever of Awake, Start or Play comes first. Sample then advances
 * playback with this object as the pose target: BindBone turns paths into transforms and WriteBone
 * applies poses to them by index. Every live instance is also listed in a shared registry.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace tv {

namespace {
std::vector<Animation*>& Registry() {
    static std::vector<Animation*> all;
    return all;
}
}  // namespace

TV_DEFINE_CLASS(Animation) {
    c.Field("clip", &Animation::clip);
    c.Field("clips", &Animation::clips);
    c.Field("playAutomatically", &Animation::playAutomatically);
    c.Field("wrapMode", &Animation::initialWrapMode);
    c.Method("Play", static_cast<bool (Animation::*)()>(&Animation::Play));
}

Animation::Animation() {
    Registry().push_back(this);
}

Animation::~Animation() {
    std::erase(Registry(), this);
}

const std::vector<Animation*>& Animation::All() {
    return Registry();
}

void Animation::AddFieldClips() {
    // Runs once, so clips put in the fields later are not picked up.
    if (clipsAdded_) return;
    clipsAdded_ = true;
    // The name test keeps a clip that is in both "clip" and "clips" from being added twice.
    if (clip && !GetState(clip->name())) AddClip(clip.get());
    for (const auto& c : clips)
        if (c && !GetState(c->name())) AddClip(c.get());
    if (initialWrapMode != WrapMode::Default) SetWrapMode(initialWrapMode);
}

void Animation::Awake() {
    AddFieldClips();
}

void Animation::Start() {
    AddFieldClips();
    if (playAutomatically && clip) Play();
}

bool Animation::Play() {
    AddFieldClips();
    if (!clip) {
        Report("Play: no default clip");
        return false;
    }
    return AnimationPlayer::Play(clip->name());
}

void Animation::Sample(float deltaTime) {
    // Bones destroyed since the last frame are looked up afresh.
    if (std::any_of(bones_.begin(), bones_.end(), [](const Ref<Transform>& b) { return !b; })) {
        // BindBone only appends, so old entries must go first or the indices would shift.
        bones_.clear();
        Rebind();
    }
    Advance(deltaTime, *this);
}

bool Animation::BindBone(std::string_view path, BonePose& current) {
    Transform* bone = path.empty() ? transform() : transform()->Find(path);
    // A missing bone is stored as well, keeping later indices in step; WriteBone skips it.
    bones_.emplace_back(bone);
    if (!bone) return false;
    current = {bone->localPosition(), bone->localRotation(), bone->localScale()};
    return true;
}

void Animation::WriteBone(std::size_t index, unsigned channels, const BonePose& pose) {
    if (index >= bones_.size()) return;
    Transform* bone = bones_[index].get();
    if (!bone) return;
    // Channels without their bit set keep the transform's present value.
    if (channels & kChannelPosition) bone->SetLocalPosition(pose.position);
    if (channels & kChannelRotation) bone->SetLocalRotation(pose.rotation);
    if (channels & kChannelScale) bone->SetLocalScale(pose.scale);
}

void Animation::Report(const std::string& message) {
    Log::Warning("[Animation] {}: {}", gameObject() ? gameObject()->path() : std::string("?"),
                 message);
}

}  // namespace tv
