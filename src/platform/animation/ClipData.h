#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/BoneTrack.h"
#include "platform/animation/WrapMode.h"

namespace tv {

// The contents of a clip: bone tracks with a length and the wrap mode it plays with by default.
//
// File form (JSON):
//   { "name": "Walk1_Animation", "length": 1.0, "wrapMode": "Loop",
//     "tracks": [ { "path": "CatRoot/CatPelvis",
//                   "position": [[t, x, y, z], ...],
//                   "rotation": [[t, x, y, z, w], ...],     quaternion, or instead
//                   "euler":    [[t, x, y, z], ...],        degrees, applied Z, then X, then Y
//                   "scale":    [[t, x, y, z], ...] } ] }
// "length" defaults to the last key's time, "wrapMode" to Default, "name" to the file's.
struct ClipData {
    std::string name;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<BoneTrack> tracks;

    const BoneTrack* FindTrack(std::string_view path) const;
    float LastKeyTime() const;

    // False with `error` set (naming the clip, track and key) when the text is not a clip.
    static bool Parse(std::string_view text, ClipData& out, std::string& error,
                      std::string_view fallbackName = {});
    static bool FromJson(const nlohmann::json& json, ClipData& out, std::string& error,
                         std::string_view fallbackName = {});
    nlohmann::json ToJson() const;
};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (the engine's convention).
glm::quat QuaternionFromEulerDegrees(const glm::vec3& degrees);

}  // namespace tv
