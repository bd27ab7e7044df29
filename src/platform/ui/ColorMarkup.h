#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace tv {

// One stretch of label text drawn in one colour.
struct ColoredRun {
    std::string text;
    glm::vec4 color{1.0f};

    bool operator==(const ColoredRun&) const = default;
};

// The label colour markup: "[rrggbb]" pushes a colour, "[-]" returns to the one before.
// Tags nest. Anything in brackets that is not a well-formed tag stays as text, so a stray
// "[" or "[note]" prints as written. A "[-]" with nothing to pop is swallowed.
class ColorMarkup {
public:
    // Splits text into runs. A tag's colour replaces red, green and blue; the alpha always
    // comes from baseColor so that fading a label fades every run.
    static std::vector<ColoredRun> Parse(std::string_view text, const glm::vec4& baseColor);

    // The text without its tags (what the label measures and wraps).
    static std::string Strip(std::string_view text);
};

}  // namespace tv
