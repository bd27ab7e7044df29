#pragma once

#include <charconv>
#include <string>

#include "platform/core/CharConv.h"

namespace tabbyvale {
// A number as the interface shows it: the shortest text that reads back as the same float,
// with "." whatever the locale ("3", "0.5").
inline std::string FloatText(float aValue) {
    char tText[32];
    const auto tResult = tv::FloatToChars(tText, tText + sizeof tText, aValue);
    return std::string(tText, tResult.ptr);
}
}  // namespace tabbyvale
