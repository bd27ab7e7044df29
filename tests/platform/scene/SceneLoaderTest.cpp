/*
 * Turns scene and template JSON into objects in the global world and checks the result, the errors
 * and the change from one scene to another. A test component, Bowl, has fields of many kinds for
 * the loader to fill and writes its Awake and OnDestroy calls to a shared journal, which shows
 * their order. The fixture gives each test its own asset folder and resets the world, the scene
 * manager and the journal. Small scenes are passed as text, while templates and listed scenes are
 * written to disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scene/AssetPaths.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

// Lines such as "Two.Awake", in the order the calls came. Shared by all Bowls, so a test that
// checks it clears it first to drop earlier calls.
std::vector<std::string> journal;

enum class Room { Kitchen, LivingRoom };

}  // namespace

// A specialisation must stand in a namespace that encloses the template, which is why the unnamed
// namespace is closed around it.
template <>
struct tv::EnumNames<Room> {
    // Same order as the enumerators: their values start at 0, so names[1] belongs to
    // Room::LivingRoom. A new room needs its name at the same place.
    static constexpr std::array names{"Kitchen", "LivingRoom"};
};

namespace {

// References come in three forms here: a Ref to a transform, a plain pointer to another Bowl and a
// list of Refs to objects. Scene files give all of them as paths.
class Bowl : public Behaviour {
    TV_CLASS(Bowl, Behaviour)

public:
    float fill = 0.0f;
    int count = 0;
    bool full = false;
    std::string label;
    Vector3 offset{0.0f};
    Color tint = Color::white;
    Room room = Room::Kitchen;
    Ref<Transform> spot;
    Bowl* twin = nullptr;
    std::vector<Ref<GameObject>> targets;
    // Not registered below, so no file can set it. It starts false and only Awake changes it,
    // which lets a test tell whether references were in place by then.
    bool sawTwinInAwake = false;

    void Awake() override {
        sawTwinInAwake = twin != nullptr;
        journal.push_back(name() + ".Awake");
    }
    void OnDestroy() override { journal.push_back(name() + ".OnDestroy"); }
};

}  // namespace

// These strings are the keys a scene file uses. A key that is not registered is refused as an
// unknown field, as the "flil" case below shows.
TV_REGISTER_CLASS(Bowl) {
    c.Field("fill", &Bowl::fill)
        .Field("count", &Bowl::count)
        .Field("full", &Bowl::full)
        .Field("label", &Bowl::label)
        .Field("offset", &Bowl::offset)
        .Field("tint", &Bowl::tint)
        .Field("room", &Bowl::room)
        .Field("spot", &Bowl::spot)
        .Field("twin", &Bowl::twin)
        .Field("targets", &Bowl::targets);
}

namespace {

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Clear();
        SceneManager::Reset();
        // Emptied after the world, because a leftover Bowl destroyed by that clearing would write
        // to the journal again.
        journal.clear();
        root = fs::path(TV_BUILD_DIR) / "test-scene-assets" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removes what an earlier run wrote, so a test sees only its own files.
        fs::remove_all(root);
        fs::create_directories(root / "Scenes");
        fs::create_directories(root / "Prefabs");
        AssetPaths::AddRoot(root);
    }
    void TearDown() override {
        TemplateLibrary::Clear();
        World::Get().Clear();
        AssetPaths::ResetRoots();
        SceneManager::Reset();
    }
    // Works only for folders SetUp has made, Scenes and Prefabs. The file is closed when the call
    // returns and can be loaded at once.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    fs::path root;
};

// The two objects refer to each other, and Kitchen names Water before the file has described it.
// References can therefore only be resolved once all objects exist.
TEST_F(Scenes, BuildsObjectsFieldsAndReferences) {
    const auto roots = SceneLoader::LoadSceneText(R"({"objects": [
      {"name": "Kitchen", "layer": "Interactiveobject", "tag": "MainCamera",
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
       "components": [{"class": "Bowl", "fill": 0.5, "count": 3, "full": true, "label": "food",
                       "offset": [0, 1, 0], "tint": "#ff8000", "room": "LivingRoom",
                       "spot": "./Spot", "twin": "Water", "targets": ["Kitchen/Spot", "Water", null]}],
       "children": [{"name": "Spot", "active": false, "static": true}]},
      {"name": "Water", "components": [{"class": "Bowl", "enabled": false, "twin": "Kitchen"}]}
    ]})",
                                                  "inline.scene.json");
    ASSERT_EQ(roots.size(), 2u);
    GameObject* kitchen = roots[0];
    auto* bowl = kitchen->GetComponent<Bowl>();
    ASSERT_NE(bowl, nullptr);
    // Layers are written by name and stored as a number.
    EXPECT_EQ(kitchen->layer(), 14);
    EXPECT_EQ(kitchen->tag(), "MainCamera");
    // A single number for the scale stands for all three axes.
    EXPECT_EQ(kitchen->transform()->localScale(), Vector3(2.0f));
    EXPECT_NEAR(kitchen->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(bowl->fill, 0.5f);
    EXPECT_EQ(bowl->count, 3);
    EXPECT_TRUE(bowl->full);
    EXPECT_EQ(bowl->label, "food");
    EXPECT_EQ(bowl->offset, Vector3(0, 1, 0));
    // The green part of "#ff8000" is 0x80 = 128, and channels are scaled by 255.
    EXPECT_FLOAT_EQ(bowl->tint.g, 128.0f / 255.0f);
    EXPECT_EQ(bowl->room, Room::LivingRoom);
    Transform* spot = kitchen->transform()->Find("Spot");
    // "./Spot" starts from the object that holds the component, whereas "Kitchen/Spot" in the
    // targets starts from a root. Both lead to the same child.
    EXPECT_EQ(bowl->spot.get(), spot);
    EXPECT_FALSE(spot->gameObject()->activeSelf());
    EXPECT_TRUE(spot->gameObject()->isStatic());
    EXPECT_FALSE(kitchen->isStatic()) << "not static unless the file says so";
    auto* water = roots[1]->GetComponent<Bowl>();
    EXPECT_EQ(bowl->twin, water);
    EXPECT_EQ(water->twin, bowl);
    EXPECT_FALSE(water->enabled());
    // The null in the file keeps its place in the list, so there are three entries and the last is
    // empty.
    ASSERT_EQ(bowl->targets.size(), 3u);
    EXPECT_EQ(bowl->targets[0].get(), spot->gameObject());
    EXPECT_EQ(bowl->targets[2].get(), nullptr);
    // Every reference was set before the first Awake.
    EXPECT_TRUE(bowl->sawTwinInAwake);
    // This Bowl is disabled in the file, yet the flag can only be true if its Awake ran.
    EXPECT_TRUE(water->sawTwinInAwake);
}

TEST_F(Scenes, TemplateInstancesWithOverrides) {
    Write("Prefabs/Medal.prefab.json", R"({"name": "Medal", "layer": "Interface", "static": true,
      "components": [{"class": "Bowl", "fill": 1, "spot": "Medal/Header"}],
      "children": [{"name": "Header"}, {"name": "Description", "active": true}]})");
    const auto roots = SceneLoader::LoadSceneText(R"({"objects": [
      {"prefab": "Prefabs/Medal"},
      {"prefab": "Prefabs/Medal", "name": "Gold", "transform": {"position": [0, 5, 0]},
       "components": [{"class": "Bowl", "count": 7}],
       "children": [{"name": "Extra"}],
       "overrides": {"Description": {"active": false, "components": [{"class": "Bowl"}]}}}
    ]})",
                                                  "prefabs.scene.json");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Medal");
    // The layer comes from the template, as the entry in the scene does not give one.
    EXPECT_EQ(roots[0]->layer(), 8);
    EXPECT_TRUE(roots[1]->isStatic()) << "copies keep the template's flag";
    GameObject* gold = roots[1];
    EXPECT_EQ(gold->name(), "Gold");
    EXPECT_EQ(gold->transform()->position(), Vector3(0, 5, 0));
    const auto bowls = gold->GetComponents<Bowl>();
    ASSERT_EQ(bowls.size(), 1u);  // changed, not added
    // The entry's Bowl is laid over the template's: fill keeps the template's 1, while count takes
    // the 7 given in the scene.
    EXPECT_EQ(bowls[0]->fill, 1.0f);
    EXPECT_EQ(bowls[0]->count, 7);
    EXPECT_EQ(bowls[0]->spot.get(), gold->transform()->Find("Header"));  // remapped into the copy
    EXPECT_NE(gold->transform()->Find("Extra"), nullptr);
    // Overrides reach a child by its path within the template. Here the child is switched off and
    // gains a Bowl it did not have.
    GameObject* description = gold->transform()->Find("Description")->gameObject();
    EXPECT_FALSE(description->activeSelf());
    EXPECT_NE(description->GetComponent<Bowl>(), nullptr);
    // The template itself is not part of the scene.
    EXPECT_EQ(World::Get().objectCount(), 7u);
    // One Bowl on each of the two roots and one on Gold's Description. That child is inactive, so
    // the search has to include inactive objects.
    EXPECT_EQ(GameObject::FindObjectsOfType<Bowl>(true).size(), 3u);
}

TEST_F(Scenes, BadFilesNameTheFileObjectAndField) {
    // A template that names itself must end in an error, not in endless loading.
    Write("Prefabs/Loop.prefab.json", R"({"prefab": "Prefabs/Loop"})");
    // `name` labels the case. `object` and `field` must match the error exactly, and are empty
    // where the error has none to give; `message` only has to occur in the error's text.
    struct Case {
        const char* name;
        const char* text;
        const char* object;
        const char* field;
        const char* message;
    };
    // The number cases fail at different steps. 1e400 is past the double range, about 1.8e308, so
    // the parser already stumbles, yet the error must still name object and field. 1e300 and 1e39
    // fit a double but not a float, which ends near 3.4e38. 99999999999 is past the int limit of
    // 2147483647. Places in lists count from 0, so position[1] is y.
    const Case cases[] = {
        {"not JSON", R"({"objects": [)", "", "", "not valid JSON"},
        {"not a scene", R"([1, 2])", "", "objects", "a scene file is"},
        {"unknown class", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})", "A",
         "components", "unknown component class \"Nope\""},
        {"wrong type",
         R"({"objects": [{"name": "A", "components": [{"class": "Bowl", "fill": "x"}]}]})", "A",
         "Bowl.fill", "expected a number"},
        {"wrong list item",
         R"({"objects": [{"name": "A", "components": [{"class": "Bowl", "targets": ["A", 3]}]}]})",
         "A", "Bowl.targets", "[1]"},
        {"unresolved path",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Bowl", "spot": "A/C"}]}]}]})",
         "A/B", "Bowl.spot", "path \"A/C\" does not resolve"},
        {"component missing on target",
         R"({"objects": [{"name": "A", "components": [{"class": "Bowl", "twin": "B"}]}, {"name": "B"}]})",
         "A", "Bowl.twin", "\"B\" has no Bowl"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"class": "Bowl", "flil": 1}]}]})", "A",
         "Bowl.flil", "unknown field"},
        {"unknown enum name",
         R"({"objects": [{"name": "A", "components": [{"class": "Bowl", "room": "Attic"}]}]})", "A",
         "Bowl.room", "names of the enumeration"},
        {"undefined tag", R"({"objects": [{"name": "A", "tag": "Boss"}]})", "A", "tag",
         "undefined tag"},
        {"unknown layer", R"({"objects": [{"name": "A", "layer": "Roof"}]})", "A", "layer",
         "unknown layer"},
        {"static not a flag", R"({"objects": [{"name": "A", "static": "yes"}]})", "A", "static",
         "expected true or false"},
        {"misspelt key", R"({"objects": [{"name": "A", "childs": []}]})", "A", "childs",
         "unknown key"},
        {"missing template", R"({"objects": [{"prefab": "Prefabs/None"}]})", "Prefabs/None",
         "prefab", "no template"},
        {"template containing itself", R"({"objects": [{"prefab": "Prefabs/Loop"}]})", "", "prefab",
         "contains itself"},
        // Numbers past what their field can hold, found while parsing or while reading the field.
        {"position past the double range",
         R"({"objects": [{"name": "A", "transform": {"position": [0, 1e400, 0]}}]})", "A",
         "transform.position[1]", "number overflow"},
        {"field past the double range in a child",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Bowl", "fill": -1e999}]}]}]})",
         "A/B", "Bowl.fill", "number overflow"},
        {"list item past the double range",
         R"({"objects": [{"name": "A", "components": [{"class": "Bowl", "offset": [1, 2, 3e500]}]}]})",
         "A", "Bowl.offset[2]", "number overflow"},
        {"float field past the float range",
         R"({"objects": [{"name": "A", "components": [{"class": "Bowl", "fill": 1e300}]}]})", "A",
         "Bowl.fill", "within the float range"},
        {"int field past the int range",
         R"({"objects": [{"name": "A", "components": [{"class": "Bowl", "count": 99999999999}]}]})",
         "A", "Bowl.count", "within the int range"},
        {"int field past the int range as a float",
         R"({"objects": [{"name": "A", "components": [{"class": "Bowl", "count": -1e20}]}]})", "A",
         "Bowl.count", "within the int range"},
        {"scale past the float range",
         R"({"objects": [{"name": "A", "transform": {"scale": 1e39}}]})", "A", "transform.scale",
         "within the float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SceneLoader::LoadSceneText(c.text, "bad.scene.json");
            // Reached only when the load did not throw. The failure is recorded without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const SceneError& e) {
            // The object is given as a path from its root, "A/B" for a child, so equal names in
            // different places can be told apart.
            EXPECT_EQ(e.object(), c.object);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
            // The error names the file that holds the mistake: the template for the one that
            // contains itself, the scene for the others. Wrapping the literal in std::string makes
            // this compare text, not pointers.
            EXPECT_NE(std::string(e.what()).find(c.name == std::string("template containing itself")
                                                     ? "Loop.prefab.json"
                                                     : "bad.scene.json"),
                      std::string::npos)
                << e.what();
        }
        // Nothing half-built stays behind, and nothing was awoken.
        EXPECT_EQ(World::Get().objectCount(), 0u);
        EXPECT_TRUE(journal.empty());
    }
}

TEST_F(Scenes, SceneChangesKeepOnlyKeptObjects) {
    Write("Scenes/SceneList.json", R"({"scenes": ["First", "Second", "Missing"]})");
    Write("Scenes/First.scene.json",
          R"({"objects": [{"name": "One", "components": [{"class": "Bowl"}]}]})");
    Write("Scenes/Second.scene.json",
          R"({"objects": [{"name": "Two", "components": [{"class": "Bowl", "twin": "Keeper"}]}]})");
    SceneManager::LoadSceneList();
    // The count is that of the list, so "Missing" is included although it has no file. Whether a
    // scene can be loaded is a separate question, answered by name or by index.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_TRUE(SceneManager::CanStreamedLevelBeLoaded("Second"));
    EXPECT_TRUE(SceneManager::CanStreamedLevelBeLoaded(0));
    EXPECT_FALSE(SceneManager::CanStreamedLevelBeLoaded("Missing"));  // listed, no file
    EXPECT_FALSE(SceneManager::CanStreamedLevelBeLoaded("Other"));
    // Indices run from 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(SceneManager::CanStreamedLevelBeLoaded(3));

    std::vector<std::string> loaded;
    // The listener refers to a local list, so it must not be called once this test body has ended.
    SceneManager::AddSceneLoadedListener([&](const Scene& s) { loaded.push_back(s.name); });
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    // The name matters: the second scene's Bowl looks for "Keeper" by path, so this object has to
    // exist and be kept before that scene loads.
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Bowl>();
    Object::DontDestroyOnLoad(keeper);

    // The request is only noted, so the old scene is still there on the next line;
    // LoadPendingScene carries it out.
    SceneManager::LoadScene("Second");  // waits for the end of the frame
    EXPECT_NE(GameObject::Find("One"), nullptr);
    // Drops the Awake calls of One and Keeper, leaving only what the change itself causes.
    journal.clear();
    SceneManager::LoadPendingScene();
    // The old scene is destroyed before the new one wakes up. Keeper does not appear: it is
    // neither destroyed nor awoken a second time.
    EXPECT_EQ(journal, (std::vector<std::string>{"One.OnDestroy", "Two.Awake"}));
    // The index is the place in the scene list, where "Second" comes after "First" at 0.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(GameObject::Find("One"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    // A scene may refer to a kept object by path.
    EXPECT_EQ(GameObject::Find("Two")->GetComponent<Bowl>()->twin, keeper->GetComponent<Bowl>());
    // The listener hears of both ways to load, at once and pending, one time each.
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));

    const auto dump = SceneDump::ToJson();
    EXPECT_EQ(dump["scene"], "Second");
    // Keeper and Two are all that is left. The kept object comes first in the dump and the new
    // scene's object second.
    ASSERT_EQ(dump["objects"].size(), 2u);
    EXPECT_EQ(dump["objects"][0]["path"], "Keeper");
    // The Transform is listed too, although the scene file names only the Bowl.
    EXPECT_EQ(dump["objects"][1]["components"], (nlohmann::json{"Transform", "Bowl"}));
    // An object whose file gives no layer ends up on "Default".
    EXPECT_EQ(dump["objects"][1]["layerName"], "Default");
}

}  // namespace
