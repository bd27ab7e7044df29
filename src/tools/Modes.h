#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tabbyvale {
// The capture modes of the screenshot tool. The names are also the shot lists' file names and
// the label shown on screen.
enum class Modes { Default = 0, iOS = 1, Android = 2, AllMobile = 3 };

inline constexpr std::array<std::string_view, 4> kModeNames{"Default", "iOS", "Android",
                                                            "AllMobile"};

inline std::string ModeName(Modes aMode) {
    const auto index = static_cast<size_t>(aMode);
    return index < kModeNames.size() ? std::string(kModeNames[index]) : std::to_string(index);
}

// The mode after aMode, wrapping from the last to the first.
inline Modes NextMode(Modes aMode) {
    return static_cast<Modes>((static_cast<int>(aMode) + 1) % static_cast<int>(kModeNames.size()));
}
}  // namespace tabbyvale
