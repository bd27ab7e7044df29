#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "atlas/Canvas.h"

// Collects the drawn sprites, packs them into one image and writes it with its JSON index.
class AtlasWriter {
public:
    // border: left, bottom, right, top in pixels, for sprites that are stretched as 9-slices.
    void Add(const std::string& name, const Canvas& canvas,
             std::array<int, 4> border = {0, 0, 0, 0});
    bool Write(const std::filesystem::path& pngPath, const std::filesystem::path& jsonPath) const;
    // A contact sheet for looking at the drawings: every sprite over a mid-tone background,
    // the icons also at half size, as they appear in game.
    bool WritePreview(const std::filesystem::path& pngPath) const;
    size_t Count() const { return sprites_.size(); }

private:
    struct Entry {
        std::string name;
        int width;
        int height;
        std::vector<uint8_t> rgba;
        std::array<int, 4> border;
    };
    std::vector<Entry> sprites_;
};
