/*
 * Clones objects and compares each copy with its original: hierarchy, settings, component fields
 * and the references between objects. The Holder component supplies the field kinds to copy and
 * records in Awake what it could see at that moment. Its registration decides which fields are
 * carried over and makes it known by class name. The later tests cover cloning under a parent or
 * at a given pose, components without registration, and creation by class name.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

using namespace tv;

namespace {

// A plain struct used as a list element. Fields names its members, which lets the cloning code
// handle a vector of them.
struct Step {
    Vector3 position;
    std::string clip;
    static void Fields(StructFields<Step>& f) {
        f.Field("position", &Step::position).Field("clip", &Step::clip);
    }
};

class Holder : public Behaviour {
    TV_CLASS(Holder, Behaviour)

public:
    float speed = 1.0f;
    std::string label;
    // The reference fields come in three forms, a Ref, a raw pointer and a list of Refs, and each
    // must be redirected or kept by the same rule.
    Ref<Transform> inside;
    GameObject* outside = nullptr;
    std::vector<Ref<GameObject>> list;
    std::vector<Step> steps;
    int notAField = 0;
    // The starting values tell the outcomes apart: -1 means Awake did not run, 1 that it ran
    // before the fields were copied, and 2.5 that the order was right.
    float speedSeenInAwake = -1.0f;
    bool insideWasCopyInAwake = false;

    void Awake() override {
        speedSeenInAwake = speed;
        // The null check comes first because Awake also runs on the original, when AddComponent is
        // called and no reference has been set. Sharing a root proves the reference already points
        // into the same hierarchy.
        insideWasCopyInAwake = inside && inside->root() == transform()->root();
    }
};

class Unregistered : public Behaviour {};

}  // namespace

// The list decides what a clone receives. notAField is absent from it and therefore keeps its
// default in the copy.
TV_REGISTER_CLASS(Holder) {
    c.Field("speed", &Holder::speed)
        .Field("label", &Holder::label)
        .Field("inside", &Holder::inside)
        .Field("outside", &Holder::outside)
        .Field("list", &Holder::list)
        .Field("steps", &Holder::steps);
}

namespace {

using Instantiate = CoreFixture;

TEST_F(Instantiate, CopiesTheHierarchyComponentsAndFields) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = GameObject::Create("Bowl");
    original->SetLayer(14);
    original->SetTag("ParticleSystem");
    GameObject* child = GameObject::Create("Handle");
    child->transform()->SetParent(original->transform());
    child->transform()->SetLocalPosition({0, 1, 0});
    // An inactive child must be copied too, with its flag.
    child->SetActive(false);
    auto* holder = original->AddComponent<Holder>();
    holder->speed = 2.5f;
    holder->label = "bowl";
    holder->inside = child->transform();
    holder->outside = outside;
    holder->list = {Ref<GameObject>(child), Ref<GameObject>(outside)};
    holder->steps = {{{1, 2, 3}, "Eat_Animation"}};
    holder->notAField = 7;
    holder->SetEnabled(false);
    original->transform()->SetPosition({5, 0, 0});

    GameObject* copy = Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // Only the top object gets the suffix; the child is found below under its plain name.
    EXPECT_EQ(copy->name(), "Bowl(Clone)");
    EXPECT_EQ(copy->layer(), 14);
    EXPECT_EQ(copy->tag(), "ParticleSystem");
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
    Transform* copiedChild = copy->transform()->Find("Handle");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_FALSE(copiedChild->gameObject()->activeSelf());
    EXPECT_EQ(copiedChild->localPosition(), Vector3(0, 1, 0));

    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->enabled());
    EXPECT_EQ(copied->speed, 2.5f);
    EXPECT_EQ(copied->label, "bowl");
    EXPECT_EQ(copied->inside.get(), copiedChild);  // references inside point into the copy
    EXPECT_EQ(copied->outside, outside);           // references outside stay
    // ASSERT guards the indexing that follows, which would be undefined on a shorter list.
    ASSERT_EQ(copied->list.size(), 2u);
    EXPECT_EQ(copied->list[0].get(), copiedChild->gameObject());
    EXPECT_EQ(copied->list[1].get(), outside);
    ASSERT_EQ(copied->steps.size(), 1u);
    EXPECT_EQ(copied->steps[0].clip, "Eat_Animation");
    EXPECT_EQ(copied->notAField, 0);  // only registered fields are copied

    // Awake ran before Instantiate returned, with the fields already in place.
    EXPECT_TRUE(copied->awoken());
    // The copy is disabled, like its original, and still gets its Awake, because that depends on
    // the object being active.
    EXPECT_EQ(copied->speedSeenInAwake, 2.5f);
    EXPECT_TRUE(copied->insideWasCopyInAwake);
}

TEST_F(Instantiate, UnderAParentAndOfAComponent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({0, 10, 0});
    GameObject* original = GameObject::Create("Thing");
    original->transform()->SetLocalPosition({1, 0, 0});
    auto* holder = original->AddComponent<Holder>();
    holder->speed = 4.0f;

    // Cloning a component clones its whole object and returns the matching component of the copy.
    Holder* copy = Object::Instantiate(holder, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, holder);
    EXPECT_EQ(copy->speed, 4.0f);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The local position (1, 0, 0) is kept under the parent at height 10, which gives (1, 10, 0).
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 10, 0));

    // The given pose replaces the original's own position of (1, 0, 0).
    GameObject* placed = Object::Instantiate(original, {0, 0, 7}, EulerToQuaternion({0, 90, 0}));
    EXPECT_NEAR(placed->transform()->position().z, 7.0f, 1e-5f);
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Instantiate, AnUnregisteredComponentIsReportedAndLeftOut) {
    LogCapture log;
    GameObject* original = GameObject::Create("O");
    original->AddComponent<Unregistered>();
    GameObject* copy = Object::Instantiate(original);
    // The one component left is the Transform; the rest of the object is still cloned.
    EXPECT_EQ(copy->components().size(), 1u);
    EXPECT_TRUE(log.Contains("not registered", Log::Level::Error));
}

TEST_F(Instantiate, ComponentsAreCreatedByClassName) {
    GameObject* o = GameObject::Create("O");
    EXPECT_NE(o->AddComponent("Holder"), nullptr);
    EXPECT_NE(o->GetComponent("Holder"), nullptr);
    EXPECT_NE(o->GetComponent("Behaviour"), nullptr);  // base classes match too
    LogCapture log;
    EXPECT_EQ(o->AddComponent("NoSuchClass"), nullptr);
    // A Transform cannot be added by name. The count below shows that both refused calls left
    // nothing behind: just the Transform and the Holder remain.
    EXPECT_EQ(o->AddComponent("Transform"), nullptr);
    EXPECT_EQ(o->components().size(), 2u);
}

}  // namespace
