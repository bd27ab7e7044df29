/*
 * Tests the reader of .mat.json files from three sides. One text with every kind of property is
 * parsed and read back through the material, a table of broken texts must each raise an error that
 * names the file and the culprit, and finally the material files found on disk are loaded by
 * resource path. The last test needs Resources installed first, as it goes through Resources::Load
 * and not through the parser directly.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/MaterialFile.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"

namespace tv {
namespace {

TEST(MaterialFileTest, ReadsEveryKindOfProperty) {
    const auto material = MaterialFile::Parse(R"({
        "shader": "Projector/BlobShadow", "renderQueue": 3100,
        "colors": {"_Color": [1, 0.5, 0.25, 0.8], "_Tint": [0, 1, 0]},
        "floats": {"_Cutoff": 0.4}, "vectors": {"_Params": [1, 2, 3, 4]},
        "textures": {"_MainTex": "BundleAssets/Shared/Textures/Cat/CatSkin2"},
        "keywords": ["_ALPHATEST_ON"]})",
                                              "test.mat.json");
    // The name in the file differs from the name asked for here, yet both must lead to the same
    // shader object.
    EXPECT_EQ(material->shader(), Shader::Find("Tabbyvale/Projector"));
    EXPECT_EQ(material->renderQueue(), 3100);
    EXPECT_FLOAT_EQ(material->GetColor("_Color").g, 0.5f);
    EXPECT_FLOAT_EQ(material->GetColor("_Color").a, 0.8f);
    EXPECT_FLOAT_EQ(material->GetColor("_Tint").a, 1.0f) << "three numbers: opaque";
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.4f);
    EXPECT_FLOAT_EQ(material->GetVector("_Params").w, 4.0f);
    ASSERT_NE(material->mainTexture(), nullptr);
    // A known width shows that real image data is behind the pointer.
    EXPECT_EQ(material->mainTexture()->width(), 512);
    EXPECT_TRUE(material->IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST(MaterialFileTest, BadFilesNameWhatIsWrong) {
    struct Case {
        const char* text;
        // Text the error message has to contain: the property, shader or texture at fault.
        const char* mentions;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"colors": {}})", "\"shader\""},
        {R"({"shader": "NoSuchShader"})", "NoSuchShader"},
        {R"({"shader": "Diffuse", "colors": {"_Color": [1, 2]}})", "_Color"},
        {R"({"shader": "Diffuse", "colors": {"_Color": [1, "x", 0]}})", "_Color"},
        {R"({"shader": "Diffuse", "floats": {"_F": "big"}})", "_F"},
        {R"({"shader": "Diffuse", "textures": {"_MainTex": "Textures/Missing"}})",
         "Textures/Missing"},
        {R"({"shader": "Diffuse", "renderQueue": 1.5})", "renderQueue"},
        {R"({"shader": "Diffuse", "keywords": "ON"})", "keywords"},
    };
    for (const Case& c : cases) {
        try {
            MaterialFile::Parse(c.text, "bad.mat.json");
            // Not fatal, so the remaining cases still run after one text is wrongly accepted.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const MaterialFormatError& e) {
            // Another exception type would pass this handler by and fail the test, so callers can
            // rely on catching MaterialFormatError for all of these texts.
            const std::string message = e.what();
            EXPECT_NE(message.find("bad.mat.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
}

// Every material the content generators and the edited assets hold loads through Resources,
// so no template naming one of them fails for want of a texture or a shader.
TEST(MaterialFileTest, EveryMaterialOfTheGameLoads) {
    Resources::Install();
    int count = 0;
    for (const char* root : {TV_GENERATED_ASSETS, TV_SOURCE_ASSETS}) {
        // Either folder may be absent; the count at the end catches the case where too little was
        // found.
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string file = entry.path().generic_string();
            const std::string suffix = ".mat.json";
            // The length is tested first, because the subtraction after it would wrap around for a
            // name shorter than the suffix.
            if (file.size() < suffix.size() ||
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            // Turns a file name into a resource path by cutting the root with its slash and the
            // suffix. With root "/a", the file "/a/b/c.mat.json" has 15 characters, so substr(3,
            // 15 - 2 - 1 - 9) gives "b/c". The root must not end in a slash, or the first letter
            // would be lost.
            const std::string path =
                file.substr(std::string(root).size() + 1,
                            file.size() - std::string(root).size() - 1 - suffix.size());
            EXPECT_NE(Resources::Load<Material>(path), nullptr) << path;
            ++count;
        }
    }
    // Keeps the test from passing on empty folders, where the loop would have nothing to check.
    EXPECT_GE(count, 6 + 1 + 4) << "the skins, the clothes and the effect materials at least";
}

}  // namespace
}  // namespace tv
