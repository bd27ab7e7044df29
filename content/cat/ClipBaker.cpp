/*
 * Turns a pose function over time into keyframe tracks, one per animated bone. BakeClip samples
 * the pose at even steps, solves each sample into bone-local transforms and gathers dense keys for
 * the whole skeleton. Simplify then thins position, rotation and scale separately, so the channels
 * of one bone can end up with different key times. Channels that only hold the rest position or
 * unit scale are left empty.
 */
#include "cat/ClipBaker.h"

#include <algorithm>
#include <cmath>

#include "cat/CatRig.h"

namespace catgen {

namespace {

constexpr float kSampleRate = 30.0f;

float Error(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}
float Error(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value. For unit quaternions this is 1 -
    // cos(half the angle between them), so the rotation tolerance of 0.00002 allows about 0.7
    // degrees.
    return 1.0f - std::abs(glm::dot(a, b));
}

// Drops keys that linear interpolation between their neighbours reproduces within `tolerance`.
template <class T>
std::vector<tv::Keyframe<T>> Simplify(const std::vector<tv::Keyframe<T>>& keys, float tolerance) {
    if (keys.size() <= 2) return keys;
    std::vector<tv::Keyframe<T>> out{keys.front()};
    size_t anchor = 0;
    for (size_t next = 2; next < keys.size(); ++next) {
        bool fits = true;
        // Moving the far end changes the whole line, so each key inside the span is tested again.
        // When one misses, the span closes at the key before `next`, the last end that still
        // fitted.
        for (size_t k = anchor + 1; k < next && fits; ++k) {
            const std::vector<tv::Keyframe<T>> span = {keys[anchor], keys[next]};
            fits = Error(tv::SampleKeys(span, keys[k].time), keys[k].value) <= tolerance;
        }
        if (!fits) {
            out.push_back(keys[next - 1]);
            anchor = next - 1;
        }
    }
    out.push_back(keys.back());
    // A channel that never moves needs one key.
    if (out.size() == 2 && Error(out[0].value, out[1].value) <= tolerance) out.pop_back();
    return out;
}

}  // namespace

tv::ClipData BakeClip(const ClipDesc& desc, BakeReport* report) {
    const CatRig& rig = CatRig::Get();
    const auto& bones = rig.bones();
    tv::ClipData clip;
    clip.name = desc.name;
    clip.length = desc.length;
    clip.wrapMode = desc.wrapMode;
    std::vector<tv::BoneTrack> tracks(bones.size());
    // Rounding up keeps the step at or below 1/30 s, and the + 1 counts both ends: 0.5 s gives 16
    // samples. The minimum of 2 keeps the division by samples - 1 valid for a clip of zero length.
    const int samples = std::max(2, static_cast<int>(std::ceil(desc.length * kSampleRate)) + 1);
    float worst = 0.0f;
    for (int s = 0; s < samples; ++s) {
        const float t = desc.length * static_cast<float>(s) / static_cast<float>(samples - 1);
        const SolvedPose solved = Solve(desc.pose(t));
        worst = std::max(worst, solved.worstReachMiss);
        for (size_t b = 0; b < bones.size(); ++b) {
            const tv::BonePose& local = solved.locals[b];
            auto& track = tracks[b];
            glm::quat q = local.rotation;
            // Neighbouring keys on the same side of the quaternion sphere.
            if (!track.rotation.empty() && glm::dot(q, track.rotation.back().value) < 0.0f) q = -q;
            track.position.push_back({t, local.position});
            track.rotation.push_back({t, q});
            track.scale.push_back({t, local.scale});
        }
    }
    int keys = 0;
    for (size_t b = 0; b < bones.size(); ++b) {
        if (!bones[b].animated) continue;
        tv::BoneTrack track;
        track.path = rig.Path(static_cast<int>(b));
        track.position = Simplify(tracks[b].position, 0.0004f);
        track.rotation = Simplify(tracks[b].rotation, 0.00002f);
        track.scale = Simplify(tracks[b].scale, 0.002f);
        // Bones that only turn keep their rest offset; leave position and scale to the rig.
        if (track.position.size() == 1 &&
            glm::length(track.position[0].value - bones[b].position) < 1e-6f)
            track.position.clear();
        if (track.scale.size() == 1 && glm::length(track.scale[0].value - glm::vec3(1.0f)) < 1e-6f)
            track.scale.clear();
        keys +=
            static_cast<int>(track.position.size() + track.rotation.size() + track.scale.size());
        clip.tracks.push_back(std::move(track));
    }
    if (report) *report = {worst, keys};
    return clip;
}

}  // namespace catgen
