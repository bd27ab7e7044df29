#pragma once

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tv {

template <class T>
struct Keyframe {
    float time = 0.0f;
    T value{};
};

namespace detail {

inline glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float f) {
    return a + (b - a) * f;
}

// glm::slerp takes the shorter arc, so neighbouring keys with opposite signs still turn the
// short way.
inline glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float f) {
    return glm::normalize(glm::slerp(a, b, f));
}

}  // namespace detail

// Value of a key list at time t: held before the first key and after the last one,
// linear (vectors) or spherical (rotations) in between. Keys are sorted by time.
template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float t) {
    if (keys.empty()) return T{};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t,
                         [](float time, const Keyframe<T>& k) { return time < k.time; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return detail::Interpolate(prev->value, next->value, f);
}

}  // namespace tv
