/*
 * Loads text files and object templates by path from folders made for each test, then checks
 * search order, caching and what a failed load returns. Roots, templates, loaded resources and the
 * world are global state, so the fixture builds them up before each case and takes them down after
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/TemplateLibrary.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Clear();
        Resources::UnloadAll();
        // One folder per test: CTest runs the cases of this suite side by side.
        base = fs::path(TV_BUILD_DIR) / "test-resource-assets" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would otherwise still be found.
        fs::remove_all(base);
        for (const char* folder : {"low/Config", "high/Config", "low/Prefabs"}) {
            fs::create_directories(base / folder);
        }
        AssetPaths::AddRoot(base / "low");
        AssetPaths::AddRoot(base / "high");  // added last, searched first
    }
    void TearDown() override {
        TemplateLibrary::Clear();
        World::Get().Clear();
        Resources::UnloadAll();
        AssetPaths::ResetRoots();
    }
    // The folder must be one of those SetUp made, since a stream does not create folders. The file
    // is closed on return, ready to be loaded.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(base / relative) << text;
    }
    fs::path base;
};

TEST_F(ResourcesTest, TextIsFoundInOrderAndCached) {
    Write("low/Config/Globals.txt", "low");
    Write("high/Config/Globals.txt", "high");
    Write("low/Config/Table.csv", "a,b");
    // The path carries no extension: the same call finds a .txt here and a .csv below. The asset's
    // name is the last part of the path.
    auto* globals = Resources::Load<TextAsset>("Config/Globals");
    ASSERT_NE(globals, nullptr);
    EXPECT_EQ(globals->text(), "high");
    EXPECT_EQ(globals->name(), "Globals");
    // A second load returns the same object, so callers share it.
    EXPECT_EQ(Resources::Load<TextAsset>("Config/Globals"), globals);
    EXPECT_EQ(Resources::Load<TextAsset>("Config/Table")->text(), "a,b");
}

TEST_F(ResourcesTest, MissingAndUnsafePathsGiveNull) {
    EXPECT_EQ(Resources::Load<TextAsset>("Config/Nothing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("../test-resource-assets/low/Config/Globals"), nullptr);
    // A missing template is reported by null too, not by an exception.
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Nothing"), nullptr);
}

TEST_F(ResourcesTest, TemplatesLoadOutsideTheSceneAndCopy) {
    Write("low/Prefabs/Fade.prefab.json", R"({"name": "Fade", "children": [{"name": "Quad"}]})");
    GameObject* fade = Resources::Load<GameObject>("Prefabs/Fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->isTemplate());
    // Even a search that covers inactive objects must not see the template, as it is not part of
    // the scene.
    EXPECT_EQ(GameObject::FindIncludingInactive("Fade"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Fade"), fade);
    GameObject* copy = Object::Instantiate(fade);
    EXPECT_EQ(copy->name(), "Fade(Clone)");
    EXPECT_FALSE(copy->isTemplate());
    // The copy brings its children along and, unlike the template, can be found in the scene.
    EXPECT_NE(GameObject::Find("Fade(Clone)/Quad"), nullptr);
}

}  // namespace
