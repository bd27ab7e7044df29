#pragma once

#include <filesystem>

// The three pointer textures: a pointing hand, a pressing hand and an arrow. The pointer's
// hot spot sits 16 px right of and 16 px below each texture's top left corner, where the
// software cursor is drawn relative to the pointer.
class CursorPainter {
public:
    static bool WriteAll(const std::filesystem::path& folder);
    static constexpr int kSize = 48;
    static constexpr int kHotSpot = 16;
};
