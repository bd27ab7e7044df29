/*
 * Records the order in which behaviours receive their callbacks and compares it with expected
 * lists. Each Probe writes to one shared journal, and a table of cases splits every scenario into
 * a setup, whose entries are dropped, and an action, whose entries are compared. The actions drive
 * the world by whole frames or by single phases, depending on which callbacks should appear. Two
 * further tests check the logging of exceptions and the moment at which references to a destroyed
 * object turn null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using namespace tv;

namespace {
// Shared by all probes, so it has to be cleared before each recording or entries from earlier
// steps would mix in.
std::vector<std::string> journal;

// Writes "<object>.<callback>" for every callback it gets.
class Probe : public Behaviour {
    TV_CLASS(Probe, Behaviour)

public:
    bool throwInUpdate = false;
    // Must be set before the probe is attached to an active object, since attaching runs Awake at
    // once.
    std::function<void(Probe&)> onAwake;

    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before the throw, so the journal shows that the call was made even when it fails.
        Note("Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Uses the name of the object, so two probes on one object write identical entries.
    void Note(const char* what) { journal.push_back(name() + "." + what); }
};

}  // namespace

TV_REGISTER_CLASS(Probe) {}

namespace {

using Journal = std::vector<std::string>;

class Lifecycle : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Comes after the base setup, because clearing the world can destroy probes, and those
        // write entries.
        journal.clear();
    }
    static Probe* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        // Parented before the probe is added, so under an inactive parent the probe does not wake
        // on creation.
        if (parent) o->transform()->SetParent(parent);
        return o->AddComponent<Probe>();
    }
    // Runs the setup, clears the journal, then runs the action and returns what it wrote.
    static Journal Record(const std::function<void()>& action) {
        journal.clear();
        action();
        return journal;
    }
};

// The expected list covers the action alone. Both functions are stored and run later, and they
// share the probes through captured references.
struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> action;
    Journal expected;
};

TEST_F(Lifecycle, OrdersOfCallbacks) {
    // Each case that uses these pointers assigns them first; values left from an earlier case
    // point to destroyed probes.
    Probe* a = nullptr;
    Probe* b = nullptr;
    const Case cases[] = {
        {"creation on an active object runs Awake and OnEnable at once, Start on the next frame",
         [] {},
         [&] {
             a = Make("A");
             // Separates what happened during the call from what the frames add. Start appears
             // once, in the first of the two frames.
             journal.push_back("--");
             Frames(2);
         },
         {"A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
          "A.LateUpdate"}},
        {"creation under an inactive parent waits for activation",
         [&] { GameObject::Create("P")->SetActive(false); },
         [&] {
             // The parent is inactive, so the plain Find would return null here.
             a = Make("A", GameObject::FindIncludingInactive("P")->transform());
             Frames(1);
             journal.push_back("--");
             GameObject::FindIncludingInactive("P")->SetActive(true);
             Frames(1);
         },
         {"--", "A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
        {"deactivating a parent disables the children, reactivating enables them without Awake",
         [&] {
             a = Make("A");
             b = Make("B", a->transform());
             Frames(1);
         },
         [&] {
             a->gameObject()->SetActive(false);
             // This frame adds no entry, which shows that inactive probes get no updates.
             Frames(1);
             a->gameObject()->SetActive(true);
         },
         {"A.OnDisable", "B.OnDisable", "A.OnEnable", "B.OnEnable"}},
        {"an inactive child stays quiet when its parent toggles",
         [&] {
             a = Make("A");
             b = Make("B", a->transform());
             // The child's own flag is off, so switching the parent on again does not enable it.
             b->gameObject()->SetActive(false);
             Frames(1);
         },
         [&] {
             a->gameObject()->SetActive(false);
             a->gameObject()->SetActive(true);
         },
         {"A.OnDisable", "A.OnEnable"}},
        {"a disabled behaviour gets no Start or Update until enabled",
         [&] {
             a = Make("A");
             // Awake and OnEnable have already run inside Make, but no frame has, so Start is
             // still owed when the probe is enabled later.
             a->SetEnabled(false);
             Frames(1);
         },
         [&] {
             Frames(1);
             journal.push_back("--");
             a->SetEnabled(true);
             Frames(1);
         },
         {"--", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
        {"Destroy waits for the end of the frame; children go with their parent",
         [&] {
             a = Make("A");
             b = Make("B", a->transform());
             Frames(1);
         },
         [&] {
             Object::Destroy(a->gameObject());
             journal.push_back("--");
             // Calling the two phases directly leaves LateUpdate out of the journal. The doomed
             // objects still get this Update; then every OnDisable runs before the first
             // OnDestroy, parent before child.
             World::Get().RunUpdate();
             World::Get().RunDestruction();
         },
         {"--", "A.Update", "B.Update", "A.OnDisable", "B.OnDisable", "A.OnDestroy",
          "B.OnDestroy"}},
        {"destroying a never-activated object calls nothing",
         [&] {
             GameObject* o = GameObject::Create("P");
             o->SetActive(false);
             a = o->AddComponent<Probe>();
         },
         [&] { Object::DestroyImmediate(a->gameObject()); },
         {}},
        {"a delayed Destroy uses game time",
         [&] {
             a = Make("A");
             Frames(1);
         },
         [&] {
             // Frames last 0.1 s: after two of them 0.2 s have passed and the object lives, and
             // the third reaches 0.3 s, past the 0.25 s delay.
             Object::Destroy(a->gameObject(), 0.25f);
             // OnDisable is written here and not again at destruction, as the probe is already
             // disabled.
             a->SetEnabled(false);  // keep the journal short
             Frames(2);
             journal.push_back("--");
             Frames(1);
         },
         {"A.OnDisable", "--", "A.OnDestroy"}},
        {"destroying one component leaves the object",
         [&] {
             a = Make("A");
             Frames(1);
         },
         [&] {
             Object::DestroyImmediate(a);
             journal.push_back(GameObject::Find("A") ? "A alive" : "A gone");
         },
         {"A.OnDisable", "A.OnDestroy", "A alive"}},
        {"a scene change destroys everything but the kept objects",
         [&] {
             a = Make("Kept");
             Object::DontDestroyOnLoad(a->gameObject());
             b = Make("Scene");
             // The child is added after its parent was marked as kept, and survives with it.
             Make("Child", a->transform());
             Frames(1);
         },
         [&] {
             World::Get().DestroySceneObjects();
             journal.push_back(GameObject::Find("Kept/Child") ? "kept" : "lost");
         },
         {"Scene.OnDisable", "Scene.OnDestroy", "kept"}},
        {"updates run in creation order, whatever the hierarchy",
         [&] {
             b = Make("First");
             a = Make("Second");
             // Makes the older object a child of the younger one, so an order taken from the
             // hierarchy would differ from creation order.
             b->transform()->SetParent(a->transform());
             Frames(1);
         },
         [&] { World::Get().RunUpdate(); },
         {"First.Update", "Second.Update"}},
        {"an exception in one Update does not stop the others",
         [&] {
             a = Make("A");
             a->throwInUpdate = true;
             b = Make("B");
             // The probe already throws in this frame; the action then shows that it goes on
             // receiving updates after a failure.
             Frames(1);
         },
         [&] { World::Get().RunUpdate(); },
         {"A.Update", "B.Update"}},
        {"AddComponent from Awake runs the new component's Awake at once",
         [&] {},
         [&] {
             GameObject* o = GameObject::Create("A");
             // Built by hand because AddComponent would run Awake before onAwake could be set.
             auto owned = std::make_unique<Probe>();
             owned->onAwake = [](Probe& self) {
                 journal.push_back("adding");
                 // The new probe has no onAwake, so this does not repeat. It gets Awake and
                 // OnEnable inside the outer Awake, and the outer OnEnable follows last.
                 self.gameObject()->AddComponent<Probe>();
                 journal.push_back("added");
             };
             o->AttachComponent(std::move(owned));
         },
         {"A.Awake", "adding", "A.Awake", "A.OnEnable", "added", "A.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is cleared before the journal, since destroying the previous case's probes can
        // write entries.
        World::Get().Clear();
        journal.clear();
        c.setup();
        EXPECT_EQ(Record(c.action), c.expected);
    }
}

TEST_F(Lifecycle, ExceptionsAreLoggedWithClassCallbackAndObject) {
    LogCapture log;
    Probe* a = Make("Thrower");
    a->throwInUpdate = true;
    Frames(2);
    // The message names the class, the callback and the object, followed by the text of the
    // exception.
    EXPECT_TRUE(log.Contains("Exception in Probe.Update on \"Thrower\": boom", Log::Level::Error));
}

TEST_F(Lifecycle, RefsReadNullOnlyAfterTheObjectIsGone) {
    Probe* probe = Make("A");
    Ref<Probe> component = probe;
    Ref<GameObject> object = probe->gameObject();
    // Destroy only marks the object. Until the destruction phase runs, both references read as set
    // and the object can still be used.
    Object::Destroy(object);
    EXPECT_TRUE(component);
    EXPECT_TRUE(object->isDestroying());
    World::Get().RunDestruction();
    EXPECT_FALSE(component);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // The probe's object was the only one in the world, so nothing may be left.
    EXPECT_EQ(World::Get().objectCount(), 0u);
}

}  // namespace
