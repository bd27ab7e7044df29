/*
 * Pins down the helper functions of GenericFunctionsScript: list conversions, time and number
 * texts, easing curves and searches through the object tree. The pure functions are checked
 * against small tables of input and expected result. The searches share one tree in which the name
 * "Target" occurs three times, so the object returned tells which order a search follows.
 */
#include "platform/ui/UIFixture.h"

#include <string>
#include <vector>

#include "framework/DicEntry.h"
#include "interface/GenericFunctionsScript.h"

using namespace tabbyvale;

using namespace tv;
using G = GenericFunctionsScript;

namespace {

// The entries keep the type they were made with, and ColorFromList depends on it: floats are taken
// as they are, integers are scaled.
DicList Floats(std::initializer_list<float> values) {
    DicList list = DicEntry::NewList();
    for (float v : values) list->push_back(DicEntry::New(v));
    return list;
}

// The cast selects the entry for a 32-bit integer, so these values count as colour bytes.
DicList Ints(std::initializer_list<int> values) {
    DicList list = DicEntry::NewList();
    for (int v : values) list->push_back(DicEntry::New(static_cast<std::int32_t>(v)));
    return list;
}

}  // namespace

// A list of three gets an alpha of 1. Bytes are scaled so that 255 becomes 1, which makes the
// alpha of 51 equal to 0.2.
TEST(GenericFunctions, ColorFromListReadsFloatsOrBytes) {
    struct Case {
        const char* what;
        DicList list;
        Color expected;
    };
    const Case cases[] = {
        {"ints, opaque red", Ints({255, 0, 0}), Color(1, 0, 0, 1)},
        {"ints with alpha", Ints({0, 255, 0, 51}), Color(0, 1, 0, 51 * G::COLORINTTOFLOAT)},
        {"floats with alpha", Floats({0.5f, 0.5f, 0.5f, 0.2f}), Color(0.5f, 0.5f, 0.5f, 0.2f)},
        {"three floats", Floats({0.1f, 0.2f, 0.3f}), Color(0.1f, 0.2f, 0.3f, 1.0f)},
    };
    for (const Case& c : cases) {
        const Color got = G::ColorFromList(c.list);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.what;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.what;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.what;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.what;
    }
}

// VectorFromList needs three entries and throws on two, while Vector2FromList ignores what follows
// the second.
TEST(GenericFunctions, ListsBecomeVectorsAndCopiesAreIndependent) {
    EXPECT_EQ(G::VectorFromList(Floats({1.5f, -2, 3})), Vector3(1.5f, -2, 3));
    EXPECT_EQ(G::Vector2FromList(Floats({4, 5, 6})), Vector2(4, 5));
    EXPECT_THROW(G::VectorFromList(Floats({1, 2})), std::out_of_range);
    const DicList original = Floats({1, 2});
    const DicList copy = G::CopyList(original);
    // Writes into the copied entry itself, so the test would fail if CopyList shared the entries
    // and copied just the list.
    copy->at(0)->f(9.0f);
    EXPECT_FLOAT_EQ(original->at(0)->f(), 1.0f);
    EXPECT_EQ(copy->size(), 2u);
}

TEST(GenericFunctions, TimeTexts) {
    struct Case {
        float time;
        const char* text;
    };
    // Hundredths are cut off, not rounded: 599.99 as a float lies slightly below that value, so it
    // gives 98. From 600 s on the text stays at "9:59" and drops the hundredths.
    const Case cases[] = {{5.25f, "0:05.25"},   {75.5f, "1:15.50"}, {0.0f, "0:00.00"},
                          {599.99f, "9:59.98"}, {600.0f, "9:59"},   {4000.0f, "9:59"}};
    for (const Case& c : cases) EXPECT_EQ(G::ConvertTimeToStringMSS(c.time), c.text) << c.time;
}

TEST(GenericFunctions, ThousandsSeparators) {
    struct Case {
        int number;
        const char* separator;
        const char* text;
    };
    // Digits are grouped in threes from the right, and a minus sign does not count as a digit:
    // -1234 becomes "-1,234".
    const Case cases[] = {{1234567, ",", "1,234,567"}, {123, ",", "123"},
                          {1000, ".", "1.000"},        {0, ",", "0"},
                          {123456, " ", "123 456"},    {-1234, ",", "-1,234"}};
    for (const Case& c : cases)
        EXPECT_EQ(G::AddSeparatorInInt(c.number, c.separator), c.text) << c.number;
}

TEST(GenericFunctions, EasingCurves) {
    struct Case {
        float (*curve)(float);
        float x, y;
    };
    // The S-curve values fit 3x² - 2x³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Its inverse is
    // one minus that, 0.84375. The inverse parabola is different: it fits 1 - (1 - x)², so it
    // gives 0.75 at 0.5 and still ends at 1.
    const Case cases[] = {{G::StandardSCurve, 0.5f, 0.5f},
                          {G::StandardSCurve, 0.25f, 0.15625f},
                          {G::StandardSCurveInverseY, 0.25f, 0.84375f},
                          {G::StandardParabole, 0.5f, 0.25f},
                          {G::StandardParaboleInverseY, 0.5f, 0.75f},
                          {G::StandardParaboleInverseY, 1.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve(c.x), c.y) << c.x;
}

// A tree whose names repeat, so the order of each search shows:
//   Root
//     A            (first child)
//       Target #1
//     B            (last child)
//       C
//         Target #2
//       Target #3
class ChildSearches : public UIFixture {
protected:
    // The order of creation matters twice: it fixes the order of siblings, with C before the
    // Target under B, and it makes deep newer than first for the layer test.
    void SetUp() override {
        UIFixture::SetUp();
        tree = GameObject::Create("Root");
        GameObject* a = Child(tree, "A");
        first = Child(a, "Target");
        GameObject* b = Child(tree, "B");
        GameObject* c = Child(b, "C");
        deep = Child(c, "Target");
        shallow = Child(b, "Target");
    }
    GameObject* tree = nullptr;
    GameObject* first = nullptr;
    GameObject* deep = nullptr;
    GameObject* shallow = nullptr;
};

TEST_F(ChildSearches, FindChildSearchesTheLastChildsSubtreeFirst) {
    // B's subtree before A's; within B, its last child "Target" (#3) is itself a match after
    // its (empty) subtree, before C is reached.
    EXPECT_EQ(G::FindChild(tree, "Target"), shallow);
    // Started at A, the search can see just the one Target below it.
    EXPECT_EQ(G::FindChild(tree->transform()->Find("A")->gameObject(), "Target"), first);
    // The starting object is not compared itself, unlike in Search, which returns it when the name
    // fits.
    EXPECT_EQ(G::FindChild(tree, "Root"), nullptr);
    EXPECT_EQ(G::FindChild(tree, "Nobody"), nullptr);
}

// Each name must be a direct child of the object before it, so "C" alone fails from the root. An
// empty path gives the start itself, and the optional index skips leading names.
TEST_F(ChildSearches, FindChildAbsoluteFollowsDirectChildren) {
    EXPECT_EQ(G::FindChildAbsolute(tree, {"B", "C", "Target"}), deep);
    EXPECT_EQ(G::FindChildAbsolute(tree, {"B", "Target"}), shallow);
    EXPECT_EQ(G::FindChildAbsolute(tree, {"C"}), nullptr);
    EXPECT_EQ(G::FindChildAbsolute(tree, {}), tree);
    EXPECT_EQ(G::FindChildAbsolute(tree, {"Skipped", "B", "C"}, 1),
              deep->transform()->parent()->gameObject());
}

// A node is compared before its children, and children go from first to last. From B the search
// enters C first, so it meets deep before shallow.
TEST_F(ChildSearches, SearchIsPreOrderFromTheFirstChild) {
    EXPECT_EQ(G::Search(tree->transform(), "Target"), first->transform());
    EXPECT_EQ(G::Search(tree->transform(), "Root"), tree->transform());
    EXPECT_EQ(G::Search(tree->transform()->Find("B"), "Target"), deep->transform());
    EXPECT_EQ(G::Search(tree->transform(), "Nobody"), nullptr);
}

TEST_F(ChildSearches, FindGameObjectsWithLayerListsActiveObjectsNewestFirst) {
    const int layer = LayerMask::NameToLayer("Cat");
    // No match gives an empty optional, not an empty list.
    EXPECT_FALSE(G::FindGameObjectsWithLayer(layer).has_value());
    first->SetLayer(layer);
    deep->SetLayer(layer);
    shallow->SetLayer(layer);
    // An inactive object on the layer must be left out, so two of the three remain.
    shallow->SetActive(false);
    const auto found = G::FindGameObjectsWithLayer(layer);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (std::vector<GameObject*>{deep, first}));
}
