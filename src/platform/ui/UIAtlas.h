#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// A named rectangle of the atlas image, in pixels with the origin at the image's top left.
// The borders (left, bottom, right, top) mark the parts that keep their size when a panel
// or button is stretched; all 0 for icons.
struct AtlasSprite {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int borderLeft = 0;
    int borderBottom = 0;
    int borderRight = 0;
    int borderTop = 0;

    bool IsSliced() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
};

// The index written beside the generated atlas image: which sprite sits where.
class UIAtlas {
public:
    // Reads the JSON index. A malformed index, or a sprite outside the image, leaves the atlas
    // as it was and returns false.
    bool LoadJson(std::string_view json);
    bool LoadFile(const std::filesystem::path& path);

    // Nothing for an unknown name (a widget then draws nothing).
    const AtlasSprite* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // The image file named by the index, relative to the index's folder.
    const std::string& Texture() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The generated atlas of the game.
    static std::filesystem::path DefaultPath();

private:
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
    std::string texture_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tv
