/*
 * Checks the reading of sprite atlas indexes, first with small JSON strings and then with the
 * generated assets themselves. The first tests cover field mapping and the rule that a failed load
 * leaves the earlier index in place. The later ones load the real atlas, cursors and fonts from
 * disk, compare the sizes their indexes state with the PNG headers, and look for the sprites and
 * glyphs the interface needs. They therefore depend on the assets having been generated
 * beforehand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/UIAtlas.h"

namespace {

using tv::UIAtlas;

TEST(UIAtlas, ReadsRectsAndBorders) {
    UIAtlas atlas;
    // The border array runs left, bottom, right, top, so [4,5,6,7] puts 5 at the bottom and 7 at
    // the top. A sprite without a border is not sliced.
    ASSERT_TRUE(atlas.LoadJson(R"({"texture":"A.png","width":64,"height":32,"sprites":{
        "Icon":{"x":0,"y":0,"w":32,"h":32},
        "Panel":{"x":32,"y":8,"w":32,"h":24,"border":[4,5,6,7]}}})"));
    EXPECT_EQ(atlas.Texture(), "A.png");
    EXPECT_EQ(atlas.Width(), 64);
    EXPECT_EQ(atlas.Names(), (std::vector<std::string>{"Icon", "Panel"}));

    const tv::AtlasSprite* panel = atlas.Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x, 32);
    EXPECT_EQ(panel->y, 8);
    EXPECT_EQ(panel->width, 32);
    EXPECT_EQ(panel->height, 24);
    EXPECT_EQ(panel->borderLeft, 4);
    EXPECT_EQ(panel->borderBottom, 5);
    EXPECT_EQ(panel->borderRight, 6);
    EXPECT_EQ(panel->borderTop, 7);
    EXPECT_TRUE(panel->IsSliced());
    EXPECT_FALSE(atlas.Find("Icon")->IsSliced());

    EXPECT_EQ(atlas.Find("NoSuchSprite"), nullptr);
    EXPECT_EQ(atlas.Find(""), nullptr);
}

TEST(UIAtlas, RejectsBrokenIndexesAndKeepsTheOldOne) {
    UIAtlas atlas;
    ASSERT_TRUE(
        atlas.LoadJson(R"({"width":8,"height":8,"sprites":{"A":{"x":0,"y":0,"w":8,"h":8}}})"));
    // Each index that has a sprite calls it "B", so finding "B" afterwards would show that a
    // failed load had left something behind. In the "outside" row, x 4 + w 8 = 12 passes the width
    // of 8.
    for (const char* broken : {
             "not json",
             "[]",
             R"({"width":8,"height":8})",                                            // no sprites
             R"({"width":8,"height":8,"sprites":{"B":{"x":0,"y":0,"w":8}}})",        // no height
             R"({"width":8,"height":8,"sprites":{"B":{"x":4,"y":0,"w":8,"h":8}}})",  // outside
             R"({"width":8,"height":8,"sprites":{"B":{"x":0,"y":0,"w":0,"h":8}}})",  // empty
             R"({"width":8,"height":8,"sprites":{"B":{"x":0,"y":0,"w":8,"h":8,"border":[1]}}})",
             R"({"width":8,"height":8,"sprites":{"B":{"x":"0","y":0,"w":8,"h":8}}})",
         }) {
        EXPECT_FALSE(atlas.LoadJson(broken)) << broken;
    }
    EXPECT_NE(atlas.Find("A"), nullptr);
    EXPECT_EQ(atlas.Find("B"), nullptr);
    // A missing file is reported as false, like broken JSON.
    EXPECT_FALSE(atlas.LoadFile("/nonexistent/Atlas.json"));
}

// Width and height from a PNG's header, or zeros when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& path) {
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each,
    // so width is at byte 16 and height at byte 20. 24 bytes are enough for both.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A missing file or one shorter than 24 bytes leaves the stream failed, so it gives zeros too.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // PNG numbers are big-endian: bytes 00 00 02 00 make 512. Each byte is widened to unsigned
    // before the shift, so a high top byte can't overflow a signed int.
    const auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
               (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]);
    };
    return {be32(16), be32(20)};
}

std::vector<std::string> RequiredSprites() {
    std::vector<std::string> names = {
        // What the thought cloud shows for the kitchen and living-room wishes.
        "FoodBowlIcon", "WaterBowlIcon", "LitterBoxIcon", "MediKitIcon", "ToyRubberDuckIcon",
        "ToyMouseIcon", "ToySneakerIcon", "ToyWoolenBallIcon", "CardboardBoxIcon", "CatBasketIcon",
        // The options panel.
        "AudioToggleOnIcon", "AudioToggleOffIcon", "QualityHighIcon", "QualityLowIcon",
        // The screens' own pieces.
        "Panel", "Button", "ButtonRound", "Star", "MeterBackground", "MeterFill", "MeterHappyIcon",
        "MeterHungryIcon", "MeterHealthyIcon", "MeterEnergyIcon", "MeterXPIcon", "MeterLevelIcon",
        "CookieIcon", "Cloud", "CloudBubble", "ArrowForward", "ArrowBack", "PauseIcon",
        "CameraIcon", "Medal", "White"};
    // Dressing-room wishes and buttons use the bare clothing names.
    for (const char* kind : {"Hat", "Collar", "Tshirt"}) {
        // Adds 24 names, Hat1 to Tshirt8, numbered from 1 without padding.
        for (int i = 1; i <= 8; ++i) names.push_back(kind + std::to_string(i));
    }
    return names;
}

// Guards the contract between the asset generator and the screens: a sprite that a screen asks for
// by name has to be in the atlas. A new sprite name used by a screen belongs in RequiredSprites()
// too, or its absence goes unnoticed here.
TEST(GeneratedAtlas, HoldsEverySpriteTheScreensName) {
    UIAtlas atlas;
    // Stops the test if the index doesn't load, since the checks below would have nothing to work
    // on.
    ASSERT_TRUE(atlas.LoadFile(UIAtlas::DefaultPath())) << UIAtlas::DefaultPath();
    for (const std::string& name : RequiredSprites()) EXPECT_NE(atlas.Find(name), nullptr) << name;

    // The index matches its image, and no two sprites share pixels.
    const auto [width, height] = PngSize(UIAtlas::DefaultPath().parent_path() / atlas.Texture());
    // The image is looked up beside the index. If it can't be read, PngSize() gives 0 x 0, which
    // doesn't match a real atlas and fails here.
    EXPECT_EQ(width, static_cast<uint32_t>(atlas.Width()));
    EXPECT_EQ(height, static_cast<uint32_t>(atlas.Height()));
    const std::vector<std::string> names = atlas.Names();
    for (size_t a = 0; a < names.size(); ++a) {
        const tv::AtlasSprite& p = *atlas.Find(names[a]);
        // A slice border must leave a middle to stretch.
        EXPECT_LT(p.borderLeft + p.borderRight, p.width) << p.name;
        EXPECT_LT(p.borderTop + p.borderBottom, p.height) << p.name;
        // Starting after a compares each pair once and never a sprite with itself.
        for (size_t b = a + 1; b < names.size(); ++b) {
            const tv::AtlasSprite& q = *atlas.Find(names[b]);
            // Two rectangles are apart if one ends at or before the start of the other on either
            // axis. Touching edges pass: a sprite at x 0 with width 32 and one at x 32 share no
            // pixel.
            const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x ||
                               p.y + p.height <= q.y || q.y + q.height <= p.y;
            EXPECT_TRUE(apart) << p.name << " overlaps " << q.name;
        }
    }
    // These need a border in the index so that they can be stretched without distorting their
    // edges.
    for (const char* sliced : {"Panel", "Button", "MeterBackground", "MeterFill"}) {
        EXPECT_TRUE(atlas.Find(sliced)->IsSliced()) << sliced;
    }
}

TEST(GeneratedAtlas, CursorsAndFontAreThere) {
    const std::filesystem::path generated = TV_GENERATED_ASSETS;
    const std::filesystem::path cursors = generated / "BundleAssets/Shared/Textures/Cursors";
    for (const char* name : {"HandCursorPoint_Texture.png", "HandCursorClick_Texture.png",
                             "HandCursorArrow_Texture.png"}) {
        const auto [w, h] = PngSize(cursors / name);
        // The software cursor is drawn 16 px up and left of the pointer: the texture must
        // reach past that point.
        EXPECT_GT(w, 16u) << name;
        EXPECT_GT(h, 16u) << name;
    }
    for (const char* face : {"FontRegular", "FontBold"}) {
        std::ifstream in(generated / "UI" / (std::string(face) + ".json"));
        ASSERT_TRUE(in) << face;
        // Malformed JSON throws here, and at() throws on a missing key; either one fails the test.
        const nlohmann::json font = nlohmann::json::parse(in);
        const auto [w, h] = PngSize(generated / "UI" / font.at("texture").get<std::string>());
        EXPECT_EQ(w, font.at("width").get<uint32_t>());
        EXPECT_EQ(h, font.at("height").get<uint32_t>());
        // Latin-1: the markup's brackets, digits, and letters such as n-tilde.
        for (const int codepoint : {int{'['}, int{']'}, int{'0'}, int{'A'}, int{'z'}, 0xF1, 0xE9}) {
            EXPECT_TRUE(font.at("glyphs").contains(std::to_string(codepoint))) << codepoint;
        }
        EXPECT_GT(font.at("lineHeight").get<float>(), 0.0f);
    }
}

}  // namespace
