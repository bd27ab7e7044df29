// Each cat-selection button shows its own cat: the Game scene names a portrait that the atlas
// has, for the skin the shared text gives that cat, and the portrait is painted in that skin.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Data.h"
#include "framework/DicDictionary.h"
#include "framework/DicEntry.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIAtlas.h"

using namespace tabbyvale;

namespace fs = std::filesystem;
using tv::Color;

namespace {

std::string ReadText(const fs::path& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::unique_ptr<tv::Texture2D> ReadPng(const fs::path& aPath) {
    const std::string tBytes = ReadText(aPath);
    auto tTexture = std::make_unique<tv::Texture2D>(1, 1);
    if (tBytes.empty() || !tTexture->LoadImage(std::vector<uint8_t>(tBytes.begin(), tBytes.end())))
        return nullptr;
    return tTexture;
}

// The object of that name among the scene's objects and their children, depth first.
const nlohmann::json* FindObject(const nlohmann::json& aList, const std::string& aName) {
    for (const nlohmann::json& tObject : aList) {
        if (tObject.value("name", "") == aName) return &tObject;
        if (tObject.contains("children")) {
            if (const nlohmann::json* tFound = FindObject(tObject["children"], aName))
                return tFound;
        }
    }
    return nullptr;
}

std::string SpriteOf(const nlohmann::json& anObject) {
    for (const nlohmann::json& tComponent : anObject.value("components", nlohmann::json::array())) {
        if (tComponent.value("class", "") == "UISprite") return tComponent.value("spriteName", "");
    }
    return "";
}

struct Rgb {
    float r = 0, g = 0, b = 0;
    float DistanceTo(const Rgb& anOther) const {
        return std::abs(r - anOther.r) + std::abs(g - anOther.g) + std::abs(b - anOther.b);
    }
};

// Mean colour of the opaque pixels of a rectangle (texture rows count from the bottom).
Rgb MeanOf(const tv::Texture2D& aTexture, int aX, int aY, int aWidth, int aHeight) {
    Rgb tSum;
    float tWeight = 0;
    for (int y = aY; y < aY + aHeight; ++y) {
        for (int x = aX; x < aX + aWidth; ++x) {
            const Color c = aTexture.GetPixel(x, y);
            tSum.r += c.r * c.a;
            tSum.g += c.g * c.a;
            tSum.b += c.b * c.a;
            tWeight += c.a;
        }
    }
    if (tWeight > 0) tSum = {tSum.r / tWeight, tSum.g / tWeight, tSum.b / tWeight};
    return tSum;
}

class CatPortraits : public testing::Test {
protected:
    static constexpr int CAT_COUNT = 6;

    void SetUp() override {
        const fs::path tAssets = TV_SOURCE_ASSETS;
        Data::Init(ReadText(tAssets / "Config/GlobalsData.txt"),
                   ReadText(tAssets / "Config/SharedData.txt"));
        scene = nlohmann::json::parse(ReadText(tAssets / "Scenes/Game.scene.json"));
        ASSERT_TRUE(atlas.LoadFile(tv::UIAtlas::DefaultPath())) << tv::UIAtlas::DefaultPath();
        atlasImage = ReadPng(tv::UIAtlas::DefaultPath().parent_path() / atlas.Texture());
        ASSERT_NE(atlasImage, nullptr);
    }

    static int SkinOf(int aCat) {
        return Data::Shared->At("Cats")
            ->d()
            ->At("Cat" + std::to_string(aCat))
            ->d()
            ->At("Skin")
            ->i();
    }

    // The portrait's forehead, between the ears and above the eyes: plain fur.
    Rgb ForeheadOf(const tv::AtlasSprite& aSprite) const {
        const int tX = aSprite.x + aSprite.width * 40 / 100;
        const int tTop = aSprite.y + aSprite.height * 28 / 100;
        const int tWidth = aSprite.width * 20 / 100;
        const int tHeight = aSprite.height * 12 / 100;
        return MeanOf(*atlasImage, tX, atlasImage->height() - tTop - tHeight, tWidth, tHeight);
    }

    nlohmann::json scene;
    tv::UIAtlas atlas;
    std::unique_ptr<tv::Texture2D> atlasImage;
};

}  // namespace

TEST_F(CatPortraits, EachButtonShowsThePortraitOfItsCatsSkin) {
    const nlohmann::json* const tPanel = FindObject(scene["objects"], "CatSelectPanel");
    ASSERT_NE(tPanel, nullptr);
    for (int tCat = 1; tCat <= CAT_COUNT; ++tCat) {
        SCOPED_TRACE("Cat" + std::to_string(tCat));
        const nlohmann::json* const tButton =
            FindObject((*tPanel)["children"], "Cat" + std::to_string(tCat) + "SelectButton");
        ASSERT_NE(tButton, nullptr);
        const nlohmann::json* const tPortrait = FindObject((*tButton)["children"], "Portrait");
        ASSERT_NE(tPortrait, nullptr);
        const std::string tSprite = SpriteOf(*tPortrait);
        EXPECT_EQ(tSprite, "Cat" + std::to_string(SkinOf(tCat)) + "Portrait");
        // An unknown name would draw nothing on the button.
        EXPECT_NE(atlas.Find(tSprite), nullptr) << tSprite;
    }
}

TEST_F(CatPortraits, EachPortraitWearsTheFurOfItsSkin) {
    // The skin textures the cat model wears are mostly fur, so their mean is the coat's colour;
    // each portrait's forehead must be closest to its own skin of the six.
    std::array<Rgb, CAT_COUNT> tSkins;
    for (int tSkin = 1; tSkin <= CAT_COUNT; ++tSkin) {
        const fs::path tPath = fs::path(TV_GENERATED_ASSETS) / "BundleAssets/Shared/Textures/Cat" /
                               ("CatSkin" + std::to_string(tSkin) + ".png");
        const std::unique_ptr<tv::Texture2D> tTexture = ReadPng(tPath);
        ASSERT_NE(tTexture, nullptr) << tPath;
        tSkins[tSkin - 1] = MeanOf(*tTexture, 0, 0, tTexture->width(), tTexture->height());
    }
    for (int tSkin = 1; tSkin <= CAT_COUNT; ++tSkin) {
        const tv::AtlasSprite* const tSprite =
            atlas.Find("Cat" + std::to_string(tSkin) + "Portrait");
        ASSERT_NE(tSprite, nullptr);
        const Rgb tFur = ForeheadOf(*tSprite);
        int tNearest = 0;
        for (int i = 1; i < CAT_COUNT; ++i) {
            if (tFur.DistanceTo(tSkins[i]) < tFur.DistanceTo(tSkins[tNearest])) tNearest = i;
        }
        EXPECT_EQ(tNearest + 1, tSkin)
            << "portrait " << tSkin << " forehead " << tFur.r << " " << tFur.g << " " << tFur.b;
    }
}
