/*
 * Loads the effect and treat prefabs through the template library and checks that they hold the
 * parts game code looks up. The effect test makes an instance of each template, walks its
 * hierarchy for tagged objects, then simulates it until particles must exist. The treat tests read
 * the template directly and compare it with the component table in the content folder. Resources
 * are installed once for the suite, before any template is asked for, and the fixture clears the
 * template library and the world after each test.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateLibrary.h"

namespace tv {
namespace {

const std::string kPrefabs = "BundleAssets/Shared/Prefabs/";

class EffectTemplatesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Calls the four StaticClass() functions before any template is loaded; the pointers
        // themselves are not used.
        for (const ClassInfo* c :
             {&ParticleSystem::StaticClass(), &ParticleSystemRenderer::StaticClass(),
              &MeshFilter::StaticClass(), &MeshRenderer::StaticClass()})
            (void)c;
        Resources::Install();
    }
    // Runs even when an ASSERT has left the test body early, so the tests need no clean-up of
    // their own for what they instantiate.
    void TearDown() override {
        TemplateLibrary::Clear();
        World::Get().Clear();
    }

    // Depth first, the parent before its children and t itself included. It appends to out without
    // clearing it, so the caller passes an empty list.
    static void CollectTagged(Transform* t, std::vector<GameObject*>& out) {
        if (t->gameObject()->tag() == "ParticleSystem") out.push_back(t->gameObject());
        for (Transform* child : t->children()) CollectTagged(child, out);
    }
};

TEST_F(EffectTemplatesTest, EveryEffectIsATaggedParticleSystemThatShowsSomething) {
    struct Case {
        const char* name;
        bool playsByItself;  // the pointer code only places the ripple; the rest are played
    };
    const Case cases[] = {{"Done_Toy_PS", false},         {"MouseInputTrail_PS", false},
                          {"Petting_Feedback_PS", false}, {"Food_Feedback_PS", false},
                          {"Water_Feedback_PS", false},   {"Shockwave", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* source = TemplateLibrary::Get(kPrefabs + "Effects/" + c.name);
        ASSERT_NE(source, nullptr);
        // Play and Simulate below act on this copy, not on the template the library hands out.
        GameObject* effect = Object::Instantiate(source);
        auto* root = effect->GetComponent<ParticleSystem>();
        ASSERT_NE(root, nullptr) << "the game takes the root's particle system";
        EXPECT_EQ(effect->tag(), "ParticleSystem") << "so that a room change stops it";
        std::vector<GameObject*> tagged;
        CollectTagged(effect->transform(), tagged);
        // The root is in this list too when its tag is right, so its material and texture are
        // checked along with those of its children.
        for (GameObject* object : tagged) {
            SCOPED_TRACE(object->path());
            auto* system = object->GetComponent<ParticleSystem>();
            ASSERT_NE(system, nullptr) << "the room change stops every tagged object's system";
            const Material* material = system->renderer()->sharedMaterial();
            ASSERT_NE(material, nullptr);
            EXPECT_NE(material->mainTexture(), nullptr);
        }
        // Checked before Play, which would hide whether the effect started by itself.
        EXPECT_EQ(root->isPlaying(), c.playsByItself);
        if (!c.playsByItself) root->Play();
        // Twenty steps of 1/64 s make 0.3125 s of effect time, independent of the real clock. Just
        // the root was played, yet the systems below it are stepped and checked as well, so they
        // have to be running by then too.
        for (int frame = 0; frame < 20; ++frame)
            for (ParticleSystem* s : effect->GetComponentsInChildren<ParticleSystem>(true))
                s->Simulate(1.0f / 64.0f);
        // A system whose first particle comes later than 0.3125 s, or whose particles have all
        // died by then, fails here.
        for (ParticleSystem* s : effect->GetComponentsInChildren<ParticleSystem>(true))
            EXPECT_GT(s->particleCount(), 0) << s->gameObject()->path();
    }
}

TEST_F(EffectTemplatesTest, PointerTrailHasItsOwnTrailSystem) {
    GameObject* trail =
        Object::Instantiate(TemplateLibrary::Get(kPrefabs + "Effects/MouseInputTrail_PS"));
    Transform* child = trail->transform()->Find("Trail");
    ASSERT_NE(child, nullptr);
    auto* own = child->GetComponent<ParticleSystem>();
    ASSERT_NE(own, nullptr);
    // Guards against a lookup that ends at the root's system, which would make the next check look
    // at the wrong one.
    EXPECT_NE(own, trail->GetComponent<ParticleSystem>());
    // Left behind where the pointer was, so the strokes draw a line.
    EXPECT_EQ(own->simulationSpace, ParticleSpace::World);
}

// The treat's game component is added from the generator's component table once its class
// exists; until then the template must already hold everything the component will name.
TEST_F(EffectTemplatesTest, TreatHasItsVisibleChildWhereTheComponentTableExpectsIt) {
    GameObject* treat = TemplateLibrary::Get(kPrefabs + "Treat/Cookie_Prefab");
    ASSERT_NE(treat, nullptr);
    std::ifstream in(std::string(TV_SOURCE_DIR) + "/content/cat/CatComponents.json");
    // A file that cannot be opened makes parse throw, which ends the test as a failure.
    const nlohmann::json table = nlohmann::json::parse(in);
    bool cookieScript = false;
    for (const nlohmann::json& row : table["rows"]) {
        GameObject* source = TemplateLibrary::Get(kPrefabs + row["template"].get<std::string>());
        ASSERT_NE(source, nullptr) << row.dump();
        const std::string object = row["object"];
        // A row's object is a path below the template's root, with "." standing for the root
        // itself.
        Transform* at = object == "." ? source->transform() : source->transform()->Find(object);
        ASSERT_NE(at, nullptr) << row.dump();
        for (const auto& [field, value] : row["component"].items()) {
            // String values that begin with "./" are child paths relative to the row's object:
            // "./Cookie" becomes "Cookie" after substr(2) and must be found. Numbers and other
            // strings are skipped.
            if (!value.is_string() || value.get<std::string>().rfind("./", 0) != 0) continue;
            EXPECT_NE(at->Find(value.get<std::string>().substr(2)), nullptr) << field;
        }
        cookieScript = cookieScript || row["component"]["class"] == "CookieScript";
    }
    // Without this the loop would also pass on a table that has lost the treat's row.
    EXPECT_TRUE(cookieScript);
    Transform* cookie = treat->transform()->Find("Cookie");
    ASSERT_NE(cookie, nullptr);
    const auto* filter = cookie->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh, nullptr);
    EXPECT_NE(cookie->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    // A biscuit a few centimetres across: visible in flight, small enough for the cat's mouth.
    const Vector3 size = filter->sharedMesh->bounds.extents * 2.0f;
    // Extents are half sizes, hence the doubling: an extent of 0.02 gives a width of 0.04, inside
    // the limits.
    EXPECT_GT(size.x, 0.03f);
    EXPECT_LT(size.x, 0.1f);
    // Flatter than it is wide.
    EXPECT_LT(size.y, size.x);
}

}  // namespace
}  // namespace tv
