#pragma once

#include <filesystem>

// DejaVu Sans, regular and bold, baked for the labels: "FontRegular.png/.json" and
// "FontBold.png/.json" (Latin-1 glyphs as signed distance fields with their metrics and
// kerning, in pixels at the baked height), plus a copy of each TTF.
class FontBaker {
public:
    static bool WriteAll(const std::filesystem::path& folder);
};
