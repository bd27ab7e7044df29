#pragma once

#include <optional>
#include <string_view>

namespace tv {

// What a clip does once its time runs past the end. Default defers to the player's own mode.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

// "Once", "Loop", "PingPong", "ClampForever", "Default" (any case); "Clamp" reads as Once.
std::optional<WrapMode> ParseWrapMode(std::string_view text);
std::string_view WrapModeName(WrapMode mode);

// The time inside [0, length] at which a clip playing for `time` seconds is sampled.
float WrapTime(float time, float length, WrapMode mode);

}  // namespace tv
