#pragma once

#include "platform/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class Texture2D;

// A TrueType font baked into one atlas per pixel size (Latin-1), for immediate-mode text.
class TrueTypeFont {
public:
    struct Quad {
        Vector2 min, max;  // in pixels, y down
        Vector2 uvMin, uvMax;
    };

    // DejaVu Sans from the generated assets, the edited assets or the system's fonts; null
    // (logged) when none is found.
    static TrueTypeFont* Default();
    static std::unique_ptr<TrueTypeFont> Load(const std::string& path);

    // Glyph quads for text starting at the pen position (baseline at origin.y + ascent).
    std::vector<Quad> Layout(const std::string& text, int pixelSize, Vector2 origin) const;
    Vector2 Measure(const std::string& text, int pixelSize) const;
    float LineHeight(int pixelSize) const { return static_cast<float>(pixelSize) * 1.2f; }
    Texture2D* Atlas(int pixelSize) const;

private:
    struct Baked;
    const Baked& Bake(int pixelSize) const;

    std::vector<unsigned char> data_;
    mutable std::map<int, std::shared_ptr<Baked>> sizes_;
};

}  // namespace tv
