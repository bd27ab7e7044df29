/*
 * Turns shapes given as signed distances into anti-aliased sprite pixels. The drawing calls all
 * end in Paint, which composites over what is already there, so the order of calls is the order of
 * layers. Colours come in with straight alpha, are held premultiplied, and are made straight again
 * by ToRgba8.
 */
#include "atlas/Canvas.h"

#include <algorithm>
#include <cmath>

glm::vec4 Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            alpha};
}

glm::vec4 Canvas::OutlineColor() {
    return Hex(0x3d2a33);
}

Canvas::Canvas(int width, int height, float unitsAcross)
    : width_(width),
      height_(height),
      scale_(static_cast<float>(width) / unitsAcross),
      pixels_(static_cast<size_t>(width * height), glm::vec4(0.0f)) {}

void Canvas::Fill(const shape::Shape& s, glm::vec4 color) {
    Paint(s, [color](glm::vec2) { return color; });
}

void Canvas::Paint(const shape::Shape& s, const std::function<glm::vec4(glm::vec2)>& colorAt) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / scale_,
                              (static_cast<float>(y) + 0.5f) / scale_);
            // The distance, negative inside, becomes pixels so that the soft edge is one pixel
            // wide at any scale: -0.5 gives full coverage, 0 gives half and 0.5 gives none.
            const float distancePixels = s(p) * scale_;
            const float edge = std::clamp(0.5f - distancePixels, 0.0f, 1.0f);
            if (edge <= 0.0f) continue;
            const glm::vec4 color = colorAt(p);
            const float coverage = edge * color.a;
            if (coverage <= 0.0f) continue;
            glm::vec4& dst = pixels_[static_cast<size_t>(y * width_ + x)];
            const glm::vec4 src(glm::vec3(color) * coverage, coverage);
            dst = src + dst * (1.0f - coverage);
        }
    }
}

void Canvas::Part(const shape::Shape& s, glm::vec4 color, bool shaded) {
    const float line = outlinePixels_ / scale_;
    // The outline is the whole grown shape; the fill on top leaves only its rim.
    Fill(shape::Grow(s, line), OutlineColor());
    Fill(s, color);
    if (shaded) {
        const float offset = 5.0f / scale_;
        // Removing a copy moved 3 pixels left and 5 up leaves just the band along the lower right.
        Fill(shape::Subtract(s, shape::Move(s, glm::vec2(-offset * 0.6f, -offset))),
             glm::vec4(glm::vec3(color) * 0.82f, color.a));
    }
}

void Canvas::Detail(const shape::Shape& s, glm::vec4 color) {
    Fill(s, color);
}

void Canvas::Stroke(const shape::Shape& s, float widthPixels, glm::vec4 color) {
    Fill(shape::Outline(s, widthPixels * 0.5f / scale_), color);
}

void Canvas::Line(const std::vector<glm::vec2>& points, float widthPixels, glm::vec4 color) {
    Fill(shape::Polyline(points, widthPixels * 0.5f / scale_), color);
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    const glm::vec4 bleed = OutlineColor();
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4& p = pixels_[i];
        // Dividing undoes the premultiplication; the threshold keeps near-zero alpha out of the
        // division.
        const glm::vec3 rgb = p.a > 1e-4f ? glm::vec3(p) / p.a : glm::vec3(bleed);
        for (int c = 0; c < 3; ++c) {
            out[i * 4 + c] =
                static_cast<uint8_t>(std::lround(std::clamp(rgb[c], 0.0f, 1.0f) * 255.0f));
        }
        out[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255.0f));
    }
    return out;
}
