/*
 * Checks the cat model template against what the game needs from it: object paths, clip names and
 * lengths, the eyes' rest pose, and a fur mesh that is closed and follows the bones. SetUp copies
 * the template for each test, and tests that need a pose call Play and then
 * AnimationSystem::SampleAll, without running the world's updates. The suite's setup has to come
 * first, because loading the template relies on the classes and resource loading it puts in place.
 * TearDown drops the templates and the world's objects, so the next test starts with a new copy.
 */
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/BoneMeshRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/resources/Resources.h"
#include "platform/scene/TemplateLibrary.h"

namespace tv {
namespace {

// Relative to the cat's root object and ending at the skull. Child names are appended with a
// leading slash.
const std::string kSpine =
    "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1/CatNeck2/CatScull";

class CatTemplateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Classes a test program only meets in data must be linked in by name.
        (void)Rigidbody::StaticClass();
        (void)BoxCollider::StaticClass();
        (void)BoneMeshRenderer::StaticClass();
        (void)Animation::StaticClass();
        // Clips and skins load for real, as the engine loads them.
        Resources::Install();
    }
    void SetUp() override {
        const GameObject* model = TemplateLibrary::Get("BundleAssets/Shared/Prefabs/Cat/CatModel");
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
        // cat and animation without checking them again.
        ASSERT_NE(model, nullptr) << "the cat generator writes the template";
        cat = Object::Instantiate(model);
        animation = cat->GetComponent<Animation>();
        ASSERT_NE(animation, nullptr);
    }
    void TearDown() override {
        TemplateLibrary::Clear();
        World::Get().Clear();
    }

    // Not owned here: the copy lives in the World until TearDown clears it.
    GameObject* cat = nullptr;
    Animation* animation = nullptr;
};

TEST_F(CatTemplateTest, HoldsEveryPathTheGameLooksUp) {
    const std::string paths[] = {
        kSpine,
        kSpine + "/CenterDummy",
        kSpine + "/CenterDummy/LeftDummy",
        kSpine + "/CenterDummy/RightDummy",
        kSpine + "/CatLEye",
        kSpine + "/CatREye",
        kSpine + "/Hat",
        "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1/Collar",
        "CatRoot/CatPelvis/Tshirt",
        "CatRoot/CatFrontLLegPlatform/Shoe",
        "CatRoot/CatFrontRLegPlatform/Shoe",
        "CatRoot/CatRearLLegPlatform/Shoe",
        "CatRoot/CatRearRLegPlatform/Shoe",
        "CatMesh"};
    // EXPECT rather than ASSERT, so one run reports all missing paths together.
    for (const std::string& path : paths) EXPECT_NE(cat->transform()->Find(path), nullptr) << path;
    auto* renderer = cat->transform()->Find("CatMesh")->GetComponent<BoneMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_GE(renderer->groups().size(), 7u) << "skull, ears, eyes and lids carry rigid parts";
    EXPECT_GE(renderer->skinBones.size(), 25u) << "spine, neck, head, legs and tail bend the fur";
    EXPECT_EQ(renderer->skinBonesFound(), renderer->skinBones.size()) << "every fur bone was found";
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_NE(renderer->sharedMaterial()->mainTexture(), nullptr) << "the skin's texture";
    auto* collider = cat->GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_EQ(cat->layer(), LayerMask::NameToLayer("Cat"));
}

TEST_F(CatTemplateTest, FacesAwayFromItsForwardAxisWithEyesAtRest) {
    // The face looks along the object's -z; the skull's own forward looks out of the face.
    const Transform* skull = cat->transform()->Find(kSpine);
    // For a unit vector, z below -0.9 means the skull looks within about 26 degrees of straight
    // along -z.
    EXPECT_LT(skull->forward().z, -0.9f);
    for (const char* eye : {"/CatLEye", "/CatREye"}) {
        // The expected turn below is multiplied on the right, so it goes about the x axis of the
        // skull-facing frame and not about the world's x axis.
        const Transform* e = cat->transform()->Find(kSpine + eye);
        // Rest: a -90 degree turn about x from looking along the skull's forward.
        const Quaternion expected =
            LookRotation(skull->forward()) * AngleAxis(-90.0f, kVectorRight);
        EXPECT_LT(Angle(e->rotation(), expected), 0.5f) << eye;
    }
}

TEST_F(CatTemplateTest, EveryClipTheGamePlaysIsThereAndLongEnough) {
    struct Case {
        const char* clip;
        float atLeast;  // the waits of the object tables and the game's timers need this
    };
    // This is the complete list of clips as well as a table of minimum lengths. The count at the
    // end of the test is compared with it, so a clip added to the template needs a row here.
    const Case cases[] = {
        {"SitIdle1_Animation", 0.5f},
        {"SitIdle2_Animation", 0.5f},
        {"SitIdle3_Animation", 0.5f},
        {"SitIdle4_Animation", 0.5f},
        {"SitIdle5_Animation", 0.5f},
        {"StandIdle1_Animation", 3.01f},
        {"Walk1_Animation", 0.2f},
        {"WalkCurious1_Animation", 0.2f},
        {"Run1_Animation", 0.2f},
        {"Jump1_Animation", 0.56f},
        {"Jump2_Animation", 0.56f},
        {"AttackJump1_Animation", 0.3f},
        {"Happy1_Animation", 3.0f},
        {"Eat_Animation", 0.31f},
        {"EatSatisfied_Animation", 3.31f},
        {"EatTreat_Animation", 1.0f},
        {"Drink_Animation", 1.81f},
        {"SitLitterBox_Animation", 0.5f},
        {"StandLitterBoxFinish_Animation", 0.5f},
        {"SleepIdle1_Animation", 0.5f},
        {"SleepStretching_Animation", 2.01f},
        {"StandFrontLowIdle1_Animation", 1.01f},
        {"StandFrontLowSniff1_Animation", 0.5f},
        {"AttackLowPaw1_Animation", 0.5f},
        {"AttackLowPaw2_Animation", 0.5f},
        {"BiteScared1_Animation", 1.11f},
        {"StandMeowScared1_Animation", 0.5f},
        {"StandShakeItem1_Animation", 0.5f},
        {"StandToAttack1_Animation", 0.21f},
        {"HidePeek_Animation", 2.91f},
        {"StandPawsToScreen1_Animation", 0.5f},
        {"PawsScreenIdle1_Animation", 0.5f},
        {"PawsScreenPet1_Animation", 0.5f},
        {"PawsScreenLick1_Animation", 0.5f},
        {"PawsScreenToStand1_Animation", 0.5f},
        {"Dance1_Animation", 1.0f},
        {"Dance2_Animation", 1.0f},
        {"Dance3_Animation", 1.0f},
        {"ShowingOff_Animation", 0.51f},
        {"PutOnHat1_Animation", 0.3f},
        {"PutOnHat2_Animation", 0.3f},
        {"PutOnHat3_Animation", 0.3f},
        {"PutOnCollar1_Animation", 0.3f},
        {"PutOnCollar2_Animation", 0.3f},
        {"PutOnCollar3_Animation", 0.3f},
        {"PutOnShoes1_Animation", 0.3f},
        {"PutOnShoes2_Animation", 0.3f},
        {"PutOnShoes3_Animation", 0.3f},
    };
    for (const Case& c : cases) {
        const AnimationState* state = animation->GetState(c.clip);
        // Fatal, because the next lines dereference the state.
        ASSERT_NE(state, nullptr) << c.clip;
        EXPECT_GE(state->length(), c.atLeast) << c.clip;
        EXPECT_FALSE(state->clip().tracks.empty()) << c.clip;
    }
    // Every row was found above and the rows have different names, so an equal count means the
    // template has no clip beyond these.
    EXPECT_EQ(animation->GetClipCount(), std::size(cases));
}

TEST_F(CatTemplateTest, EveryClipMovesOnlyBonesThatExist) {
    // Has to exist before the first clip is sampled, or early warnings would be missed.
    LogCapture log;
    for (const std::string& name : animation->GetClipNames()) {
        // Stopping first leaves one clip at a time driving the bones, so each clip's tracks are
        // sampled on their own.
        animation->Stop();
        animation->Play(name);
        AnimationSystem::SampleAll(0.3f);
    }
    // The phrase must match the wording of the player's missing-bone warning, because a check for
    // absence passes on any other text.
    EXPECT_FALSE(log.Contains("which is not there", Log::Level::Warning));
}

TEST_F(CatTemplateTest, NeckIsWhereTheTreatFliesWhileEatingATreat) {
    animation->Play("EatTreat_Animation");
    const Transform* neck = cat->transform()->Find(
        "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1/CatNeck2");
    // 128 steps of 1/64 s make two seconds. The step is a power of two, so adding it up brings no
    // rounding drift.
    for (int frame = 0; frame < 64 * 2; ++frame) {
        AnimationSystem::SampleAll(1.0f / 64.0f);
        // The treat is thrown half a second in and arrives about 25 frames later.
        if (frame >= 32) {
            // Accepts heights from 0.31 to 0.59. The first one checked, at frame 32, comes after
            // 33 steps, or about 0.52 s.
            EXPECT_NEAR(neck->position().y, 0.45f, 0.14f) << "frame " << frame;
        }
    }
}

// The fur is one closed skin: welded by position, every edge borders an even number of
// triangles (none is a seam or a hole), and in any pose it stays on the bones, a paw's fur
// going with the paw.
TEST_F(CatTemplateTest, TheFurIsOneClosedSkinThatFollowsTheBones) {
    auto* renderer = cat->transform()->Find("CatMesh")->GetComponent<BoneMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Taken before any clip is played, so these are the vertices of the rest pose.
    const Mesh* rest = renderer->skinnedMesh();
    ASSERT_NE(rest, nullptr);
    ASSERT_GT(rest->vertexCount(), 2000u);
    std::map<std::tuple<long, long, long>, uint32_t> welded;
    std::vector<uint32_t> same(rest->vertexCount());
    for (size_t i = 0; i < rest->vertexCount(); ++i) {
        // Rounding to a grid of 0.0001 makes vertices match although they are stored more than
        // once or differ by float noise: 0.12341 and 0.12344 both become 1234.
        const Vector3 p = rest->vertices[i] * 1e4f;
        const auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        // emplace keeps an existing entry, so a vertex at a known place gets the number given
        // there first. A new place gets the map's size before insertion: the first vertex gets 0,
        // a duplicate of it 0 again, the next new place 1.
        same[i] = welded.emplace(key, static_cast<uint32_t>(welded.size())).first->second;
    }
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    // The bound t + 2 keeps all three indices of a triangle inside the array.
    for (size_t t = 0; t + 2 < rest->triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = same[rest->triangles[t + k]],
                           b = same[rest->triangles[t + (k + 1) % 3]];
            // Neighbouring triangles may run along a shared edge in opposite directions. Putting
            // the smaller number first makes (5, 2) and (2, 5) the same edge.
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    int open = 0;
    // An edge shared by two triangles adds 0 and the rim of a hole, used once, adds 1. Four uses,
    // where two folds touch, are accepted as well.
    for (const auto& [edge, uses] : edges) open += uses % 2;
    EXPECT_EQ(open, 0) << "edges with a triangle on one side only";

    // The fur vertex nearest the front left paw at rest, and its distance to the paw.
    Transform* paw = cat->transform()->Find(
        "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatFrontLUpperArm/"
        "CatFrontLForearm/CatFrontLPaw");
    ASSERT_NE(paw, nullptr);
    // Skinned vertices are compared directly with the paw, so the paw is brought into the root
    // object's space. One inverse is enough as long as the cat's root object itself stays put.
    const Matrix4 toRoot = glm::inverse(cat->transform()->localToWorldMatrix());
    // Reads the paw's position on each call, so after SampleAll the same lambda gives the posed
    // paw. The 1 in the fourth component lets the matrix's translation apply.
    const auto pawInRoot = [&] { return Vector3(toRoot * Vector4(paw->position(), 1.0f)); };
    size_t nearest = 0;
    // The strict comparison keeps the lowest index when two vertices are equally near.
    for (size_t i = 0; i < rest->vertexCount(); ++i)
        if (glm::distance(rest->vertices[i], pawInRoot()) <
            glm::distance(rest->vertices[nearest], pawInRoot()))
            nearest = i;
    const float atRest = glm::distance(rest->vertices[nearest], pawInRoot());
    EXPECT_LT(atRest, 0.03f);
    // Copied by value before the first pose, since a later skinnedMesh call may write into the
    // same mesh.
    const Vector3 restPosition = rest->vertices[nearest];
    for (const char* clip :
         {"Walk1_Animation", "SleepIdle1_Animation", "PawsScreenPet1_Animation"}) {
        SCOPED_TRACE(clip);
        ASSERT_TRUE(animation->Play(clip));
        AnimationSystem::SampleAll(0.4f);
        // Has to be asked for after SampleAll, so that the vertices follow the bones' new places.
        const Mesh* posed = renderer->skinnedMesh();
        EXPECT_NEAR(glm::distance(posed->vertices[nearest], pawInRoot()), atRest, 0.01f);
        // Guards the check above, which would also pass if neither the paw nor the fur had moved
        // at all.
        EXPECT_GT(glm::distance(posed->vertices[nearest], restPosition), 0.01f) << "the paw moved";
        // A vertex that lost its bones would lie far from the origin. The fatal check stops at the
        // first one instead of reporting thousands.
        for (const Vector3& v : posed->vertices)
            ASSERT_LT(glm::length(v), 1.0f) << "fur off the cat";
    }
}

}  // namespace
}  // namespace tv
