/*
 * Converts wrap modes to and from text and folds a running time into a clip's length. Parsing
 * ignores case, so each name WrapModeName gives for a listed mode reads back as that mode.
 */
#include "platform/animation/WrapMode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace tv {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because std::tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<WrapMode> ParseWrapMode(std::string_view text) {
    const std::string name = Lower(text);
    if (name == "default") return WrapMode::Default;
    if (name == "once" || name == "clamp") return WrapMode::Once;
    if (name == "loop") return WrapMode::Loop;
    if (name == "pingpong") return WrapMode::PingPong;
    if (name == "clampforever") return WrapMode::ClampForever;
    return std::nullopt;
}

std::string_view WrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Default:
            return "Default";
        case WrapMode::Once:
            return "Once";
        case WrapMode::Loop:
            return "Loop";
        case WrapMode::PingPong:
            return "PingPong";
        case WrapMode::ClampForever:
            return "ClampForever";
    }
    // Reached only by a value outside the enum.
    return "Default";
}

float WrapTime(float time, float length, WrapMode mode) {
    // Written as a negation so that a NaN length also gives 0.
    if (!(length > 0.0f) || !std::isfinite(time)) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of time: with length 1, -0.25 stays -0.25 and becomes 0.75. A
            // time equal to the length gives 0.
            const float t = std::fmod(time, length);
            return t < 0.0f ? t + length : t;
        }
        case WrapMode::PingPong: {
            // One cycle is there and back. With length 2, time 3 is past the end and gives 4 - 3 =
            // 1.
            float t = std::fmod(time, 2.0f * length);
            if (t < 0.0f) t += 2.0f * length;
            return t > length ? 2.0f * length - t : t;
        }
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, length);
}

}  // namespace tv
