#include <gtest/gtest.h>

#include "platform/ui/ColorMarkup.h"

namespace {

using tv::ColoredRun;
using tv::ColorMarkup;

const glm::vec4 kWhite(1.0f);
const glm::vec4 kYellow(1.0f, 1.0f, 0.4f, 1.0f);
const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);

struct MarkupCase {
    const char* text;
    std::vector<ColoredRun> runs;
};

class ColorMarkupCases : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(ColorMarkupCases, SplitsIntoColouredRuns) {
    const MarkupCase& c = GetParam();
    EXPECT_EQ(ColorMarkup::Parse(c.text, kWhite), c.runs) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColorMarkupCases,
    ::testing::Values(MarkupCase{"", {}}, MarkupCase{"plain", {{"plain", kWhite}}},
                      MarkupCase{"[ffff66]Gold[-] - ", {{"Gold", kYellow}, {" - ", kWhite}}},
                      MarkupCase{"a[FF0000]b[-]c", {{"a", kWhite}, {"b", kRed}, {"c", kWhite}}},
                      // Nesting: the inner pop returns to the outer colour, not to the base.
                      MarkupCase{"[ffff66]x[ff0000]y[-]z[-]w",
                                 {{"x", kYellow}, {"y", kRed}, {"z", kYellow}, {"w", kWhite}}},
                      // The medal highlight wraps an already coloured header.
                      MarkupCase{"[ffffff][ffff66]Hat[-][-] - ",
                                 {{"Hat", kYellow}, {" - ", kWhite}}},
                      // Not tags: wrong length, not hex, unclosed, plain brackets.
                      MarkupCase{"[ff66]x", {{"[ff66]x", kWhite}}},
                      MarkupCase{"[gg0000]x", {{"[gg0000]x", kWhite}}},
                      MarkupCase{"[ffff66x", {{"[ffff66x", kWhite}}},
                      MarkupCase{"[note] [", {{"[note] [", kWhite}}},
                      MarkupCase{"[--]", {{"[--]", kWhite}}},
                      // A pop with nothing pushed is swallowed; an unclosed push colours the rest.
                      MarkupCase{"a[-]b", {{"ab", kWhite}}},
                      MarkupCase{"a[ff0000]b", {{"a", kWhite}, {"b", kRed}}},
                      // Same colour on both sides of empty tags merges into one run.
                      MarkupCase{"a[ff0000][-]b", {{"ab", kWhite}}}));

TEST(ColorMarkup, TagsKeepTheBaseAlphaAndStripLeavesText) {
    const glm::vec4 faded(0.2f, 0.2f, 0.2f, 0.5f);
    const auto runs = ColorMarkup::Parse("[ff0000]r[-]g", faded);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(runs[1].color, faded);

    EXPECT_EQ(ColorMarkup::Strip("[ffff66]A[-] - [bad]B[-]"), "A - [bad]B");
}

}  // namespace
