/*
 * Splits text with color tags into runs of one color each. Parse walks the text once, keeping a
 * stack of colors that "[RRGGBB]" pushes and "[-]" pops, while ReadTag decides whether a bracket
 * starts a tag or is plain text.
 */
#include "platform/ui/ColorMarkup.h"

#include <optional>

#include <glm/vec3.hpp>

namespace tv {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { Push, Pop };

struct Tag {
    TagKind kind;
    glm::vec4 color{1.0f};
    size_t length = 0;
};

// Reads a tag at text[pos] (which is '['), or nothing when the brackets hold something else.
std::optional<Tag> ReadTag(std::string_view text, size_t pos) {
    if (text.compare(pos, 3, "[-]") == 0) return Tag{TagKind::Pop, glm::vec4(1.0f), 3};
    // The size test must come first, as it keeps text[pos + 7] inside the text.
    if (pos + 8 > text.size() || text[pos + 7] != ']') return std::nullopt;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[pos + 1 + i * 2]);
        const int lo = HexDigit(text[pos + 2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "[FF8000]" gives 255, 128 and 0, so about 1.0, 0.5 and 0.0.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Tag{TagKind::Push, glm::vec4(channels[0], channels[1], channels[2], 1.0f), 8};
}

}  // namespace

std::vector<ColoredRun> ColorMarkup::Parse(std::string_view text, const glm::vec4& baseColor) {
    std::vector<ColoredRun> runs;
    std::vector<glm::vec4> stack{baseColor};
    std::string pending;

    // Must run before the stack changes, since the pending text takes the color on top. Equal
    // neighbors are merged: "[FF0000]a[-][FF0000]b" gives one run, "ab".
    const auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && runs.back().color == stack.back()) {
            runs.back().text += pending;
        } else {
            runs.push_back({pending, stack.back()});
        }
        pending.clear();
    };

    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '[') {
            if (const auto tag = ReadTag(text, pos)) {
                flush();
                if (tag->kind == TagKind::Push) {
                    // Tags carry no alpha, so the base color's is kept. The base entry itself is
                    // never popped, which keeps stack.back() valid after surplus "[-]" tags.
                    stack.push_back(glm::vec4(glm::vec3(tag->color), baseColor.a));
                } else if (stack.size() > 1) {
                    stack.pop_back();
                }
                pos += tag->length;
                continue;
            }
        }
        // A bracket that starts no tag is kept as text, and moving on by one character lets
        // "[[FF0000]" still find the tag.
        pending += text[pos];
        ++pos;
    }
    flush();
    return runs;
}

std::string ColorMarkup::Strip(std::string_view text) {
    std::string plain;
    for (const ColoredRun& run : Parse(text, glm::vec4(1.0f))) plain += run.text;
    return plain;
}

}  // namespace tv
