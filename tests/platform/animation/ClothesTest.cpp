/*
 * Checks that the clothing templates fit the cat: they carry the expected components, shirt
 * textures colour the body alone, and worn items enclose the right bones. Cat makes a posed copy
 * of the model, and Wear puts a copy of an item on one of its anchors. The pose has to be sampled
 * before an item is put on, because Wear copies the anchor's world position and rotation at that
 * moment. Templates are loaded by name and dropped again after each test along with the world's
 * objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/BoneMeshRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/TemplateLibrary.h"

namespace tv {
namespace {

// Ends in the start of a file name, not in a folder: item "Hat3" gives
// ".../Clothes/CatHat3_Prefab".
const std::string kClothes = "BundleAssets/Shared/Prefabs/Clothes/Cat";
// Relative to the cat's root object. The skull lies two steps further down, the collar's anchor
// one.
const std::string kNeck = "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1";

// Numbers start at 1, as in the template names: ("Hat", 3) gives Hat1, Hat2, Hat3.
std::vector<std::string> Items(const char* category, int count) {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) items.push_back(category + std::to_string(i));
    return items;
}

class ClothesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Only the calls matter: referring to each class links it into the test program, so
        // templates can create its components by name.
        for (const ClassInfo* c : {&Rigidbody::StaticClass(), &BoxCollider::StaticClass(),
                                   &MeshFilter::StaticClass(), &MeshRenderer::StaticClass(),
                                   &BoneMeshRenderer::StaticClass(), &Animation::StaticClass()})
            (void)c;
        Resources::Install();
    }
    void TearDown() override {
        TemplateLibrary::Clear();
        World::Get().Clear();
    }

    // As the dressing room does it: a copy placed like the anchor and parented to it.
    static GameObject* Wear(Transform* anchor, const std::string& item) {
        // A missing template gives null, which callers must check before using the result.
        GameObject* source = TemplateLibrary::Get(kClothes + item + "_Prefab");
        if (!source) return nullptr;
        GameObject* copy = Object::Instantiate(source);
        // The copy is placed in world space first. Parenting with true then keeps that placement,
        // where false would read its position as an offset from the anchor.
        copy->transform()->SetPosition(anchor->position());
        copy->transform()->SetRotation(anchor->rotation());
        copy->transform()->SetParent(anchor, true);
        return copy;
    }

    static GameObject* Cat(const char* clip) {
        GameObject* cat =
            Object::Instantiate(TemplateLibrary::Get("BundleAssets/Shared/Prefabs/Cat/CatModel"));
        cat->GetComponent<Animation>()->Play(clip);
        // Half a second of playing takes the cat out of its rest pose, so fit is judged on an
        // animated body.
        AnimationSystem::SampleAll(0.5f);
        return cat;
    }
};

TEST_F(ClothesTest, EveryItemHasTheRendererAndColliderTheDressingRoomSwitchesOn) {
    std::vector<std::string> items;
    for (const char* category : {"Hat", "Collar", "Tshirt"})
        for (const std::string& item : Items(category, 8)) items.push_back(item);
    // With eight items in each of the other three categories, this makes 28.
    for (const std::string& item : Items("Shoe", 4)) items.push_back(item);
    const int catLayer = LayerMask::NameToLayer("Cat");
    for (const std::string& item : items) {
        SCOPED_TRACE(item);
        // The template itself is inspected, not a copy, so the enabled flags are those it was
        // saved with.
        const GameObject* clothing = TemplateLibrary::Get(kClothes + item + "_Prefab");
        ASSERT_NE(clothing, nullptr);
        EXPECT_EQ(clothing->layer(), catLayer) << "a click on clothes is a click on the cat";
        const auto* collider = clothing->GetComponent<BoxCollider>();
        const auto* renderer = clothing->GetComponent<MeshRenderer>();
        const auto* filter = clothing->GetComponent<MeshFilter>();
        ASSERT_TRUE(collider && renderer && filter) << "all on the root, where the game looks";
        ASSERT_NE(filter->sharedMesh, nullptr);
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        // A t-shirt is drawn by the cat's own mesh; its renderer stays as the template has it.
        EXPECT_EQ(renderer->IsEnabledSelf(), item.rfind("Tshirt", 0) != 0);
        // The collider holds the whole model, so the model is where it can be clicked.
        const Bounds mesh = filter->sharedMesh->bounds;
        // Collider and mesh bounds are both in the item's local space, so no transform is needed.
        // The extra 0.001 on each side absorbs rounding when the box fits the mesh exactly.
        const Vector3 lo = collider->center - collider->size * 0.5f - Vector3(1e-3f);
        const Vector3 hi = collider->center + collider->size * 0.5f + Vector3(1e-3f);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(mesh.min(), lo)) &&
                    glm::all(glm::lessThanEqual(mesh.max(), hi)));
    }
}

TEST_F(ClothesTest, TshirtTexturesCoverTheBodyOnly) {
    // Mean colours of the shirts seen so far; each new shirt is compared with all earlier ones.
    std::vector<Color> looks;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const auto* shirt = Resources::Load<Texture2D>(
            "BundleAssets/Shared/Textures/Cat/CatTshirt" + std::to_string(n));
        ASSERT_NE(shirt, nullptr);
        // The body is the upper left quarter of the skin layout, the head the upper right.
        EXPECT_FLOAT_EQ(shirt->GetPixelBilinear(0.25f, 0.75f).a, 1.0f);
        // The points tested are the middles of three quarters of the texture, with v growing
        // upwards.
        EXPECT_FLOAT_EQ(shirt->GetPixelBilinear(0.75f, 0.75f).a, 0.0f);
        EXPECT_FLOAT_EQ(shirt->GetPixelBilinear(0.25f, 0.25f).a, 0.0f);
        Color mean(0, 0, 0, 0);
        // Samples an 8 by 8 grid, i % 8 being the column and i / 8 the row. u runs from 0.02 to
        // 0.48 and v from 0.52 to 0.98, which keeps clear of the quarter's borders, where
        // filtering would mix in neighbouring pixels. For i = 9 the point is about (0.086, 0.586).
        for (int i = 0; i < 64; ++i) {
            const Color c = shirt->GetPixelBilinear(0.02f + 0.46f * (i % 8) / 7.0f,
                                                    0.52f + 0.46f * (i / 8) / 7.0f);
            // Each sample adds a 64th, so the sum is the mean. Alpha is set to 1 and plays no part
            // in the comparison.
            mean = Color(mean.r + c.r / 64, mean.g + c.g / 64, mean.b + c.b / 64, 1);
        }
        for (const Color& other : looks)
            EXPECT_GT(std::abs(other.r - mean.r) + std::abs(other.g - mean.g) +
                          std::abs(other.b - mean.b),
                      0.1f)
                << "every shirt looks different";
        // Added after the loop above, so a shirt is not compared with itself.
        looks.push_back(mean);
    }
}

TEST_F(ClothesTest, HatsSitOnTheHeadAndCollarsGoRoundTheNeck) {
    GameObject* cat = Cat("SitIdle1_Animation");
    Transform* skull = cat->transform()->Find(kNeck + "/CatNeck2/CatScull");
    Transform* neck = cat->transform()->Find(kNeck);
    // The clip may tilt the head, so heights are measured along the skull's own up direction by
    // dot product, not along world y.
    const Vector3 up = skull->up();
    for (const std::string& item : Items("Hat", 8)) {
        SCOPED_TRACE(item);
        GameObject* hat = Wear(skull->Find("Hat"), item);
        ASSERT_NE(hat, nullptr);
        const Bounds b = hat->GetComponent<MeshRenderer>()->bounds();
        // Above the middle of the head, touching it, not floating off it.
        EXPECT_GT(glm::dot(b.center - skull->position(), up), 0.02f);
        // The box's low corner must lie less than 0.07 above the skull's origin, while its centre
        // lies more than 0.02 above it.
        EXPECT_LT(glm::dot(b.min() - skull->position(), up), 0.07f);
        EXPECT_TRUE(b.Contains(skull->position() + up * 0.06f)) << "over the crown";
    }
    for (const std::string& item : Items("Collar", 8)) {
        SCOPED_TRACE(item);
        GameObject* collar = Wear(neck->Find("Collar"), item);
        ASSERT_NE(collar, nullptr);
        // extents are half sizes, so the width tested below is twice extents.x.
        const Bounds b = collar->GetComponent<MeshRenderer>()->bounds();
        EXPECT_TRUE(b.Contains(neck->position())) << "round the neck";
        // Wider than the neck, so the band shows round it.
        EXPECT_GT(b.extents.x * 2.0f, 0.106f);
    }
}

TEST_F(ClothesTest, ShoesHoldThePawsAndTheShirtTheBody) {
    GameObject* cat = Cat("StandIdle1_Animation");
    const std::string ribs = "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/";
    // Each row pairs the parent of a shoe anchor with the paw it belongs to. The anchor hangs from
    // CatRoot and the paw from the pelvis or ribs, so neither carries the other, and they meet
    // only if the pose puts both in the same place.
    const std::string legs[][2] = {
        {"CatFrontLLegPlatform", ribs + "CatFrontLUpperArm/CatFrontLForearm/CatFrontLPaw"},
        {"CatFrontRLegPlatform", ribs + "CatFrontRUpperArm/CatFrontRForearm/CatFrontRPaw"},
        {"CatRearLLegPlatform",
         "CatRoot/CatPelvis/CatRearLThigh/CatRearLShin/CatRearLFoot/CatRearLPaw"},
        {"CatRearRLegPlatform",
         "CatRoot/CatPelvis/CatRearRThigh/CatRearRShin/CatRearRFoot/CatRearRPaw"}};
    for (const std::string& item : Items("Shoe", 4)) {
        for (const auto& leg : legs) {
            SCOPED_TRACE(item + " on " + leg[0]);
            GameObject* shoe = Wear(cat->transform()->Find("CatRoot/" + leg[0] + "/Shoe"), item);
            ASSERT_NE(shoe, nullptr);
            const Transform* paw = cat->transform()->Find(leg[1]);
            ASSERT_NE(paw, nullptr);
            EXPECT_TRUE(shoe->GetComponent<MeshRenderer>()->bounds().Contains(paw->position()));
            // Taken off at once, so the next item goes onto a bare anchor.
            Object::DestroyImmediate(shoe);
        }
    }
    GameObject* shirt = Wear(cat->transform()->Find("CatRoot/CatPelvis/Tshirt"), "Tshirt1");
    ASSERT_NE(shirt, nullptr);
    // These two bones mark the lower and upper part of the trunk. The collider is tested here, as
    // the shirt's own renderer does not draw it.
    for (const char* bone :
         {"CatRoot/CatPelvis/CatSpine1", "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3"})
        EXPECT_TRUE(shirt->GetComponent<BoxCollider>()->bounds().Contains(
            cat->transform()->Find(bone)->position()))
            << bone;
}

}  // namespace
}  // namespace tv
