#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace catgen {

// An RGBA8 image, top row first, as PNG files store it.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    void Set(int x, int y, const glm::vec4& rgba);  // components 0-1
    glm::vec4 Get(int x, int y) const;
};

// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const Image& image, const std::string& path);

}  // namespace catgen
