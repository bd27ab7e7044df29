#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "atlas/Shape.h"

// A colour from 0xRRGGBB.
glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f);

// One sprite being drawn: shapes in drawing units (unitsAcross over the width, y down),
// composited with anti-aliased coverage into premultiplied colour.
class Canvas {
public:
    Canvas(int width, int height, float unitsAcross = 100.0f);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Drawing units per pixel, for sizes that must stay constant in pixels.
    float UnitsPerPixel() const { return 1.0f / scale_; }

    void Fill(const shape::Shape& s, glm::vec4 color);
    // Like Fill, with a colour that varies over the shape (a fur pattern, say); colorAt gets
    // the point in drawing units.
    void Paint(const shape::Shape& s, const std::function<glm::vec4(glm::vec2)>& colorAt);
    // The house style: a dark soft outline, the flat fill, a darker band along the lower
    // right edge for a little depth.
    void Part(const shape::Shape& s, glm::vec4 color, bool shaded = true);
    // Like Part but without an outline, for details that sit inside an outlined part.
    void Detail(const shape::Shape& s, glm::vec4 color);
    void Stroke(const shape::Shape& s, float widthPixels, glm::vec4 color);
    void Line(const std::vector<glm::vec2>& points, float widthPixels, glm::vec4 color);

    // Straight-alpha RGBA8; fully transparent pixels take the outline colour so that filtering
    // at the edges never pulls in black.
    std::vector<uint8_t> ToRgba8() const;

    // Small sprites such as the cursors need a thinner line.
    void SetOutlinePixels(float pixels) { outlinePixels_ = pixels; }

    static constexpr float kOutlinePixels = 4.0f;
    static glm::vec4 OutlineColor();

private:
    int width_;
    int height_;
    float scale_;
    float outlinePixels_ = kOutlinePixels;
    std::vector<glm::vec4> pixels_;
};
