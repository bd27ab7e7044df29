#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/animation/PoseTarget.h"

namespace tv {

// Named clips, their states, cross-fades and the blending of their poses. Engine-free; the
// Animation component binds it to an object's bones.
//
// Blending: layers are taken from the highest down; a layer's blended clips share what weight
// the layers above left over (normalised when they ask for more), and what no clip claims keeps
// the bone's previous pose. Additive clips then add their motion relative to their first frame.
class AnimationPlayer {
public:
    AnimationPlayer() = default;
    AnimationPlayer(const AnimationPlayer&) = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;
    virtual ~AnimationPlayer() = default;

    // Adds (or replaces) a clip under `name` (the clip's own name when empty).
    // The clip asset must outlive the player or be an engine asset (a state whose asset is gone
    // plays nothing).
    AnimationState& AddClip(const AnimationClip* clip, std::string name = {});
    bool RemoveClip(std::string_view name);
    std::size_t GetClipCount() const { return states_.size(); }
    std::vector<std::string> GetClipNames() const;

    // Null for an unknown name.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    // An unknown name is reported and yields a detached state that plays nothing.
    AnimationState& operator[](std::string_view name);

    // Starts the clip at full weight at once and stops the others of its layer. A clip that
    // is already playing goes on from where it is. False for an unknown name.
    bool Play(std::string_view name);
    // Fades the clip in and the other clips of its layer out over fadeLength seconds; they
    // stop once faded out. A clip already playing or fading in is not restarted; a clip that
    // is not playing starts from 0. A fade of 0 is instant.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Fades only this clip's weight towards targetWeight; nothing else is touched.
    void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Setting the player's mode sets it on every clip; clips whose mode is Default use it.
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode);
    WrapMode EffectiveWrapMode(const AnimationState& state) const;

    // One frame: advances times and fades by dt, writes the blended pose to `target`, then
    // stops Once clips that reached their end (their last frame is written first).
    void Advance(float dt, PoseTarget& target);
    // Forget bound bones (the hierarchy changed); they are looked up again on the next Advance.
    void Rebind();

protected:
    // Unknown clip names and missing bones end up here; each is reported once per player.
    virtual void Report(const std::string& message);

private:
    struct Bone {
        bool valid = false;
        BonePose held;  // the blended pose written last, before additive motion
        unsigned lastMask = 0;
    };
    struct Accum {
        glm::vec3 position{0.0f};
        glm::vec4 rotation{0.0f};
        glm::vec3 scale{0.0f};
        float wPosition = 0.0f, wRotation = 0.0f, wScale = 0.0f;
    };

    AnimationState* Find(std::string_view name, const char* caller);
    void ReportOnce(const std::string& message);
    void BindState(AnimationState& state, PoseTarget& target);
    void Evaluate(PoseTarget& target);
    bool ReachedEnd(const AnimationState& state) const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::map<std::string, std::size_t, std::less<>> index_;
    WrapMode wrapMode_ = WrapMode::Default;

    std::vector<Bone> bones_;
    std::map<std::string, int, std::less<>> boneIndex_;
    std::set<std::string> reported_;
    std::unique_ptr<AnimationState> missing_;

    // Per-frame scratch, kept to avoid allocations.
    std::vector<Accum> total_, layer_;
    std::vector<float> leftPosition_, leftRotation_, leftScale_;
    std::vector<BonePose> out_;
    std::vector<unsigned> mask_;
    std::vector<AnimationState*> active_;
};

}  // namespace tv
