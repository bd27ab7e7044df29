// Physics materials: friction and bounciness from the content bundle onto colliders.
#include <gtest/gtest.h>

#include <string>

#include "framework/Loader.h"
#include "platform/animation/MaterialFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

using tv::PhysicMaterial;
using tv::PhysicMaterialCombine;

// gtest makes a new fixture object for each test, so Register, Install and FreshGame run again
// before each of the tests here and have to bear being repeated within one process.
class PhysicMaterials : public testing::Test {
protected:
    void SetUp() override {
        tv::MaterialFile::Register();
        tv::Resources::Install();
        FreshGame();
    }
    void TearDown() override { FreshGame(); }
};

TEST_F(PhysicMaterials, TheBundleHoldsThemUnderPhysicMaterials) {
    const PhysicMaterial* const tRubber = Loader::LoadPhysicMaterial("Shared", "Rubber");
    ASSERT_NE(tRubber, nullptr);
    EXPECT_EQ(tRubber->name(), "Rubber");
    EXPECT_FLOAT_EQ(tRubber->bounciness, 0.75f);
    EXPECT_FLOAT_EQ(tRubber->dynamicFriction, 0.8f);
    EXPECT_FLOAT_EQ(tRubber->staticFriction, 0.9f);
    EXPECT_EQ(tRubber->bounceCombine, PhysicMaterialCombine::Maximum);
    EXPECT_EQ(tRubber->frictionCombine, PhysicMaterialCombine::Average) << "left at its default";
    // LoadObject is given the folder as part of the name, LoadPhysicMaterial the bare name. The
    // pointers are compared, not the values, so a second asset with equal settings would fail.
    EXPECT_EQ(Loader::LoadObject("Shared", "PhysicMaterials/Rubber"), tRubber) << "one asset";
    // An unknown name gives null and no exception.
    EXPECT_EQ(Loader::LoadPhysicMaterial("Shared", "Nothing"), nullptr);

    // A collider names its surface in a scene file, and copies keep it.
    const auto tRoots = tv::SceneLoader::LoadSceneText(R"({"objects": [{"name": "Ball",
        "components": [{"class": "BoxCollider",
                        "material": "BundleAssets/Shared/PhysicMaterials/Wool"}]}]})",
                                                       "surface.scene.json");
    ASSERT_EQ(tRoots.size(), 1u);
    const tv::Collider* const tCollider = tRoots[0]->GetComponent<tv::BoxCollider>();
    ASSERT_NE(tCollider, nullptr);
    ASSERT_NE(tCollider->sharedMaterial.get(), nullptr);
    // The scene writes the whole path and the loader takes a bundle and a name, yet both have to
    // end at the same object.
    EXPECT_EQ(tCollider->sharedMaterial.get(), Loader::LoadPhysicMaterial("Shared", "Wool"));
    const tv::GameObject* const tCopy = tv::Object::Instantiate(tRoots[0]);
    EXPECT_EQ(tCopy->GetComponent<tv::BoxCollider>()->sharedMaterial.get(),
              tCollider->sharedMaterial.get());
}

TEST_F(PhysicMaterials, TwoSurfacesMeetByTheStrongerCombineMode) {
    struct Case {
        PhysicMaterialCombine a, b;
        float expected;  // for the values 0.2 and 0.8
    };
    // With equal modes, Average gives (0.2 + 0.8) / 2 = 0.5. In the mixed rows Minimum beats
    // Average (0.2), Multiply beats Average (0.2 * 0.8 = 0.16) and Maximum beats Minimum (0.8).
    // The stronger mode stands first in two rows and second in one, so its position must not
    // matter.
    const Case kCases[] = {
        {PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.5f},
        {PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average, 0.2f},
        {PhysicMaterialCombine::Average, PhysicMaterialCombine::Multiply, 0.16f},
        {PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Minimum, 0.8f},
    };
    for (const Case& c : kCases) {
        EXPECT_FLOAT_EQ(PhysicMaterial::Combine(c.a, c.b, 0.2f, 0.8f), c.expected)
            << static_cast<int>(c.a) << " " << static_cast<int>(c.b);
    }
    // The rubber duck on the woolen ball: the rubber's Maximum wins for bouncing, the wool's
    // Maximum for friction; a missing material counts as the defaults.
    const PhysicMaterial* const tRubber = Loader::LoadPhysicMaterial("Shared", "Rubber");
    const PhysicMaterial* const tWool = Loader::LoadPhysicMaterial("Shared", "Wool");
    // The calls below accept null and fall back to the defaults, so a failed load has to stop the
    // test here or it would show up as a wrong number.
    ASSERT_TRUE(tRubber && tWool);
    EXPECT_FLOAT_EQ(PhysicMaterial::Bounciness(tRubber, tWool), 0.75f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Friction(tRubber, tWool), 0.9f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Bounciness(nullptr, nullptr), 0.0f);
    // Friction works from dynamicFriction: rubber's 0.8 and the default 0.6, both in Average mode,
    // give 0.7. Rubber's staticFriction of 0.9 plays no part, so the 0.9 expected above comes from
    // the wool.
    EXPECT_FLOAT_EQ(PhysicMaterial::Friction(tRubber, nullptr), 0.7f);
}

TEST_F(PhysicMaterials, BadFilesSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case kCases[] = {
        {"[1]", "not a JSON object"},
        {R"({"bounciness": 1.5})", "\"bounciness\" must be 0 to 1"},
        {R"({"dynamicFriction": -1})", "must not be negative"},
        {R"({"staticFriction": "high"})", "must be a number"},
        {R"({"bounceCombine": "Sum"})", "must be Average, Minimum, Multiply or Maximum"},
        {R"({"bouncyness": 0.5})", "is not a physics material setting"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        try {
            tv::MaterialFile::ParsePhysic(c.text, "bad.physicmaterial.json");
            // Reached when the parser accepts a bad file. ADD_FAILURE records that without leaving
            // the loop, so the rows after it are still tried.
            ADD_FAILURE() << "no error";
        } catch (const tv::MaterialFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.physicmaterial.json"), std::string::npos);
        }
    }
    // An empty object is valid and keeps the defaults, the 0.6 here being the one that makes 0.7
    // out of rubber's 0.8 above.
    const auto tEmpty = tv::MaterialFile::ParsePhysic("{}", "empty");
    EXPECT_FLOAT_EQ(tEmpty->dynamicFriction, 0.6f);
    EXPECT_FLOAT_EQ(tEmpty->bounciness, 0.0f);
}

}  // namespace
