/*
 * Keeps one state per clip name and turns their times and weights into bone poses. Play, CrossFade
 * and Blend only write fields of the states; Advance then moves times and fades, has Evaluate
 * blend and write the poses, and stops finished clips. states_ owns the states and index_ maps
 * names to places in it; bones_ and boneIndex_ do the same for bones, and a state's trackBones_
 * holds places in bones_. Whatever reorders or clears one of these lists must also renew the
 * indices into it.
 */
#include "platform/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace tv {

namespace {

glm::vec4 AsVec4(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

glm::quat AsQuat(const glm::vec4& v) {
    // The glm constructor takes w first. Rotations that cancel out leave a sum near zero with no
    // direction, so identity is returned instead of dividing by it.
    const glm::quat q(v.w, v.x, v.y, v.z);
    const float len = glm::length(q);
    return len > 1e-8f ? q / len : glm::quat(1, 0, 0, 0);
}

// Moves `weight` towards `target` by at most `step`; true once it is there.
bool Approach(float& weight, float target, float step) {
    // Landing exactly on the target prevents overshoot: weight 0.9, target 1 and step 0.2 give 1,
    // not 1.1.
    if (std::abs(target - weight) <= step) {
        weight = target;
        return true;
    }
    weight += weight < target ? step : -step;
    return false;
}

}  // namespace

AnimationState& AnimationPlayer::AddClip(const AnimationClip* clip, std::string name) {
    if (name.empty() && clip) name = clip->name();
    auto state = std::make_unique<AnimationState>(name, clip);
    // A mode set on the player earlier overrides the clip's own, just as SetWrapMode does for
    // clips already present.
    if (wrapMode_ != WrapMode::Default) state->wrapMode = wrapMode_;
    if (const auto it = index_.find(name); it != index_.end()) {
        // The new state takes over the old one's place, so index_ stays right. References to the
        // old state are dead from here on.
        states_[it->second] = std::move(state);
        return *states_[it->second];
    }
    index_.emplace(name, states_.size());
    states_.push_back(std::move(state));
    return *states_.back();
}

bool AnimationPlayer::RemoveClip(std::string_view name) {
    const auto it = index_.find(name);
    if (it == index_.end()) return false;
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(it->second));
    index_.clear();
    // Erasing moves the later states down by one, so the places are all counted again: with A, B
    // and C, removing A turns C's 2 into 1.
    for (std::size_t i = 0; i < states_.size(); ++i) index_.emplace(states_[i]->name(), i);
    return true;
}

std::vector<std::string> AnimationPlayer::GetClipNames() const {
    std::vector<std::string> names;
    for (const auto& s : states_) names.push_back(s->name());
    return names;
}

AnimationState* AnimationPlayer::GetState(std::string_view name) {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : states_[it->second].get();
}

const AnimationState* AnimationPlayer::GetState(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : states_[it->second].get();
}

AnimationState& AnimationPlayer::operator[](std::string_view name) {
    if (AnimationState* state = Find(name, "state")) return *state;
    // A fresh stand-in each time, so whatever the caller writes into it has no effect.
    missing_ = std::make_unique<AnimationState>(std::string(name), nullptr);
    // missing_ owns the state, so this reference lasts only until the next unknown name.
    return *missing_;
}

AnimationState* AnimationPlayer::Find(std::string_view name, const char* caller) {
    AnimationState* state = GetState(name);
    if (!state) ReportOnce(std::string(caller) + ": no clip named '" + std::string(name) + "'");
    return state;
}

void AnimationPlayer::ReportOnce(const std::string& message) {
    // insert reports true only for a message not seen before. Rebind leaves reported_ alone, so a
    // bone still missing afterwards is not reported twice.
    if (reported_.insert(message).second) Report(message);
}

void AnimationPlayer::Report(const std::string& message) {
    Log::Warning("[Animation] {}", message);
}

bool AnimationPlayer::Play(std::string_view name) {
    AnimationState* state = Find(name, "Play");
    if (!state) return false;
    for (auto& other : states_)
        if (other.get() != state && other->layer == state->layer) other->Reset();
    // Tested before enabled is set, so that only a stopped clip starts from 0. A clip that was
    // fading out keeps its time and jumps to full weight.
    if (!state->enabled) state->time = 0.0f;
    state->enabled = true;
    state->weight = 1.0f;
    state->targetWeight_ = 1.0f;
    state->fadeSpeed_ = 0.0f;
    state->stopWhenFaded_ = false;
    return true;
}

void AnimationPlayer::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* state = Find(name, "CrossFade");
    if (!state) return;
    // Written as a negation so that a NaN length takes the instant path too.
    if (!(fadeLength > 0.0f)) {
        Play(name);
        return;
    }
    // Weight per second for a full change from 0 to 1: a fade of 0.5 seconds gives 2, so a clip
    // already at weight 0.5 arrives after 0.25 seconds.
    const float speed = 1.0f / fadeLength;
    if (!state->enabled) {
        state->time = 0.0f;
        state->weight = 0.0f;
        state->enabled = true;
    }
    state->targetWeight_ = 1.0f;
    state->fadeSpeed_ = speed;
    state->stopWhenFaded_ = false;
    for (auto& other : states_) {
        if (other.get() == state || other->layer != state->layer || !other->enabled) continue;
        // With no weight there is nothing to fade, so the clip stops now.
        if (other->weight <= 0.0f) {
            other->Reset();
            continue;
        }
        other->targetWeight_ = 0.0f;
        other->fadeSpeed_ = speed;
        // Advance resets the clip once its weight reaches 0. Blend clears this flag, so a clip
        // blended down to 0 keeps running unheard.
        other->stopWhenFaded_ = true;
    }
}

void AnimationPlayer::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* state = Find(name, "Blend");
    if (!state) return;
    if (!state->enabled) {
        state->time = 0.0f;
        state->weight = 0.0f;
        state->enabled = true;
    }
    state->targetWeight_ = targetWeight;
    state->stopWhenFaded_ = false;
    if (fadeLength > 0.0f) {
        state->fadeSpeed_ = 1.0f / fadeLength;
    } else {
        // Without a fade the weight is set here, and a speed of 0 keeps Advance from touching it.
        state->weight = targetWeight;
        state->fadeSpeed_ = 0.0f;
    }
}

void AnimationPlayer::Stop() {
    for (auto& s : states_) s->Reset();
}

void AnimationPlayer::Stop(std::string_view name) {
    if (AnimationState* state = Find(name, "Stop")) state->Reset();
}

void AnimationPlayer::Rewind() {
    for (auto& s : states_) s->time = 0.0f;
}

void AnimationPlayer::Rewind(std::string_view name) {
    if (AnimationState* state = Find(name, "Rewind")) state->time = 0.0f;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state && state->enabled;
}

bool AnimationPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void AnimationPlayer::SetWrapMode(WrapMode mode) {
    wrapMode_ = mode;
    for (auto& s : states_) s->wrapMode = mode;
}

WrapMode AnimationPlayer::EffectiveWrapMode(const AnimationState& state) const {
    // The state's own mode wins, then the player's; when both are Default the clip plays once.
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    return wrapMode_ != WrapMode::Default ? wrapMode_ : WrapMode::Once;
}

bool AnimationPlayer::ReachedEnd(const AnimationState& state) const {
    if (EffectiveWrapMode(state) != WrapMode::Once) return false;
    // A clip running backwards ends at 0 instead of at its length; speed 0 counts as forwards.
    return state.speed >= 0.0f ? state.time >= state.length() : state.time <= 0.0f;
}

void AnimationPlayer::Rebind() {
    bones_.clear();
    boneIndex_.clear();
    for (auto& s : states_) {
        // Places in bones_ mean nothing once it is cleared, so each state must bind again. The
        // held poses and last masks are forgotten with the bones.
        s->bound_ = false;
        s->trackBones_.clear();
    }
}

void AnimationPlayer::BindState(AnimationState& state, PoseTarget& target) {
    state.trackBones_.clear();
    for (const BoneTrack& track : state.clip().tracks) {
        auto it = boneIndex_.find(track.path);
        if (it == boneIndex_.end()) {
            Bone bone;
            // Whatever held contains after this call is the pose that blending starts from.
            bone.valid = target.BindBone(track.path, bone.held);
            if (!bone.valid)
                ReportOnce("clip '" + state.name() + "' animates '" + track.path +
                           "', which is not there");
            // A bone that was not found gets an entry as well, so other clips naming it do not
            // search again before the next Rebind.
            it = boneIndex_.emplace(track.path, static_cast<int>(bones_.size())).first;
            bones_.push_back(bone);
        }
        // The -1 keeps trackBones_ in step with the clip's tracks, so that track j finds its bone
        // at place j.
        state.trackBones_.push_back(bones_[static_cast<std::size_t>(it->second)].valid ? it->second
                                                                                       : -1);
    }
    state.bound_ = true;
}

void AnimationPlayer::Advance(float dt, PoseTarget& target) {
    for (auto& s : states_) {
        if (!s->enabled) continue;
        s->time += dt * s->speed;
        if (s->fadeSpeed_ > 0.0f && Approach(s->weight, s->targetWeight_, s->fadeSpeed_ * dt)) {
            s->fadeSpeed_ = 0.0f;
            if (s->targetWeight_ <= 0.0f && s->stopWhenFaded_) s->Reset();
        }
    }
    Evaluate(target);
    for (auto& s : states_)
        if (s->enabled && ReachedEnd(*s)) s->Reset();
}

void AnimationPlayer::Evaluate(PoseTarget& target) {
    active_.clear();
    for (auto& s : states_) {
        // The negated test also drops a NaN weight. A state is bound only when it first has weight
        // to give.
        if (!s->enabled || !(s->weight > 0.0f)) continue;
        if (!s->bound_) BindState(*s, target);
        active_.push_back(s.get());
    }
    // Must be read after the loop above, since binding can add bones. The per-bone arrays below
    // all use the places of bones_.
    const std::size_t n = bones_.size();
    total_.assign(n, Accum{});
    layer_.assign(n, Accum{});
    // Each channel of a bone starts with a budget of 1, which the layers use up from the top.
    leftPosition_.assign(n, 1.0f);
    leftRotation_.assign(n, 1.0f);
    leftScale_.assign(n, 1.0f);
    mask_.assign(n, 0u);

    // Blended clips, layer by layer from the top.
    std::stable_sort(
        active_.begin(), active_.end(),
        [](const AnimationState* a, const AnimationState* b) { return a->layer > b->layer; });
    for (std::size_t i = 0; i < active_.size();) {
        const int layer = active_[i]->layer;
        std::size_t end = i;
        while (end < active_.size() && active_[end]->layer == layer) ++end;
        std::fill(layer_.begin(), layer_.end(), Accum{});
        for (std::size_t k = i; k < end; ++k) {
            const AnimationState& s = *active_[k];
            if (s.blendMode != AnimationBlendMode::Blend) continue;
            const float t = WrapTime(s.time, s.length(), EffectiveWrapMode(s));
            const float w = s.weight;
            const auto& tracks = s.clip().tracks;
            // trackBones_ got its size at binding; the second test keeps j in range should the
            // clip hold more tracks by now.
            for (std::size_t j = 0; j < tracks.size() && j < s.trackBones_.size(); ++j) {
                const int b = s.trackBones_[j];
                if (b < 0) continue;
                const BoneTrack& track = tracks[j];
                Accum& acc = layer_[static_cast<std::size_t>(b)];
                if (!track.position.empty()) {
                    acc.position += w * SampleKeys(track.position, t);
                    acc.wPosition += w;
                }
                if (!track.rotation.empty()) {
                    glm::quat q = SampleKeys(track.rotation, t);
                    // q and -q are the same rotation, but summed with opposite signs they cancel.
                    // Samples are therefore turned to the side of the held rotation first.
                    if (glm::dot(q, bones_[static_cast<std::size_t>(b)].held.rotation) < 0.0f)
                        q = -q;
                    acc.rotation += w * AsVec4(q);
                    acc.wRotation += w;
                }
                if (!track.scale.empty()) {
                    acc.scale += w * SampleKeys(track.scale, t);
                    acc.wScale += w;
                }
            }
        }
        for (std::size_t b = 0; b < n; ++b) {
            const Accum& acc = layer_[b];
            Accum& tot = total_[b];
            // Gives the factor for a layer's summed weight in one channel and takes its share from
            // the budget. A top layer asking 0.6 gets factor 1 and leaves 0.4; the next, asking
            // 0.8, gets 0.5, so it adds 0.4 and leaves nothing. Two clips of one layer at full
            // weight ask 2 and are averaged with factor 0.5.
            const auto share = [](float asked, float& left) {
                const float f = asked > left ? left / asked : 1.0f;
                left -= asked * f;
                return f;
            };
            // Channels are shared out separately, so a layer without scale keys for this bone
            // leaves its scale to the layers below.
            if (acc.wPosition > 0.0f) {
                const float f = share(acc.wPosition, leftPosition_[b]);
                tot.position += acc.position * f;
                tot.wPosition += acc.wPosition * f;
            }
            if (acc.wRotation > 0.0f) {
                const float f = share(acc.wRotation, leftRotation_[b]);
                tot.rotation += acc.rotation * f;
                tot.wRotation += acc.wRotation * f;
            }
            if (acc.wScale > 0.0f) {
                const float f = share(acc.wScale, leftScale_[b]);
                tot.scale += acc.scale * f;
                tot.wScale += acc.wScale * f;
            }
        }
        i = end;
    }

    // What the clips leave unclaimed keeps the previous pose.
    for (std::size_t b = 0; b < n; ++b) {
        Bone& bone = bones_[b];
        const Accum& tot = total_[b];
        if (tot.wPosition > 0.0f) {
            // held is overwritten, so a lasting partial weight comes closer with each frame: a
            // clip at x = 4 with weight 0.25 moves held from 0 to 1, then to 1.75.
            bone.held.position = tot.position + bone.held.position * (1.0f - tot.wPosition);
            mask_[b] |= kChannelPosition;
        }
        if (tot.wRotation > 0.0f) {
            bone.held.rotation =
                AsQuat(tot.rotation + AsVec4(bone.held.rotation) * (1.0f - tot.wRotation));
            mask_[b] |= kChannelRotation;
        }
        if (tot.wScale > 0.0f) {
            bone.held.scale = tot.scale + bone.held.scale * (1.0f - tot.wScale);
            mask_[b] |= kChannelScale;
        }
    }
    out_.resize(n);
    // Additive motion goes into this copy and not into held; otherwise it would pile up frame
    // after frame.
    for (std::size_t b = 0; b < n; ++b) out_[b] = bones_[b].held;

    // Additive clips add their motion since their first frame.
    for (const AnimationState* sp : active_) {
        const AnimationState& s = *sp;
        if (s.blendMode != AnimationBlendMode::Additive) continue;
        const float t = WrapTime(s.time, s.length(), EffectiveWrapMode(s));
        const float w = s.weight;
        const auto& tracks = s.clip().tracks;
        for (std::size_t j = 0; j < tracks.size() && j < s.trackBones_.size(); ++j) {
            const int bi = s.trackBones_[j];
            if (bi < 0) continue;
            const auto b = static_cast<std::size_t>(bi);
            const BoneTrack& track = tracks[j];
            BonePose& pose = out_[b];
            if (!track.position.empty()) {
                pose.position += w * (SampleKeys(track.position, t) - track.position.front().value);
                mask_[b] |= kChannelPosition;
            }
            if (!track.rotation.empty()) {
                // The turn from the first key to now, in the bone's own frame, which is why it is
                // multiplied on the right below. The slerp from identity scales it by the weight.
                const glm::quat delta =
                    glm::inverse(track.rotation.front().value) * SampleKeys(track.rotation, t);
                pose.rotation =
                    glm::normalize(pose.rotation * glm::slerp(glm::quat(1, 0, 0, 0), delta, w));
                mask_[b] |= kChannelRotation;
            }
            if (!track.scale.empty()) {
                const glm::vec3 first = track.scale.front().value;
                const glm::vec3 now = SampleKeys(track.scale, t);
                // Scale is added as a ratio: first 2, now 3 and weight 0.5 multiply the pose by
                // 1.25. An axis whose first key is 0 has no ratio and is left alone.
                for (int c = 0; c < 3; ++c)
                    if (first[c] != 0.0f) pose.scale[c] *= 1.0f + w * (now[c] / first[c] - 1.0f);
                mask_[b] |= kChannelScale;
            }
        }
    }

    // A bone animated last frame but not now gets its plain pose back once, without additive
    // motion; bones nothing animates are left to the game.
    for (std::size_t b = 0; b < n; ++b) {
        Bone& bone = bones_[b];
        const unsigned write = mask_[b] | bone.lastMask;
        // b is the bone's place in bones_, which counts bones that failed to bind as well.
        if (bone.valid && write != 0u) target.WriteBone(b, write, out_[b]);
        // Keeps this frame's mask and not write, so a channel that was dropped is written one more
        // time and then released.
        bone.lastMask = mask_[b];
    }
}

}  // namespace tv
